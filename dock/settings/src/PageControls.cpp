// Control helpers of the settings pages.
#include "settings/PageControls.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "engine/CZTDockApp.h"
#include "settings/PageValues.h"

namespace settings {

// Thin wrappers over window messages that settings pages use to place controls and to read
// up-downs and combo boxes. Failure replies become harmless values: a missing control gives an
// empty rectangle, an unreadable combo gives no entries or empty text. SelectComboName builds on
// the two combo readers, and UpDownNewValue on UpDownRange.
ZTDockWnd* FetchDockWindow()
{
    CZTDockApp* app = CZTDockApp::Instance();
    return app ? app->GetDockWindow() : nullptr;
}

RECT ControlRectInPage(HWND page, int controlId)
{
    // GetClientRect leaves out the control's borders; the two corners are then mapped as two
    // points into page coordinates.
    RECT rect = {};
    HWND control = ::GetDlgItem(page, controlId);
    if (!control)
        return rect;
    ::GetClientRect(control, &rect);
    ::MapWindowPoints(control, page, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A positive inset shrinks the area: with 10, a control of 200 by 100 has its inner 180 by 80
// repainted.
void InvalidateControlArea(HWND page, int controlId, int inset)
{
    RECT rect = ControlRectInPage(page, controlId);
    ::InflateRect(&rect, -inset, -inset);
    ::InvalidateRect(page, &rect, TRUE);
}

void SetUpDownBuddy(HWND upDown, HWND buddy)
{
    if (reinterpret_cast<HWND>(::SendMessageW(upDown, UDM_GETBUDDY, 0, 0)) != buddy)
        ::SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
}

OptionRange UpDownRange(HWND upDown)
{
    int minimum = 0;
    int maximum = 0;
    ::SendMessageW(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    // An up-down may hold its range reversed, so the ends are put in ascending order for the
    // callers.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    return OptionRange{minimum, maximum};
}

int UpDownNewValue(LPARAM notification)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(notification);
    const OptionRange range = UpDownRange(change->hdr.hwndFrom);
    return UpDownValue(change->iPos, change->iDelta, range.minimum, range.maximum);
}

int ComboEntryCount(HWND combo)
{
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    return count > 0 ? static_cast<int>(count) : 0;
}

CString ComboEntryText(HWND combo, int index)
{
    CString text;
    // A negative index is answered with empty text, without asking the combo.
    const LRESULT length = index >= 0 ? ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) : CB_ERR;
    if (length > 0) {
        wchar_t* buffer = text.GetBuffer(static_cast<int>(length) + 1);
        const LRESULT read =
            ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        text.ReleaseBuffer(read > 0 ? static_cast<int>(read) : 0);
    }
    return text;
}

int SelectComboName(HWND combo, const wchar_t* name, int startAfter)
{
    std::vector<CString> entries;
    const int count = ComboEntryCount(combo);
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries.push_back(ComboEntryText(combo, i));
    // The entries were copied in combo order, so the index found also fits the combo; an index of
    // -1 clears its selection.
    const int index = FindComboEntry(entries, name, startAfter);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return index;
}

} // namespace settings
