// The image chooser: folder tree 1000, thumbnail list 1001, preview frame 1055, browse 1070.
#include "settings/DlgImageLoad.h"

#include <algorithm>

#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/ImageListEx.h"
#include "foundation/ImageLoad.h"
#include "foundation/ZTDockOptions.h"
#include "kit/CommonDialogs.h"
#include "settings/DialogDock.h"
#include "settings/FolderEntries.h"
#include "settings/IconChoice.h"
#include "settings/ImageListSlots.h"

namespace {

// Side in pixels of the square the preview is painted into, and the size asked for when the
// preview comes from an .ico file.
constexpr int kPreviewSide = 128;
constexpr int kIconSpacing = 72;
// OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY
constexpr DWORD kOpenFlags = 0x81004;

// The length test comes first, so a text shorter than the ending never matches. With "Sun.ICO" and
// L".ico", length is 4, Right(4) gives ".ICO", and the comparison without case succeeds.
bool EndsWithNoCase(const CString& text, const wchar_t* ending)
{
    const int length = static_cast<int>(wcslen(ending));
    return text.GetLength() >= length && text.Right(length).CompareNoCase(ending) == 0;
}

} // namespace

// Thumbnails take the system's standard icon size. Without a dock or its options m_appFolder stays
// empty.
CDlgImageLoad::CDlgImageLoad(HMODULE dockletModule, int noBrowsing)
    : m_dockletModule(dockletModule), m_noBrowsing(noBrowsing)
{
    tolvane::ZTDock* dock = settings::CurrentDock();
    if (dock && dock->options)
        m_appFolder = dock->options->appFolder;
    m_iconWidth = ::GetSystemMetrics(SM_CXICON);
    m_iconHeight = ::GetSystemMetrics(SM_CYICON);
}

CDlgImageLoad::~CDlgImageLoad() { m_fileNames.clear(); }

LRESULT CDlgImageLoad::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    try {
        m_browseButton = GetDlgItem(kBrowseButtonId);
        m_previewFrame = GetDlgItem(kPreviewFrameId);
        m_fileList = GetDlgItem(kFileListId);
        m_folderTree = GetDlgItem(kFolderTreeId);
        CenterWindow();
        SetDlgItemText(kLabelTextId, m_labelText);

        // The image list has to exist and be attached before a folder is selected below, because
        // ListFiles adds pictures to it. It starts empty and grows in steps of 1024.
        m_thumbnails.Create(m_iconWidth, m_iconHeight, ILC_COLOR32, 0, 1024);
        ListView_SetImageList(m_fileList, m_thumbnails.Get(), LVSIL_NORMAL);
        ListView_SetIconSpacing(m_fileList, kIconSpacing, kIconSpacing);

        HTREEITEM icons = InsertFolder(settings::kIconsRoot, TVI_ROOT);
        // The folder name is appended without a separator, so m_appFolder must already end in one.
        AddFolders(m_appFolder + L"icons", icons);

        m_dockletItem = nullptr;
        tolvane::ZTDock* dock = settings::CurrentDock();
        // The first dock item that runs the given module stands for the docklet. A null module
        // skips the loop, m_dockletItem stays null, and the tree gets the one icons root only.
        for (int index = 0; m_dockletModule && dock && index < dock->count; ++index) {
            ZTDockItem* item = dock->GetItem(index);
            if (item && item->GetModule() == m_dockletModule) {
                m_dockletItem = item;
                break;
            }
        }
        if (m_dockletItem) {
            HTREEITEM docklet = InsertFolder(settings::kDockletIconsRoot, TVI_ROOT);
            AddFolders(DockletFolder() + L"icons", docklet);
            TreeView_Expand(m_folderTree, docklet, TVE_EXPAND);
        }
        TreeView_Expand(m_folderTree, icons, TVE_EXPAND);
        // The selection normally reaches OnFolderChanged, which fills the list. Both roots are in
        // the tree by then, and m_dockletItem is set for the folder lookup.
        TreeView_SelectItem(m_folderTree, icons);
        // Selecting the item that is already selected sends no notification.
        if (m_fileNames.empty())
            ListFiles(SelectedFolder());

        if (m_noBrowsing)
            ::EnableWindow(m_browseButton, FALSE);
    } catch (...) {
        // Out of memory: the dialog shows what it could fill.
    }
    return 1;
}

// Appends after the existing children, so siblings keep the order of the calls. Returns null when
// the tree refuses the item. The const_cast only satisfies the structure's type: an insert reads
// the text and does not write to it.
HTREEITEM CDlgImageLoad::InsertFolder(const CString& text, HTREEITEM parent)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(text.GetString());
    return TreeView_InsertItem(m_folderTree, &insert);
}

