// The exclusions tab: list choice, add and remove through the dock model, the two row
// positions' up-downs and the header picture.
#include "settings/PageExclusions.h"

#include <algorithm>

#include "engine/ZTDock.h"
#include "fennick/FennickResources.h"
#include "foundation/OptionsTable.h"
#include "foundation/ZTDockOptions.h"
#include "settings/DialogDock.h"
#include "kit/CommonDialogs.h"
#include "settings/ExclusionListChoice.h"
#include "settings/PageValues.h"

namespace {

// Runs a settings page that shows the dock's exclusion lists and edits two row positions.
// OnInitDialog takes the dock, its two exclusion sets and the option ranges, and the handlers then
// write changes straight into the dock. Lists are shown from the sets through ShowLines, which
// FillList calls after reading the controls back into the members. The page also works without a
// dock: the lists are then built from an empty set and edits reach no options.
constexpr DWORD kPathCharacters = 260;

// A window's device context as GetDC gives it, released on leaving.
class WindowDc
{
public:
    // The window is kept beside the context because ReleaseDC needs both; a copy would release the
    // same context twice.
    explicit WindowDc(HWND window) noexcept : window(window), dc(::GetDC(window)) {}
    ~WindowDc()
    {
        if (dc)
            ::ReleaseDC(window, dc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const noexcept { return dc; }

private:
    HWND window;
    HDC dc;
};

// A font selected into a device context for a while; the one it replaced goes back on leaving.
class SelectedFont
{
public:
    // With no context or no font nothing is selected, previous stays null and the destructor has
    // nothing to put back.
    SelectedFont(HDC dc, HFONT font) noexcept : dc(dc), previous(dc && font ? ::SelectObject(dc, font) : nullptr) {}
    ~SelectedFont()
    {
        if (previous)
            ::SelectObject(dc, previous);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};

// The list box draws each line a little in from its left edge; the extent leaves room for it.
constexpr int kTextInset = 2;

CString ListLine(HWND list, int index)
{
    // LB_ERR means there is no such row. An empty row has length 0 and goes on, with a buffer of
    // one character for the terminator.
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR)
        return CString();
    CString text;
    wchar_t* buffer = text.GetBuffer(static_cast<int>(length) + 1);
    const LRESULT copied =
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(copied == LB_ERR ? 0 : static_cast<int>(copied));
    return text;
}

} // namespace

LRESULT CPageExclusions::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    dock = settings::CurrentDock();
    if (dock) {
        // The members are copied from the options before the first DoDataExchange, which passes
        // member values to the controls.
        minimizePosition = dock->options->minimizePosition;
        newIconsPosition = dock->options->newIconsPosition;
    }
    DoDataExchange(FALSE);

    if (dock) {
        // These point into the dock's own sets, so later additions show without fetching them
        // again. They must be set before ShowLines below, or the page would open with an empty
        // list.
        excludedApplications = &dock->GetExclusionSet(0);
        excludedMinimize = &dock->GetExclusionSet(1);
    }

