// The item properties dialog: name 1046, link 1047 with browse 1070, arguments 1048, work
// folder 1049 (their labels 1083/1082), show combo 1028, same instance 1024, custom icon
// 1025 with the chooser button 1050, and the icon frame 1052 that takes dropped files.
#include "settings/DlgItemProperties.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <gdiplus.h>

#include "engine/ZTDock.h"
#include "engine/ZTDockItem.h"
#include "foundation/ZTDockOptions.h"
#include "settings/DialogDock.h"
#include "settings/DlgImageLoad.h"
#include "settings/ItemPropertiesRules.h"

namespace {

// Buffer size in characters for the long form of a link, including the final null.
constexpr int kMaxLongLink = 390;
// The position in this array is the combo's index: Fill adds the words in this order and WriteBack
// maps the index back, so the combo has to keep the same order.
constexpr const wchar_t* kShowWords[] = {L"normal", L"minimized", L"maximized"};
// The second docklet kind keeps its name in the item's own field.
constexpr int kSecondKindDockletType = 4;

void RefreshDock()
{
    if (tolvane::ZTDock* dock = settings::CurrentDock())
        dock->Refresh(false);
}

} // namespace

// Messages of the icon frame are routed to section 1 of this class's message map. The owner
// argument is the address of the pointer that OnFinalMessage clears.
CDlgItemProperties::CDlgItemProperties(CDlgItemProperties** owner) noexcept : m_iconFrame(this, 1), m_owner(owner)
{
}

// Edits are written back first, while m_itemId still names the previous item. The controls are not
// refilled here: OnInitDialog fills them from the item bound at that time.
void CDlgItemProperties::SetItem(ZTDockItem* item)
{
    WriteBack();
    m_bound = item != nullptr;
    m_itemId = item ? item->id : 0;
}

// The dialog keeps an id instead of a pointer, and looks the item up each time it is needed. The
// result may be null, so callers test it.
ZTDockItem* CDlgItemProperties::GetItem() const
{
    tolvane::ZTDock* dock = settings::CurrentDock();
    return m_bound && dock ? dock->ItemById(m_itemId) : nullptr;
}

// Unbinding makes a later WriteBack or Discard do nothing. The window stays open, and the repaint
// removes the picture of the item that is gone.
void CDlgItemProperties::ItemRemoved(const ZTDockItem* item)
{
    if (!item || !m_bound || item->id != m_itemId)
        return;
    m_bound = false;
    m_itemId = 0;
    if (m_hWnd)
        Invalidate();
}

// Closes without writing back or discarding. Destroying the window leads to OnFinalMessage, which
// deletes the object, so a caller must not use it afterwards.
void CDlgItemProperties::OnClose()
{
    if (m_hWnd)
        DestroyWindow();
}

void CDlgItemProperties::OnFinalMessage(HWND window)
{
    settings::ForgetItemPropertiesDialog(window);
    // The owner's pointer is cleared only if it still names this dialog; one that already holds a
    // newer dialog is left alone.
    if (m_owner && *m_owner == this)
        *m_owner = nullptr;
    // The object must have been created with new, and no member may be touched after this line.
    delete this;
}

CString CDlgItemProperties::AppFolder() const
{
    tolvane::ZTDock* dock = settings::CurrentDock();
    return dock && dock->options ? dock->options->appFolder : CString();
}

// The frame in the dialog's client coordinates, as OnPaint needs it.
RECT CDlgItemProperties::IconFrameRect() const
{
    RECT frame = {};
    ::GetWindowRect(m_iconFrame.m_hWnd, &frame);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    return frame;
}

LRESULT CDlgItemProperties::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    try {
        m_showCombo = GetDlgItem(kShowComboId);
        m_linkBrowse = GetDlgItem(kLinkBrowseId);
        m_iconButton = GetDlgItem(kIconButtonId);
        m_linkEdit = GetDlgItem(kLinkId);
        // The frame can be subclassed only once, so a window already attached is kept.
        if (!m_iconFrame.m_hWnd)
            m_iconFrame.SubclassWindow(GetDlgItem(kIconFrameId));
        if (ZTDockItem* item = GetItem())
            Fill(*item);
    } catch (...) {
        // Out of memory: the dialog shows what it could fill.
    }
    return 1;
}

