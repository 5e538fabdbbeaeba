// The dock window's drop target (see CZTDropTarget.h).
#include "engine/CZTDropTarget.h"

#include <shlwapi.h>

#include <vector>

#include "engine/ShellIdList.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ParserINI.h"
#include "foundation/ShellItems.h"
#include "foundation/ZTDockOptions.h"

namespace {

// Characters of a path read from an ID list (the shell's limit plus room).
constexpr int kPathRoom = 391;
constexpr wchar_t kShellListFormatName[] = L"Shell IDList Array";

// One clipboard format of a data object as this call's own copy of global memory; only a
// global-memory medium is taken. Freed when the holder goes.
class GlobalData {
public:
    // The copy is made at once, so the source's medium can be released before the constructor
    // ends. On a refused request, or a medium of another kind, the holder stays empty: Handle and
    // Lock give null and Size gives 0.
    GlobalData(IDataObject* data, UINT format)
    {
        if (!data || !format)
            return;
        FORMATETC request{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1,
                          TYMED_HGLOBAL | TYMED_MFPICT};
        STGMEDIUM medium{};
        if (FAILED(data->GetData(&request, &medium)))
            return;
        if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal)
            copy = static_cast<HGLOBAL>(OleDuplicateData(medium.hGlobal, request.cfFormat, 0));
        ReleaseStgMedium(&medium);
    }
    ~GlobalData()
    {
        if (locked)
            GlobalUnlock(copy);
        if (copy)
            GlobalFree(copy);
    }
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    HGLOBAL Handle() const { return copy; }
    SIZE_T Size() const { return copy ? GlobalSize(copy) : 0; }
    const void* Lock()
    {
        // Locked at most once, so the single unlock in the destructor balances it however often
        // Lock is called.
        if (copy && !locked)
            locked = GlobalLock(copy);
        return locked;
    }

private:
    HGLOBAL copy = nullptr;
    void* locked = nullptr;
};

// An ID list made with the shell's allocator, freed with it.
class ShellIdList {
public:
    ShellIdList(LPCITEMIDLIST parent, LPCITEMIDLIST item)
    {
        if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator)
            list = ConcatPidls(parent, item, allocator);
    }
    ~ShellIdList()
    {
        if (allocator) {
            if (list)
                allocator->Free(list);
            allocator->Release();
        }
    }
    ShellIdList(const ShellIdList&) = delete;
    ShellIdList& operator=(const ShellIdList&) = delete;

    LPCITEMIDLIST Get() const { return list; }

private:
    IMalloc* allocator = nullptr;
    LPITEMIDLIST list = nullptr;
};

CString PathOfIdList(LPCITEMIDLIST list)
{
    // SHGetPathFromIDListW writes up to MAX_PATH characters; the buffer holds more.
    wchar_t path[kPathRoom] = {};
    if (!list || !SHGetPathFromIDListW(list, path))
        return CString();
    return CString(path);
}

} // namespace

CZTDropTarget::CZTDropTarget(ZTDockWnd* dock) : dock(dock)
{
    if (FAILED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IDropTargetHelper, reinterpret_cast<void**>(&dragImage))))
        dragImage = nullptr;
    // Registering a name that is already known returns its existing id, so this is the same number
    // the source of the drag uses.
    shellListFormat = RegisterClipboardFormatW(kShellListFormatName);
}

CZTDropTarget::~CZTDropTarget()
{
    HoldData(nullptr);
    if (dragImage)
        dragImage->Release();
    delete draggedItem;
}

HRESULT CZTDropTarget::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CZTDropTarget::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references));
}

ULONG CZTDropTarget::Release()
{
    // Embedded in the dock window: the count never deletes the object.
    const LONG left = InterlockedDecrement(&references);
    return static_cast<ULONG>(left > 0 ? left : 0);
}

// The new object is referenced before the old one is released, so handing in the object already
// held cannot destroy it in between. Null just lets go.
void CZTDropTarget::HoldData(IDataObject* data)
{
    if (data)
        data->AddRef();
    if (dataObject)
        dataObject->Release();
    dataObject = data;
}

