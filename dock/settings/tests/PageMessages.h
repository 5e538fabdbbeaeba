// What the settings tests send and pump: the thread's messages through the modeless
// routing of the dock's loop (until a condition holds), and the notifications a trackbar
// and an up-down send a page.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "WaitFor.h"
#include "kit/MessageLoop.h"

namespace settings::test {

// Handles the messages that wait for this thread through the modeless routing, as the dock's
// loop does, after waiting at most `milliseconds` for one to come.
inline void PumpRoutedWithin(DWORD milliseconds)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
    CMessageLoop loop;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!loop.PreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Handles, through the routing, what waits for this thread now (and what that posts in turn).
inline void PumpRoutedPending() { PumpRoutedWithin(0); }

// Waits for the condition, handling this thread's messages through the routing between the
// checks. True as soon as it holds; false when it still does not after `milliseconds`.
template <typename Condition>
bool PumpRoutedUntil(Condition&& condition, DWORD milliseconds = 5000)
{
    return suite::test::WaitFor(condition, milliseconds, [] { PumpRoutedWithin(10); });
}

// The custom-draw notification a trackbar sends when it paints.
inline void SendTrackbarDrawn(HWND page, int trackbarId)
{
    NMCUSTOMDRAW draw = {};
    draw.hdr.hwndFrom = GetDlgItem(page, trackbarId);
    draw.hdr.idFrom = static_cast<UINT_PTR>(trackbarId);
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    SendMessageW(page, WM_NOTIFY, static_cast<WPARAM>(trackbarId), reinterpret_cast<LPARAM>(&draw));
}

// The notification an up-down's arrow sends: its position and the step asked for.
inline LRESULT SendUpDown(HWND page, int upDownId, int position, int delta)
{
    NMUPDOWN change = {};
    change.hdr.hwndFrom = GetDlgItem(page, upDownId);
    change.hdr.idFrom = static_cast<UINT_PTR>(upDownId);
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = position;
    change.iDelta = delta;
    return SendMessageW(page, WM_NOTIFY, static_cast<WPARAM>(upDownId), reinterpret_cast<LPARAM>(&change));
}

} // namespace settings::test