// Copies the item into the members, then pushes them to the controls in one exchange. Members set
// after that exchange would not be shown.
void CDlgItemProperties::Fill(ZTDockItem& item)
{
    CenterWindow();
    // An item being edited is not dragged off the dock.
    item.editing = true;
    m_name = item.type == kSecondKindDockletType ? item.name : item.GetName();

    m_link = item.GetLink();
    wchar_t longLink[kMaxLongLink] = {};
    // On success the result is the length without the null. Zero means failure, for instance when
    // the link is no existing path, and a value of 390 or more means the buffer was too small. In
    // both cases the link stays as the item gave it.
    const DWORD length = ::GetLongPathNameW(m_link, longLink, kMaxLongLink);
    if (length > 0 && length < kMaxLongLink)
        m_link = longLink;

    const bool docklet = settings::IsDockletItemType(item.type);
    // The same two fields serve both kinds of item: the two docklet arguments, or the arguments
    // and work folder of an ordinary link. WriteBack has to make the same distinction.
    if (docklet) {
        m_link = settings::DockletRelativeLink(m_link, AppFolder());
        m_argumentsLabel = L"Docklet Args1:";
        m_workFolderLabel = L"Docklet Args2:";
        m_arguments = item.GetArgument(1);
        m_workFolder = item.GetArgument(2);
    } else {
        m_argumentsLabel = L"Arguments:";
        m_workFolderLabel = L"Work Folder:";
        m_arguments = item.arguments;
        m_workFolder = item.workFolder;
        // Completion is attached to the edit control once; a failed attempt is repeated at the
        // next Fill.
        if (!m_autoComplete)
            m_autoComplete = SUCCEEDED(::SHAutoComplete(m_linkEdit, SHACF_DEFAULT));
    }
    ::EnableWindow(m_linkEdit, !docklet);
    ::EnableWindow(m_linkBrowse, !docklet);

    // The words are added only while the combo is empty, so a second Fill does not double them.
    if (::SendMessageW(m_showCombo, CB_GETCOUNT, 0, 0) <= 0) {
        for (const wchar_t* word : kShowWords)
            ::SendMessageW(m_showCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
    }
    // Searching from -1 covers the list from its start. An unknown word gives -1, which leaves the
    // combo without a selection and makes WriteBack store an empty command.
    m_showIndex = static_cast<int>(::SendMessageW(m_showCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(item.GetShowCommandText().GetString())));

    m_sameInstance = item.sameInstance ? 1 : 0;
    m_iconPath = item.iconPath;
    // Icon changes reach the item at once, so Discard needs the path it had when the dialog was
    // filled.
    m_openedIconPath = item.iconPath;
    m_customIcon = m_iconPath.IsEmpty() ? 0 : 1;
    DoDataExchange(FALSE);
    EnableIconControls();
    Invalidate();
}

// Moves the controls' contents into the item and ends the editing state. It does nothing without a
// window or a bound item, which lets SetItem call it at any time.
void CDlgItemProperties::WriteBack()
{
    ZTDockItem* item = GetItem();
    if (!item || !m_hWnd)
        return;
    // If the controls cannot be read, the item is left untouched rather than partly updated.
    if (!DoDataExchange(TRUE))
        return;
    bool targetChanged = false;
    if (item->type == kSecondKindDockletType)
        item->name = m_name;
    else
        item->SetName(m_name);
    if (settings::IsDockletItemType(item->type)) {
        // The field shows the library relative to the docklets folder and cannot be edited;
        // a docklet's link names what its shell menu and picture use, and stays as it is.
        item->SetArgument(m_arguments, 1);
        item->SetArgument(m_workFolder, 2);
    } else {
        // The old target has to be read before SetLink replaces it, or the comparison below would
        // have nothing to compare with.
        const CString shownTarget = item->GetShellPath();
        item->SetLink(m_link);
        // Without a picture of its own the item shows its target's: a new target, a new picture.
        targetChanged = item->GetShellPath() != shownTarget;
        item->arguments = m_arguments;
        item->workFolder = m_workFolder;
    }
    // Index 1 stores "minimized"; -1 or any index past the last word stores an empty text.
    const bool known = m_showIndex >= 0 && m_showIndex < static_cast<int>(std::size(kShowWords));
    item->SetShowCommand(known ? kShowWords[m_showIndex] : L"");
    item->SetSameInstance(m_sameInstance != 0);
    if (!m_customIcon)
        m_iconPath.Empty();
    // The icon is set again only when needed: the path differs from the item's, or there is no
    // custom icon and the target has changed.
    if (m_iconPath != item->iconPath || (m_iconPath.IsEmpty() && targetChanged))
        item->SetIcon(m_iconPath);
    item->editing = false;
    RefreshDock();
    // The edits are the item list's as much as a command from the item's menu: a dock that
    // saves on change writes them now, not only when it ends.
    if (tolvane::ZTDock* dock = settings::CurrentDock())
        dock->SaveIfAutoSave(false, true);
}

// Only the icon needs restoring, since the other edits stay in the controls until WriteBack.
void CDlgItemProperties::Discard()
{
    ZTDockItem* item = GetItem();
    if (!item || !m_hWnd)
        return;
    if (item->iconPath != m_openedIconPath)
        item->SetIcon(m_openedIconPath);
    item->editing = false;
    RefreshDock();
}

// Shows a choice on the dock immediately, before OK. The icon is set first so that the refresh
// works with the new one.
void CDlgItemProperties::ApplyIcon(ZTDockItem& item, const CString& path)
{
    item.SetIcon(path);
    Invalidate();
    RefreshDock();
}

// The chooser button and file drops are both available only while the custom icon box is ticked.
void CDlgItemProperties::EnableIconControls()
{
    ::EnableWindow(m_iconButton, m_customIcon ? TRUE : FALSE);
    ::DragAcceptFiles(m_iconFrame.m_hWnd, m_customIcon ? TRUE : FALSE);
}

LRESULT CDlgItemProperties::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(&paint);
    try {
        // The picture is asked for at every paint: the item may have replaced it.
        ZTDockItem* item = GetItem();
        Gdiplus::Bitmap* picture = item ? item->GetIconImage() : nullptr;
        if (dc && picture) {
            int width = static_cast<int>(picture->GetWidth());
            int height = static_cast<int>(picture->GetHeight());
            // The status is that of the size queries just above. If they failed, 128 by 128 is
            // used instead of their results.
            if (picture->GetLastStatus() != Gdiplus::Ok) {
                width = 128;
                height = 128;
            }
            const RECT frame = IconFrameRect();
            // The picture is drawn at its own size, centred and 5 pixels lower. At 48 wide in a
            // frame from 10 to 74, x = 42 - 24 = 18.
            const int x = (frame.left + frame.right) / 2 - width / 2;
            const int y = (frame.top + frame.bottom) / 2 + 5 - height / 2;
            Gdiplus::Graphics graphics(dc);
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.DrawImage(picture, x, y, width, height);
        }
    } catch (...) {
    }
    EndPaint(&paint);
    return 0;
}