POINT CZTDropTarget::ToClient(POINTL screen) const
{
    POINT point{screen.x, screen.y};
    if (dock && dock->IsWindow())
        ::ScreenToClient(dock->m_hWnd, &point);
    return point;
}

HRESULT CZTDropTarget::DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    POINT screen{point.x, point.y};
    if (dragImage && dock)
        dragImage->DragEnter(dock->m_hWnd, data, &screen, effect ? *effect : DROPEFFECT_NONE);
    // OnDragEnter asks the held object for its formats, so it must be held first. Clearing built
    // makes the first accepted move of this drag build a new item.
    HoldData(data);
    built = false;
    DWORD answer = OnDragEnter();
    // The point where the drag comes in answers as every later point does: a file the dock
    // already has, or a point beside the row, shows the no-drop cursor from the first moment.
    if (answer != DROPEFFECT_NONE)
        answer = OnDragOver(ToClient(point));
    if (effect)
        *effect = answer;
    return S_OK;
}

HRESULT CZTDropTarget::DragOver(DWORD, POINTL point, DWORD* effect)
{
    POINT screen{point.x, point.y};
    if (dragImage)
        dragImage->DragOver(&screen, effect ? *effect : DROPEFFECT_NONE);
    const DWORD answer = OnDragOver(ToClient(point));
    if (effect)
        *effect = answer;
    return S_OK;
}

HRESULT CZTDropTarget::DragLeave()
{
    if (dragImage)
        dragImage->DragLeave();
    OnDragLeave();
    HoldData(nullptr);
    built = false;
    return S_OK;
}

HRESULT CZTDropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    POINT screen{point.x, point.y};
    if (dragImage)
        dragImage->Drop(data, &screen, effect ? *effect : DROPEFFECT_NONE);
    // The object held since DragEnter is used; the one passed here only fills in when none is
    // held.
    if (!dataObject)
        HoldData(data);
    const DWORD answer = OnDrop(ToClient(point));
    // A refused drop ends like a drag that left. The data is let go only afterwards, because
    // OnDrop reads the files from it.
    if (answer == DROPEFFECT_NONE)
        OnDragLeave();
    HoldData(nullptr);
    built = false;
    if (effect)
        *effect = answer;
    return S_OK;
}