    listChoiceWindow = GetDlgItem(kListChoiceId);
    listWindow = GetDlgItem(kListId);
    for (UINT textId : {IDS_EXCLUDED_APPLICATIONS, IDS_NEVER_MINIMIZED, IDS_EMPTY_LIST}) {
        CString text;
        text.LoadString(textId);
        ::SendMessageW(listChoiceWindow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    CString first;
    // The entry is selected by its text, so it is found wherever the combo placed it. The search
    // starts after entry 0 and wraps round to it.
    first.LoadString(IDS_EXCLUDED_APPLICATIONS);
    ::SendMessageW(listChoiceWindow, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(first.GetString()));
    chosenList = 0;
    // ShowLines is called directly, because FillList would first read the half-prepared controls
    // back into the members.
    ShowLines(chosenList);

    image.LoadFor(m_hWnd, kImagePlaceholderId, IDR_PNG_WINDOW_EXCLUDE);

    const OptionRange minimized = RangeOf(&ZTDockOptions::minimizePosition);
    const OptionRange newIcons = RangeOf(&ZTDockOptions::newIconsPosition);
    ::SendDlgItemMessageW(m_hWnd, kMinimizePositionUpDownId, UDM_SETRANGE32, static_cast<WPARAM>(minimized.minimum),
                          minimized.maximum);
    ::SendDlgItemMessageW(m_hWnd, kNewIconsPositionUpDownId, UDM_SETRANGE32, static_cast<WPARAM>(newIcons.minimum),
                          newIcons.maximum);
    if (dock) {
        // Both typed numbers are registered by one loop, with member pointers choosing the option
        // and the page's copy of it. The setter writes both, so they stay equal. The callbacks use
        // dock without a check, which holds because they are added only when there is one.
        for (const bool minimized : {true, false}) {
            int ZTDockOptions::*option = minimized ? &ZTDockOptions::minimizePosition : &ZTDockOptions::newIconsPosition;
            int CPageExclusions::*copy =
                minimized ? &CPageExclusions::minimizePosition : &CPageExclusions::newIconsPosition;
            const OptionRange range = RangeOf(option);
            typedNumbers.Add({minimized ? kMinimizePositionId : kNewIconsPositionId,
                              minimized ? kMinimizePositionUpDownId : kNewIconsPositionUpDownId,
                              settings::TypedNumber(range.minimum, range.maximum),
                              [this, option] { return dock->options->*option; },
                              [this, option, copy](int value) {
                                  this->*copy = value;
                                  dock->options->*option = value;
                              }});
        }
    }

    DoDataExchange(FALSE);
    return TRUE;
}

LRESULT CPageExclusions::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(&paint);
    image.Draw(m_hWnd, dc, kImagePlaceholderId);
    EndPaint(&paint);
    return 0;
}

void CPageExclusions::FillList()
{
    // Reading the controls needs a live window, so a call without one does nothing.
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    // A number that fails its check beeps and takes the focus; the list is filled anyway.
    DoDataExchange(TRUE);
    ShowLines(chosenList);
}

void CPageExclusions::ShowLines(int entry)
{
    // Takes the place of a set the page has no pointer to, so that the lines are built the same
    // way with and without a dock.
    static const tolvane::ExclusionSet none;
    const auto lines = settings::ExclusionListLines(entry, excludedApplications ? *excludedApplications : none,
                                                    excludedMinimize ? *excludedMinimize : none);
    // If there are no lines to give for this entry, the list box keeps what it shows; an empty
    // result that is present clears it.
    if (lines) {
        ::SendMessageW(listWindow, LB_RESETCONTENT, 0, 0);
        for (const CString& line : *lines)
            ::SendMessageW(listWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
    }
    UpdateHorizontalExtent();
}

void CPageExclusions::UpdateHorizontalExtent()
{
    // The extent is the widest line plus the inset: lines of 180 and 310 pixels give 312. An empty
    // list gives 0, which takes the scroll bar away.
    int widest = 0;
    {
        // The lines are measured in the font the list draws them with: the bare device
        // context holds the wider system font, which showed a scroll bar for paths that fit.
        WindowDc dc(listWindow);
        const LRESULT count = ::SendMessageW(listWindow, LB_GETCOUNT, 0, 0);
        // Declared after the device context, so it is destroyed first and the old font goes back
        // before the context is released. WM_GETFONT answers null when the list uses the system
        // font, which the context already holds.
        SelectedFont font(dc.Get(), reinterpret_cast<HFONT>(::SendMessageW(listWindow, WM_GETFONT, 0, 0)));
        // A failed count is -1 and ends the loop at once, as does a missing context.
        for (int i = 0; dc.Get() && i < count; ++i) {
            const CString line = ListLine(listWindow, i);
            SIZE size = {};
            if (::GetTextExtentPoint32W(dc.Get(), line.GetString(), line.GetLength(), &size))
                widest = std::max(widest, static_cast<int>(size.cx) + kTextInset);
        }
    }
    ::SendMessageW(listWindow, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
}

LRESULT CPageExclusions::OnListChoiceChanged(WORD, WORD, HWND, BOOL&)
{
    // FillList reads the controls before it shows chosenList, so the list is not filled from the
    // earlier choice.
    FillList();
    return 0;
}

LRESULT CPageExclusions::OnAdd(WORD, WORD, HWND, BOOL&)
{
    wchar_t path[kPathCharacters] = {};
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof(request);
    request.hwndOwner = m_hWnd;
    // The filter is a list of strings ended by an empty one: the written zero ends the last
    // pattern and the literal's own zero ends the list.
    request.lpstrFilter = L"EXE Files (*.exe)\0*.exe\0";
    request.lpstrFile = path;
    request.nMaxFile = kPathCharacters;
    request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    request.lpstrDefExt = L"exe";
    // Cancelling the dialog leaves both the set and the list as they were.
    if (!kit::GetOpenFileName(&request) || path[0] == L'\0')
        return 0;
    // CharUpperW works in place up to the terminator, so one is ensured first. Paths go to the
    // dock in capitals, which gives one program one spelling: C:\Tools\App.exe becomes
    // C:\TOOLS\APP.EXE.
    path[kPathCharacters - 1] = L'\0';
    ::CharUpperW(path);
    if (dock && settings::IsExclusionListEntry(chosenList))
        dock->AddExclusion(path, chosenList);
    // The list is rebuilt from the set, not extended by one row, so it shows what the dock really
    // holds.
    FillList();
    return 0;
}

LRESULT CPageExclusions::OnRemove(WORD, WORD, HWND, BOOL&)
{
    // Brings listSelection up to date; a negative value means that no row is selected.
    DoDataExchange(TRUE);
    if (listSelection < 0)
        return 0;
    // The row's text names the exclusion to the dock, so it is read before the row is deleted and
    // the rows below move up.
    const CString text = ListLine(listWindow, listSelection);
    if (dock && settings::IsExclusionListEntry(chosenList))
        dock->RemoveExclusion(text, chosenList);
    ::SendMessageW(listWindow, LB_DELETESTRING, static_cast<WPARAM>(listSelection), 0);
    return 0;
}

LRESULT CPageExclusions::OnPositionDelta(int, LPNMHDR header, BOOL&)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // One handler serves both up-downs; an id other than that of the minimize position counts as
    // the new icons position.
    const bool minimized = header->idFrom == kMinimizePositionUpDownId;
    const OptionRange range = RangeOf(minimized ? &ZTDockOptions::minimizePosition : &ZTDockOptions::newIconsPosition);
    const int value = settings::UpDownValue(change->iPos, change->iDelta, range.minimum, range.maximum);
    (minimized ? minimizePosition : newIconsPosition) = value;
    if (dock)
        (minimized ? dock->options->minimizePosition : dock->options->newIconsPosition) = value;
    // Zero lets the up-down carry out its own move; a nonzero result would stop it.
    return 0;
}
