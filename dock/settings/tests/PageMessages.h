// What the settings tests send and pump: the thread's messages through the modeless
// routing of the dock's loop, and the notifications a trackbar and an up-down send a page.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "kit/MessageLoop.h"

namespace settings::test {

// Runs the thread's messages through the modeless routing, as the dock's loop does, with a
// short sleep after each round.
inline void PumpRouted(int rounds, DWORD sleepMs = 5)
{
    CMessageLoop loop;
    for (int i = 0; i < rounds; ++i) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!loop.PreTranslateMessage(&message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        Sleep(sleepMs);
    }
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