DWORD CZTDropTarget::OnDragEnter()
{
    // All bits set in the medium field accept any kind of storage. QueryGetData only asks whether
    // the format is on offer and fetches nothing.
    FORMATETC request{static_cast<CLIPFORMAT>(shellListFormat), nullptr, DVASPECT_CONTENT, -1,
                      static_cast<DWORD>(-1)};
    accepting = dataObject && dataObject->QueryGetData(&request) == S_OK;
    return accepting ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DWORD CZTDropTarget::OnDragOver(POINT client)
{
    if (!accepting || !dock)
        return DROPEFFECT_NONE;
    // Built once per drag, and marked as built even if that failed, so a malformed list is not
    // read again at each move. A drag already running in the dock is left as it is.
    if (!built && !dock->IsDragging()) {
        BuildDraggedItem();
        built = true;
    }
    // A drop beside the row is refused (OnDrop), so the cursor offers none there.
    if (dock->IsOutside(client))
        return DROPEFFECT_NONE;
    // The window handles the move before SendMessage returns, so the hover index is read after it.
    // A locked dock offers a drop only while that index is not -1; a link already in the dock is
    // refused in either case.
    SendSimulated(WM_MOUSEMOVE, client);
    const bool offered = !exists && (!dock->options->locked || dock->dropHoverIndex != -1);
    return offered ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void CZTDropTarget::BuildDraggedItem()
{
    ++buildCount;
    exists = false;
    GlobalData list(dataObject, shellListFormat);
    const void* block = list.Lock();
    tolvane::ShellIdListItem first;
    if (!block || !tolvane::ReadFirstShellItem(block, list.Size(), first))
        return; // malformed or missing: no item, no drag

    CString path;
    {
        // The parent and item IDs joined give the full path, for example folder plus file. If that
        // yields no path, the item's own list is tried alone.
        ShellIdList absolute(first.parent, first.item);
        path = PathOfIdList(absolute.Get());
        if (path.IsEmpty())
            path = PathOfIdList(first.item);
    }
    wchar_t display[ShellNameLength] = {};
    GetDisplayNameOfPath(path, display);
    // Type 6 is for a path that is an existing directory; a file, or an item with no path, gets
    // type 0.
    const int type = !path.IsEmpty() && PathIsDirectoryW(path) ? 6 : 0;

    CString link = path;
    CString workFolder;
    CString arguments;
    CString target;
    // A shortcut is replaced by its target with its folder and arguments. Otherwise the path
    // itself is the link, and both strings are cleared in case a failed call had filled them.
    if (!path.IsEmpty() && SUCCEEDED(ResolveShortcut(path, target, workFolder, arguments)) && !target.IsEmpty())
        link = target;
    else
        workFolder = arguments = CString();
    ZParserINI::Section section(L"ZTDockItem");
    section.Add(L"name", display);
    section.Add(L"link", link);
    section.Add(L"workFolder", workFolder);
    section.Add(L"arguments", arguments);

    delete draggedItem;
    draggedItem = dock->factory ? dock->factory->CreateByType(dock, type) : nullptr;
    if (!draggedItem)
        return;
    draggedItem->LoadFromSection(&section);
    draggedItem->index = dock->count;
    // Looked up after loading, since the comparison needs the new item's link key. A match does
    // not activate the dock's drag and makes OnDragOver answer no drop.
    exists = dock->ItemByLinkKey(draggedItem->linkKey) != nullptr;
    if (!exists && dock->dragItem) {
        tolvane::ZTDockDragItem* drag = dock->dragItem;
        drag->SetItem(draggedItem);
        drag->grabX = 0;
        drag->grabY = 0;
        drag->inDock = false;
        drag->active = true;
    }
}

// messageData and inMessage are set only for the length of this synchronous call, so they describe
// the drag just while the window handles the simulated message.
void CZTDropTarget::SendSimulated(UINT message, POINT client)
{
    if (!dock || !dock->IsWindow())
        return;
    messageData = dataObject;
    inMessage = true;
    ::SendMessageW(dock->m_hWnd, message, 0, MAKELPARAM(client.x, client.y));
    inMessage = false;
    messageData = nullptr;
}

DWORD CZTDropTarget::OnDrop(POINT client)
{
    if (!accepting || !dock)
        return DROPEFFECT_NONE;
    if (dock->IsOutside(client)) {
        if (tolvane::ZTDockDragItem* drag = dock->dragItem) {
            drag->inDock = false;
            drag->active = false;
        }
        return DROPEFFECT_NONE;
    }
    // The files are handed on as the handle: the shell's functions lock it themselves.
    GlobalData files(dataObject, CF_HDROP);
    // Null if the source offers no file list. The handle belongs to files and dies with it, so
    // droppedFiles is cleared before the function ends.
    droppedFiles = static_cast<HDROP>(files.Handle());
    ::SetCapture(dock->m_hWnd);
    SendSimulated(WM_LBUTTONUP, client);
    if (::GetCapture() == dock->m_hWnd)
        ::ReleaseCapture();
    droppedFiles = nullptr;
    return DROPEFFECT_COPY;
}

void CZTDropTarget::OnDragLeave()
{
    if (!accepting || !dock)
        return;
    if (dock->IsDragging()) {
        tolvane::ZTDockDragItem* drag = dock->dragItem;
        // SlideOut is tried only for an item that is in the row. If it is not, or SlideOut fails,
        // the drag is marked as left instead; it becomes inactive either way.
        if (drag->inDock && dock->SlideOut(drag->GetIndex())) {
            drag->inDock = false;
            drag->active = false;
        } else {
            drag->left = true;
            drag->active = false;
        }
    }
    accepting = false;
    exists = false;
}