// Walks the whole subtree depth first when the dialog opens, so expanding a node later needs no
// disk access. The walk ends at folders that list no subfolders. An item that could not be
// inserted is not walked either: its children would have a null parent, which the tree view treats
// as the root.
void CDlgImageLoad::AddFolders(const CString& folder, HTREEITEM parent)
{
    for (const settings::SubfolderEntry& subfolder : settings::ListSubfolderEntries(folder)) {
        HTREEITEM item = InsertFolder(subfolder.name, parent);
        // A junction or link may lead back up the tree: listed, not walked.
        if (item && !subfolder.reparsePoint)
            AddFolders(folder + L"/" + subfolder.name, item);
    }
}

// Returns the labels from the root down to the item. The loop climbs from the item through its
// parents, so for Small inside Blue it collects Small, Blue, root, and the reversal gives root,
// Blue, Small. A null item, as when nothing is selected, gives an empty path.
std::vector<CString> CDlgImageLoad::TreePath(HTREEITEM item) const
{
    std::vector<CString> path;
    while (item) {
        wchar_t text[MAX_PATH] = {};
        TVITEMW data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = MAX_PATH;
        TreeView_GetItem(m_folderTree, &data);
        path.push_back(text);
        item = TreeView_GetParent(m_folderTree, item);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The tree items carry no disk path, so the folder is worked out from their labels and the two
// base folders at each call.
CString CDlgImageLoad::SelectedFolder() const
{
    return settings::IconTreeFolder(TreePath(TreeView_GetSelection(m_folderTree)), m_appFolder, DockletFolder());
}

// The result keeps its final '/', so callers can append a name directly:
// "C:\Docklets\Clock\Clock.dll" gives "C:/Docklets/Clock/". A link without any separator makes
// ReverseFind return -1, and Left(0) gives an empty folder.
CString CDlgImageLoad::DockletFolder() const
{
    if (!m_dockletItem)
        return CString();
    // A docklet's link is its library: the folder is everything up to the last '/'.
    CString library = m_dockletItem->GetLink();
    library.Replace(L'\\', L'/');
    return library.Left(library.ReverseFind(L'/') + 1);
}

// Rebuilds the list for one folder, PNG files before ICO files. One number ties everything
// together: a file's position in m_fileNames is also its row, its image number and its lParam.
// OnOk and OnFileChanged rely on this to turn a row back into a file name.
void CDlgImageLoad::ListFiles(const CString& folder)
{
    ImageList_RemoveAll(m_thumbnails.Get());
    ListView_DeleteAllItems(m_fileList);
    m_fileNames.clear();
    for (const wchar_t* pattern : {L"*.png", L"*.ico"}) {
        const bool icons = wcscmp(pattern, L"*.ico") == 0;
        for (const CString& name : settings::ListFileNames(folder, pattern)) {
            const CString path = folder + L"/" + name;
            CImageListEx thumbnails(m_thumbnails.Get());
            if (icons)
                thumbnails.AddIconFile(path, m_iconWidth, m_iconHeight);
            else
                thumbnails.AddImageFile(path, m_iconWidth, m_iconHeight);
            const int index = static_cast<int>(m_fileNames.size());
            // The next picture must land on the next row's number, even if this file added none.
            // For the third file index is 2, so the count asked for is 3.
            settings::PadImageList(m_thumbnails.Get(), index + 1);
            m_fileNames.push_back(name);

            // Only the last extension is cut from the title: "sun.v2.png" is shown as "sun.v2".
            // m_fileNames keeps the full name, which is needed to open the file.
            const int dot = name.ReverseFind(L'.');
            const CString title = dot >= 0 ? name.Left(dot) : name;
            LVITEMW item = {};
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
            item.iItem = index;
            item.pszText = const_cast<LPWSTR>(title.GetString());
            item.iImage = index;
            item.lParam = index;
            ListView_InsertItem(m_fileList, &item);
        }
    }
}

// Replaces the picture held so far, then has the frame repainted. Icon files are loaded at the
// preview's size; other files are scaled when OnPaint draws them. If loading gives null, OnPaint
// draws nothing.
void CDlgImageLoad::LoadPreview(const CString& path)
{
    m_preview.reset(EndsWithNoCase(path, L".ico")
                        ? LoadIconFileBitmap(path, kPreviewSide, kPreviewSide)
                        : LoadBitmapFile(path, PixelFormat32bppARGB, 0, 0));
    // The window rectangle comes in screen coordinates. Mapping it as two points turns it into the
    // dialog's client coordinates, which InvalidateRect expects.
    RECT frame = {};
    ::GetWindowRect(m_previewFrame, &frame);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    InvalidateRect(&frame);
}

LRESULT CDlgImageLoad::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint = {};
    // BeginPaint and EndPaint run even with no preview: they validate the dirty area, and without
    // them Windows would keep sending paint messages.
    HDC dc = BeginPaint(&paint);
    if (dc && m_preview) {
        RECT frame = {};
        ::GetWindowRect(m_previewFrame, &frame);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
        // Centres the square on the frame, 5 pixels lower than the exact middle. A frame from 300
        // to 440 across gives x = 370 - 64 = 306; from 20 to 170 down it gives y = 95 + 5 - 64 =
        // 36.
        const int x = (frame.left + frame.right) / 2 - kPreviewSide / 2;
        const int y = (frame.top + frame.bottom) / 2 + 5 - kPreviewSide / 2;
        Gdiplus::Graphics graphics(dc);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        // The source is the whole picture and the target is always the square, so a picture that
        // is not square is stretched to fit.
        graphics.DrawImage(m_preview.get(), Gdiplus::Rect(x, y, kPreviewSide, kPreviewSide), 0, 0,
                           static_cast<INT>(m_preview->GetWidth()), static_cast<INT>(m_preview->GetHeight()),
                           Gdiplus::UnitPixel);
    }
    EndPaint(&paint);
    return 0;
}

// A browsed file takes precedence over the list's selection; OnFileChanged drops it when another
// list file is picked. With neither, the result is empty but the dialog still ends with IDOK, so a
// caller has to test the path as well as the return code.
LRESULT CDlgImageLoad::OnOk(WORD, WORD, HWND, BOOL&)
{
    try {
        m_result.Empty();
        if (!m_browsedPath.IsEmpty()) {
            m_result = m_browsedPath;
        } else {
            const int selected = ListView_GetNextItem(m_fileList, -1, LVNI_SELECTED);
            if (selected >= 0 && static_cast<size_t>(selected) < m_fileNames.size())
                m_result = settings::ComposeChosenIconPath(TreePath(TreeView_GetSelection(m_folderTree)),
                                                           m_fileNames[static_cast<size_t>(selected)]);
        }
    } catch (...) {
        m_result.Empty();
    }
    EndDialog(IDOK);
    return 0;
}

LRESULT CDlgImageLoad::OnCancel(WORD, WORD, HWND, BOOL&)
{
    m_result.Empty();
    m_browsedPath.Empty();
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CDlgImageLoad::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // However the modal loop ends (OK, Cancel or a WM_QUIT that ends it early), the list lets
    // go of the thumbnails before it is destroyed; the object destroys them with itself.
    ListView_SetImageList(m_fileList, nullptr, LVSIL_NORMAL);
    // Leaves the message unhandled so that its default processing still takes place.
    handled = FALSE;
    return 0;
}

LRESULT CDlgImageLoad::OnBrowse(WORD, WORD, HWND, BOOL&)
{
    try {
        // The buffer must start with a null character, because the file dialog takes its contents
        // as the initial file name.
        wchar_t file[MAX_PATH] = {};
        OPENFILENAMEW request = {};
        request.lStructSize = sizeof(request);
        request.hwndOwner = m_hWnd;
        // The filter is a list of label and pattern pairs closed by two nulls: the one written at
        // the end and the one the literal adds itself.
        request.lpstrFilter = L"PNG Icon Files (*.png)\0*.png\0ICO Icon Files (*.ico)\0*.ico\0";
        request.lpstrFile = file;
        request.nMaxFile = MAX_PATH;
        request.lpstrDefExt = L"png";
        request.Flags = kOpenFlags;
        if (kit::GetOpenFileName(&request)) {
            m_browsedPath = file;
            LoadPreview(m_browsedPath);
        }
    } catch (...) {
    }
    return 0;
}

LRESULT CDlgImageLoad::OnFolderChanged(int, LPNMHDR, BOOL&)
{
    try {
        ListFiles(SelectedFolder());
        m_preview.reset();
        Invalidate();
        // Forgetting the name lets a file of the same name in the new folder count as a new
        // choice; otherwise OnFileChanged would skip its preview.
        m_selectedName.Empty();
    } catch (...) {
    }
    return 0;
}

// The list reports state changes for rows losing the selection or the focus too. Only a row that
// is now selected and has an entry in m_fileNames goes further.
LRESULT CDlgImageLoad::OnFileChanged(int, LPNMHDR header, BOOL&)
{
    try {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if (change->iItem < 0 || static_cast<size_t>(change->iItem) >= m_fileNames.size()
            || (change->uNewState & LVIS_SELECTED) == 0)
            return 0;
        const CString& name = m_fileNames[static_cast<size_t>(change->iItem)];
        // Further reports for the file already shown would only load the same picture again.
        if (name == m_selectedName)
            return 0;
        m_selectedName = name;
        m_browsedPath.Empty();
        LoadPreview(SelectedFolder() + L"/" + name);
    } catch (...) {
    }
    return 0;
}