LRESULT CDlgItemProperties::OnClose(WORD, WORD id, HWND, BOOL&)
{
    try {
        if (id == IDOK)
            WriteBack();
        else
            Discard();
    } catch (...) {
    }
    // The window goes last because WriteBack still reads its controls, and it goes even if saving
    // threw.
    DestroyWindow();
    return 0;
}

LRESULT CDlgItemProperties::OnBrowseLink(WORD, WORD, HWND, BOOL&)
{
    try {
        wchar_t displayName[MAX_PATH] = {};
        BROWSEINFOW request = {};
        request.hwndOwner = m_hWnd;
        request.pszDisplayName = displayName;
        request.lpszTitle = L"Select Item Link";
        request.ulFlags = BIF_BROWSEINCLUDEFILES;
        PIDLIST_ABSOLUTE chosen = kit::BrowseForFolder(&request);
        if (!chosen)
            return 0;
        wchar_t path[MAX_PATH] = {};
        // An entry without a file-system path (a virtual folder) changes nothing.
        const bool hasPath = ::SHGetPathFromIDListW(chosen, path) != FALSE;
        ::CoTaskMemFree(chosen);
        // Reading the controls first keeps what was typed in the other fields; the later exchange
        // writes every member back. The item itself does not change until WriteBack.
        if (!hasPath || !DoDataExchange(TRUE))
            return 0;
        m_name = displayName;
        m_link = path;
        DoDataExchange(FALSE);
    } catch (...) {
    }
    return 0;
}

LRESULT CDlgItemProperties::OnChooseIcon(WORD, WORD, HWND, BOOL&)
{
    try {
        ZTDockItem* item = GetItem();
        if (!item)
            return 0;
        // A docklet's module makes the chooser offer that docklet's own icons as well; other items
        // pass null.
        CDlgImageLoad chooser(settings::IsDockletItemType(item->type) ? item->GetModule() : nullptr, 0);
        if (chooser.DoModal(m_hWnd) != IDOK || chooser.GetPath().IsEmpty())
            return 0;
        // The chooser ran modally: look the item up again.
        item = GetItem();
        if (!item)
            return 0;
        m_iconPath = settings::IconPathFromChoice(chooser.GetPath(), AppFolder());
        ApplyIcon(*item, m_iconPath);
    } catch (...) {
    }
    return 0;
}

// Clearing the box empties the item's icon but keeps m_iconPath, so ticking it again brings the
// same icon back. Only WriteBack drops the path.
LRESULT CDlgItemProperties::OnCustomIcon(WORD, WORD, HWND, BOOL&)
{
    try {
        DoDataExchange(TRUE);
        if (ZTDockItem* item = GetItem())
            ApplyIcon(*item, m_customIcon ? m_iconPath : CString());
        EnableIconControls();
    } catch (...) {
    }
    return 0;
}

LRESULT CDlgItemProperties::OnDropFiles(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    try {
        ZTDockItem* item = GetItem();
        // With no buffer the call returns the length without the null, hence the extra character
        // in the array below. Only the first dropped file is used, and a path over the limit is
        // ignored, not cut.
        const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
        if (item && m_customIcon && length > 0 && length <= kMaxDroppedPath) {
            wchar_t path[kMaxDroppedPath + 1] = {};
            ::DragQueryFileW(drop, 0, path, kMaxDroppedPath + 1);
            m_iconPath = path;
            ApplyIcon(*item, m_iconPath);
        }
    } catch (...) {
    }
    ::DragFinish(drop);
    return 0;
}
