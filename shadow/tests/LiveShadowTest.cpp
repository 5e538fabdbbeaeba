// The real Sorvel.exe with the real Sorvel.dll on the virtual display: Notepad gets its
// four edge windows (their z-order is checked in-process: Wine restacks windows of
// different processes on its own here), they follow a move, go with the effects switched
// off and with Notepad closed. Saves two screenshots into the build folder.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ResourceIds.h"
#include "StartedProgram.h"
#include "State.h"
#include "TestSupport.h"

namespace {

const std::string kOut = WindowsPath(SORVEL_OUT_DIR);

std::vector<HWND> VisibleEdges() {
    std::vector<HWND> edges;
    for (HWND w = FindWindowExA(nullptr, nullptr, "SorvelEdgeClass", nullptr); w;
         w = FindWindowExA(nullptr, w, "SorvelEdgeClass", nullptr)) {
        if (IsWindowVisible(w))
            edges.push_back(w);
    }
    return edges;
}

// The edges that touch the window's rectangle grown by the largest offset.
std::vector<RECT> EdgesAround(HWND window) {
    RECT target, grown;
    GetWindowRect(window, &target);
    grown = target;
    InflateRect(&grown, 31, 31);
    std::vector<RECT> found;
    for (HWND edge : VisibleEdges()) {
        RECT rect, overlap;
        GetWindowRect(edge, &rect);
        if (IntersectRect(&overlap, &rect, &grown))
            found.push_back(rect);
    }
    return found;
}


bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition())
            return true;
        PumpMessagesFor(100);
    }
    return false;
}

TEST(LiveShadowTest, NotepadGetsFollowingShadows) {
    TempFolder folder("live");
    CreateDirectoryA(folder.File("Languages").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((kOut + "\\Sorvel.exe").c_str(), folder.File("Sorvel.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((kOut + "\\Sorvel.dll").c_str(), folder.File("Sorvel.dll").c_str(), FALSE));
    CopyFileA((kOut + "\\Languages\\English.lang").c_str(), folder.File("Languages\\English.lang").c_str(), FALSE);
    WriteFileText(folder.File("Sorvel.ini"),
                  "[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\nONTRAY=0\r\n[WINDOW_GENERAL]\r\nSHADOW_FADEIN=0\r\n");

    suite::test::StartedProgram sorvel(Widen(folder.File("Sorvel.exe")), Widen(folder.Path()));
    ASSERT_TRUE(sorvel.Started());
    HWND main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = FindWindowA("SorvelClass", "Sorvel")) != nullptr; }));
    PumpMessagesFor(500);

    // A light, captionless backdrop (the filter gives it no shadow), so that the dark
    // bands show on the screenshots of the virtual display.
    HWND backdrop = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0, 1000, 800, nullptr,
                                    nullptr, nullptr, nullptr);
    // Started by name: the system folder's Notepad has this build's bitness, which the hook reaches.
    suite::test::StartedProgram notepad(suite::test::StartedProgram::Command{L"notepad.exe"});
    ASSERT_TRUE(notepad.Started());
    HWND editor = WaitForWindow("Notepad", nullptr, 10000);
    ASSERT_TRUE(editor);
    SetWindowPos(editor, HWND_TOP, 150, 120, 500, 350, SWP_SHOWWINDOW);
    ASSERT_TRUE(WaitFor([&] { return EdgesAround(editor).size() == 4; })) << EdgesAround(editor).size();
    PumpMessagesFor(300);
    SaveScreenshot(RECT{0, 0, 1000, 800}, "live-shadow-before-move.bmp");

    RECT before;
    GetWindowRect(editor, &before);
    SetWindowPos(editor, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(WaitFor([&] {
        std::vector<RECT> edges = EdgesAround(editor);
        if (edges.size() != 4)
            return false;
        for (const RECT& r : edges) {
            if (r.left < 400 - 31)
                return false;
        }
        return true;
    }));
    PumpMessagesFor(300);
    SaveScreenshot(RECT{0, 0, 1000, 800}, "live-shadow-after-move.bmp");

    // Effects off leaves no edge window and the backdrop behind Notepad; on again brings
    // the shadows back.
    ASSERT_TRUE(StandsAbove(editor, backdrop));
    SendMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    EXPECT_TRUE(WaitFor([] { return EdgeWindowCount() == 0; })) << EdgeWindowCount();
    ::WaitFor([&] { return !StandsAbove(editor, backdrop); }, 1500);
    EXPECT_TRUE(StandsAbove(editor, backdrop)) << "the backdrop rose over Notepad";
    SendMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    EXPECT_TRUE(WaitFor([&] { return EdgesAround(editor).size() == 4; }));

    // A double click on the tray icon sends 40001: the sheet opens on its window page.
    SendMessageA(main, WM_COMMAND, ID_SETTINGS, 0);
    HWND sheet = WaitForWindow("#32770", "Sorvel Settings", 10000);
    ASSERT_TRUE(sheet);
    PumpMessagesFor(1000);
    RECT sheetRect;
    GetWindowRect(sheet, &sheetRect);
    InflateRect(&sheetRect, 40, 40);
    SaveScreenshot(sheetRect, "live-sheet-window-page.bmp");
    // The exclusions page: the finder dragged onto Notepad adds it.
    SendMessageA(sheet, PSM_SETCURSEL, 3, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_TRUE(page);
    SendMessageA(page, WM_COMMAND, 1028, 0);
    RECT editorRect;
    GetWindowRect(editor, &editorRect);
    SetCursorPos((editorRect.left + editorRect.right) / 2, (editorRect.top + editorRect.bottom) / 2);
    SendMessageA(page, WM_MOUSEMOVE, 0, 0);
    SendMessageA(page, WM_LBUTTONUP, 0, 0);
    PumpMessagesFor(500);
    SaveScreenshot(sheetRect, "live-sheet-exclusions-page.bmp");
    SendMessageA(sheet, WM_COMMAND, IDOK, 0);
    std::string ini = ReadFileText(folder.File("Sorvel.ini"));
    EXPECT_NE(ini.find("[EXCLUDE]\r\nNotepad="), std::string::npos) << ini;
    EXPECT_TRUE(WaitFor([&] { return EdgesAround(editor).empty(); }));  // the live shadows follow

    PostMessageA(editor, WM_CLOSE, 0, 0);
    EXPECT_TRUE(notepad.Ended(10000));
    EXPECT_TRUE(WaitFor([] { return VisibleEdges().empty(); })) << VisibleEdges().size();

    SendMessageA(main, WM_ENDSESSION, 1, 0);
    EXPECT_TRUE(sorvel.Ended(10000));
    DestroyWindow(backdrop);
}

}  // namespace
