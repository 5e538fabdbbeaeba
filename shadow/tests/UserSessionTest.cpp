// Sorvel as a user meets it: the real Sorvel.exe and Sorvel.dll inside a Wine virtual
// desktop with Notepad (another process), the screen's pixels read back and real mouse
// and keyboard input. Inside a virtual desktop a layered window shows opaque wherever
// its alpha is not 0: a black shadow shows as a solid dark band, and the brightness of a
// white shadow shows how strong it is. Screenshots land in the build folder.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ResourceIds.h"
#include "StartedProgram.h"
#include "State.h"
#include "TestSupport.h"
#include "UnixProgram.h"
#include "XScreen.h"

namespace {

const std::string kOut = WindowsPath(SORVEL_OUT_DIR);

COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}
int Brightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }
bool IsDark(COLORREF c) { return GetRValue(c) <= 40 && GetGValue(c) <= 40 && GetBValue(c) <= 40; }
bool IsWhite(COLORREF c) { return GetRValue(c) > 235 && GetGValue(c) > 235 && GetBValue(c) > 235; }

std::string Text(HWND window) {
    char text[512] = "";
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Real input. The mouse is driven through the X server with xdotool when it is there
// (Wine starts Unix programs too): some faults show only with input that comes from X,
// not with input injected inside Wine. Without it SendInput stands in.
bool Xdotool(const std::string& arguments) {
    return suite::test::RunUnixProgram(L"/usr/bin/xdotool " + std::wstring(arguments.begin(), arguments.end()));
}

void MouseTo(int x, int y) {
    if (Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y))) {
        WaitFor([&] {
            POINT cursor;
            return GetCursorPos(&cursor) && cursor.x == x && cursor.y == y;
        }, 2000);
    } else {
        INPUT input{};
        input.type = INPUT_MOUSE;
        int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = (x * 65535 + (width - 1) / 2) / (width - 1);
        input.mi.dy = (y * 65535 + (height - 1) / 2) / (height - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
    }
    PumpMessagesFor(30);
}
void MouseButton(bool down) {
    if (!Xdotool(down ? "mousedown 1" : "mouseup 1")) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        SendInput(1, &input, sizeof input);
    }
    PumpMessagesFor(250);
}
void Key(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
    PumpMessagesFor(60);
}
void Press(WORD key) {
    Key(key, true);
    Key(key, false);
}

// In the open sheet: a change (the tray icon box), Apply, which switches the effects off and
// on again, then Cancel.
void ApplyAChangeAndClose(HWND sheet) {
    HWND trayBox = FindWindowExA(sheet, nullptr, "Button", "Show icon in the notification area");
    ASSERT_TRUE(trayBox);
    SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(trayBox));
    SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(12321, BN_CLICKED), 0);
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

struct NotepadSearch {
    DWORD processId;
    HWND found;
};
BOOL CALLBACK FindNotepadOf(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<NotepadSearch*>(lParam);
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search->processId && strcmp(className, "Notepad") == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleWindowOfClass(const char* className) {
    for (HWND w = FindWindowExA(nullptr, nullptr, className, nullptr); w; w = FindWindowExA(nullptr, w, className, nullptr)) {
        if (IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

// The shown taskbar of the virtual desktop, or none.
HWND ShownTaskbar() {
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    RECT r;
    return taskbar && IsWindowVisible(taskbar) && GetWindowRect(taskbar, &r) && r.bottom - r.top > 4 ? taskbar
                                                                                                     : nullptr;
}

class UserSessionTest : public ::testing::Test {
protected:
    // One folder per test: the hook library stays loaded in other processes for a while.
    TempFolder folder{(std::string("session-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str()};
    std::unique_ptr<suite::test::StartedProgram> sorvel;
    std::vector<PROCESS_INFORMATION> notepads;
    HWND main = nullptr;

    void SetUp() override {
        CreateDirectoryA(folder.File("Languages").c_str(), nullptr);
        ASSERT_TRUE(CopyFileA((kOut + "\\Sorvel.exe").c_str(), folder.File("Sorvel.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((kOut + "\\Sorvel.dll").c_str(), folder.File("Sorvel.dll").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((kOut + "\\Languages\\English.lang").c_str(),
                              folder.File("Languages\\English.lang").c_str(), FALSE));
        WriteSettings("");
    }
    void TearDown() override {
        for (PROCESS_INFORMATION& notepad : notepads) {
            NotepadSearch search{notepad.dwProcessId, nullptr};
            EnumWindows(FindNotepadOf, reinterpret_cast<LPARAM>(&search));
            if (search.found)
                PostMessageA(search.found, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(notepad.hProcess, 5000) != WAIT_OBJECT_0)
                TerminateProcess(notepad.hProcess, 1);
            CloseHandle(notepad.hProcess);
            CloseHandle(notepad.hThread);
        }
        if (sorvel) {
            if (main && IsWindow(main))
                PostMessageA(main, WM_CLOSE, 0, 0);
            sorvel->Ended(10000);
            sorvel.reset();
        }
        PumpMessagesFor(300);
    }

    // The settings file holds the language and whatever the test adds; all else defaults.
    void WriteSettings(const std::string& more) {
        WriteFileText(folder.File("Sorvel.ini"), "[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\n" + more);
    }
    void StartSorvel() {
        sorvel = std::make_unique<suite::test::StartedProgram>(Widen(folder.File("Sorvel.exe")), Widen(folder.Path()));
        ASSERT_TRUE(sorvel->Started());
        ASSERT_TRUE(WaitFor([&] { return (main = FindWindowA("SorvelClass", "Sorvel")) != nullptr; }, 15000));
        PumpMessagesFor(700);
    }
    // Notepad takes its place and size from its registry values when it starts.
    HWND StartNotepad(int x, int y, int width, int height) {
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Notepad", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS) {
            const char* names[4] = {"iWindowPosX", "iWindowPosY", "iWindowPosDX", "iWindowPosDY"};
            DWORD values[4] = {static_cast<DWORD>(x), static_cast<DWORD>(y), static_cast<DWORD>(width),
                               static_cast<DWORD>(height)};
            for (int i = 0; i < 4; ++i)
                RegSetValueExA(key, names[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&values[i]), sizeof values[i]);
            RegCloseKey(key);
        }
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION notepad{};
        char command[] = "notepad.exe";
        if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &notepad))
            return nullptr;
        notepads.push_back(notepad);
        NotepadSearch search{notepad.dwProcessId, nullptr};
        WaitFor([&] { return EnumWindows(FindNotepadOf, reinterpret_cast<LPARAM>(&search)), search.found != nullptr; },
                15000);
        return search.found;
    }
    // Sorvel, and a Notepad maximized beside the taskbar that Wine's desktop shows once
    // Sorvel's tray icon is there; Notepad starts after the taskbar came, as a program
    // learns the work area when it starts. Skips the test on a desktop without a taskbar.
    void StartSorvelBesideMaximizedNotepad(RECT* bar, HWND* notepad) {
        StartSorvel();
        if (HasFatalFailure())
            return;
        HWND taskbar = nullptr;
        if (!WaitFor([&] { return (taskbar = ShownTaskbar()) != nullptr; }, 3000))
            GTEST_SKIP() << "no taskbar on this desktop";
        GetWindowRect(taskbar, bar);
        *notepad = StartNotepad(100, 100, 500, 350);
        ASSERT_TRUE(*notepad);
        ShowWindow(*notepad, SW_MAXIMIZE);
        RECT r{};
        ASSERT_TRUE(WaitFor([&] {
            return IsZoomed(*notepad) && GetWindowRect(*notepad, &r) && r.bottom <= bar->top + 8;
        }, 3000)) << "Notepad leaves the taskbar free: " << r.bottom << " " << bar->top;
    }
    // Two Notepads, the second over the first one's lower right part and active, then
    // Sorvel, which finds both there.
    void StartSorvelOverTwoOverlappingNotepads(HWND* back, HWND* front) {
        *back = StartNotepad(150, 120, 500, 350);
        *front = StartNotepad(400, 300, 500, 350);
        ASSERT_TRUE(*back && *front);
        SetForegroundWindow(*front);
        StartSorvel();
    }
    bool Stopped() { return IsSkipped() || HasFatalFailure(); }
    HWND OpenSheet() {
        PostMessageA(main, WM_COMMAND, ID_SETTINGS, 0);
        HWND sheet = WaitForWindow("#32770", "Sorvel Settings", 10000);
        PumpMessagesFor(700);
        return sheet;
    }
    static void Screenshot(const char* name) { SaveScreenshot(RECT{0, 0, 1280, 1024}, name); }
};

// With the shipped settings (fade in on) a new Notepad gets its shadow beside each edge
// within the fade's 13 steps of 50 ms, without being moved.
TEST_F(UserSessionTest, NewNotepadShowsItsShadowBesideEachEdge) {
    StartSorvel();
    HWND notepad = StartNotepad(200, 150, 600, 400);
    ASSERT_TRUE(notepad);
    RECT r;
    GetWindowRect(notepad, &r);
    int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const POINT beside[4] = {{r.left - 4, midY}, {r.right + 4, midY}, {midX, r.bottom + 4}, {midX, r.top - 4}};
    const char* names[4] = {"left", "right", "bottom", "top"};
    WaitFor([&] { return std::all_of(beside, beside + 4, [](POINT p) { return IsDark(ScreenPixel(p.x, p.y)); }); },
            3000);
    Screenshot("session-new-notepad.bmp");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(IsDark(ScreenPixel(beside[i].x, beside[i].y))) << names[i] << " " << std::hex
                                                                   << ScreenPixel(beside[i].x, beside[i].y);
}

// A white active look shows its strength as brightness: next to the active Notepad the
// band ends as bright as a fully opaque shadow gets there, not at the fade's start.
TEST_F(UserSessionTest, ActiveShadowReachesFullStrength) {
    WriteSettings("[WINDOW_ACTIVE]\r\nCOLOR=16777215\r\nALPHA=255\r\n");
    StartSorvel();
    HWND notepad = StartNotepad(200, 150, 600, 400);
    ASSERT_TRUE(notepad);
    SetForegroundWindow(notepad);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == notepad; }, 3000));
    RECT r;
    GetWindowRect(notepad, &r);
    POINT nearRight{r.right + 2, (r.top + r.bottom) / 2};
    WaitFor([&] { return Brightness(ScreenPixel(nearRight.x, nearRight.y)) >= 200; }, 4000);
    Screenshot("session-active-strength.bmp");
    EXPECT_GE(Brightness(ScreenPixel(nearRight.x, nearRight.y)), 200);
}

// Two overlapping Notepads, Sorvel started after them: the shadow of the one behind
// never shows over the one in front, after the start, after switching the effects off
// and on and after Apply; and the shadows are back each time.
TEST_F(UserSessionTest, RebuiltShadowsStayBehindTheWindowInFront) {
    HWND back = nullptr, front = nullptr;
    StartSorvelOverTwoOverlappingNotepads(&back, &front);
    if (Stopped())
        return;
    RECT b, f;
    GetWindowRect(back, &b);
    GetWindowRect(front, &f);
    // Inside the front window's text area, over the back window's right and bottom bands.
    const POINT overFront[2] = {{b.right + 4, (f.top + b.bottom) / 2 + 20}, {(f.left + b.right) / 2, b.bottom + 6}};
    const POINT backLeft{b.left - 4, (b.top + b.bottom) / 2};
    auto check = [&](const char* stage) {
        WaitFor([&] {
            return std::all_of(overFront, overFront + 2, [](POINT p) { return IsWhite(ScreenPixel(p.x, p.y)); }) &&
                   IsDark(ScreenPixel(backLeft.x, backLeft.y));
        }, 5000);
        std::string shot = std::string("session-overlap-") + stage + ".bmp";
        Screenshot(shot.c_str());
        for (POINT p : overFront)
            EXPECT_TRUE(IsWhite(ScreenPixel(p.x, p.y))) << stage << " at " << p.x << "," << p.y << ": " << std::hex
                                                        << ScreenPixel(p.x, p.y);
        EXPECT_TRUE(IsDark(ScreenPixel(backLeft.x, backLeft.y))) << stage << ": the back window's shadow is shown";
    };
    check("start");
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    PumpMessagesFor(700);
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    check("effects-on-again");

    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ApplyAChangeAndClose(sheet);
    check("apply");
}


// How many shown edge windows stand in front of a window in the window order, the
// topmost ones (the taskbar's shadow) left out.
int EdgesInFrontOf(HWND window) {
    int count = 0;
    for (HWND w = GetWindow(window, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        char className[32] = "";
        GetClassNameA(w, className, sizeof className);
        if (IsWindowVisible(w) && !(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
            strcmp(className, "SorvelEdgeClass") == 0)
            ++count;
    }
    return count;
}

// Two overlapping Notepads: switching the effects off, on again and Apply in the sheet
// (which switches them off and on) leave the one behind behind, in the window order and
// on the screen (the front one's caption shows where both overlap), however late either
// Notepad carries out the raises that Sorvel asks of it.
TEST_F(UserSessionTest, EffectsOffAndOnKeepTheWindowOrder) {
    HWND back = nullptr, front = nullptr;
    StartSorvelOverTwoOverlappingNotepads(&back, &front);
    if (Stopped())
        return;
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() >= 8; }, 5000)) << EdgeWindowCount();
    RECT b, f;
    GetWindowRect(back, &b);
    GetWindowRect(front, &f);
    const POINT frontCaption{f.left + 100, f.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    // The shadow's top band reaches in under the window's top frame: dark there while its
    // new edges stand in front of the window, until the restacking raised the window.
    const POINT backTopFrame{b.left + 100, b.top + 2};
    const POINT backLeftBand{b.left - 4, (b.top + b.bottom) / 2};
    auto inOrder = [&] { return StandsAbove(front, back) && !IsWhite(ScreenPixel(frontCaption.x, frontCaption.y)); };
    auto check = [&](const char* stage, bool shadows) {
        // The restacking raises the window behind before the one in front, so the one
        // behind may show in front for a moment; it is done once the shadow shows and the
        // window stands in front of its edges again.
        WaitFor([&] {
            return inOrder() && (!shadows || (IsDark(ScreenPixel(backLeftBand.x, backLeftBand.y)) &&
                                              !IsDark(ScreenPixel(backTopFrame.x, backTopFrame.y))));
        }, 8000);
        // A window that rises late does so within moments.
        WaitFor([&] { return !inOrder(); }, 1500);
        Screenshot((std::string("session-order-") + stage + ".bmp").c_str());
        EXPECT_TRUE(StandsAbove(front, back)) << stage << ": the window behind rose in the window order";
        EXPECT_FALSE(IsWhite(ScreenPixel(frontCaption.x, frontCaption.y)))
            << stage << ": the window behind shows over the front one's caption";
        if (shadows) {
            EXPECT_FALSE(IsDark(ScreenPixel(backTopFrame.x, backTopFrame.y)))
                << stage << ": the shadow of the window behind shows over its own frame";
            // In the window order too, where the next restacking takes its order from
            // (a drag of the front window would raise the one behind over it).
            EXPECT_TRUE(WaitFor([&] { return EdgesInFrontOf(front) == 0; }, 3000))
                << stage << ": " << EdgesInFrontOf(front) << " edges stand in front of the front window";
        }
    };
    // Off while the first restacking may still be under way, as by a quick user.
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() == 0; }, 5000)) << EdgeWindowCount();
    check("effects off", false);
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() >= 8; }, 5000)) << EdgeWindowCount();
    check("effects on again", true);

    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ApplyAChangeAndClose(sheet);
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() >= 8; }, 5000)) << EdgeWindowCount();
    check("apply", true);
}

// Two overlapping Notepads, the effects switched off and on, from the tray menu and by
// Apply in the sheet: the user then drags the front one by its caption with the mouse, up
// and left, and after Apply back again. It stays in front of the one behind while and after
// it moves, in the window order and on the screen (its caption shows where it lies over
// the other).
TEST_F(UserSessionTest, ADraggedWindowStaysInFrontAfterEffectsOffAndOn) {
    HWND back = nullptr, front = nullptr;
    StartSorvelOverTwoOverlappingNotepads(&back, &front);
    if (Stopped())
        return;
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() >= 8; }, 5000)) << EdgeWindowCount();
    RECT b;
    GetWindowRect(back, &b);
    const int captionY = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    auto drag = [&](const char* stage, POINT by) {
        RECT f;
        GetWindowRect(front, &f);
        POINT caption{f.left + 100, f.top + captionY};
        auto inOrder = [&] { return StandsAbove(front, back) && !IsWhite(ScreenPixel(caption.x, caption.y)); };
        ASSERT_TRUE(WaitFor(inOrder, 8000)) << stage << ": the front window is in front before the drag";
        const POINT grab = caption;
        MouseTo(grab.x, grab.y);
        MouseButton(true);
        // Notepad moves its window in a loop of its own that holds the mouse from the press on.
        GUITHREADINFO moving{};
        moving.cbSize = sizeof moving;
        EXPECT_TRUE(WaitFor([&] {
            return GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &moving) &&
                   (moving.flags & GUI_INMOVESIZE);
        }, 3000)) << stage << ": the press on the caption starts no move";
        for (int step = 1; step <= 10; ++step)
            MouseTo(grab.x + by.x * step / 10, grab.y + by.y * step / 10);
        PumpMessagesFor(300);
        Screenshot((std::string("session-drag-moving-") + stage + ".bmp").c_str());
        bool frontWhileMoving = StandsAbove(front, back);
        MouseButton(false);
        RECT now{};
        ASSERT_TRUE(WaitFor([&] {
            return GetWindowRect(front, &now) && now.left == f.left + by.x && now.top == f.top + by.y;
        }, 3000)) << stage << ": the drag moved the front window from " << f.left << "," << f.top << " to "
                  << now.left << "," << now.top;
        caption = POINT{grab.x + by.x, grab.y + by.y};
        ASSERT_TRUE(PtInRect(&b, caption));
        // The restacking after the move has had its turn: a window that rises late does so
        // within moments.
        WaitFor([&] { return !inOrder(); }, 2000);
        Screenshot((std::string("session-drag-after-") + stage + ".bmp").c_str());
        EXPECT_TRUE(frontWhileMoving) << stage << ": the window behind rose over the dragged one while it moved";
        EXPECT_TRUE(StandsAbove(front, back)) << stage << ": the window behind rose in the window order";
        EXPECT_FALSE(IsWhite(ScreenPixel(caption.x, caption.y)))
            << stage << ": the window behind shows over the dragged one's caption: " << std::hex
            << ScreenPixel(caption.x, caption.y);
    };
    // The tray menu's command.
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() == 0; }, 5000)) << EdgeWindowCount();
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() >= 8; }, 5000)) << EdgeWindowCount();
    drag("tray", POINT{-60, -50});
    if (HasFatalFailure())
        return;

    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ApplyAChangeAndClose(sheet);
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() >= 8; }, 5000)) << EdgeWindowCount();
    drag("apply", POINT{60, 50});
}

// The exclusions page's finder, dragged with the mouse from its icon onto Notepad, shows
// Notepad's class, title and program while over it and adds it on release; the page
// lets go of the mouse.
TEST_F(UserSessionTest, FinderDraggedOntoNotepadAddsIt) {
    HWND notepad = StartNotepad(60, 60, 500, 350);
    ASSERT_TRUE(notepad);
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    SendMessageA(sheet, PSM_SETCURSEL, 3, 0);
    PumpMessagesFor(300);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_TRUE(page);
    RECT finder, target;
    GetWindowRect(GetDlgItem(page, 1028), &finder);
    GetWindowRect(notepad, &target);
    POINT from{(finder.left + finder.right) / 2, (finder.top + finder.bottom) / 2};
    POINT to{(target.left + target.right) / 2, (target.top + target.bottom) / 2};
    MouseTo(from.x, from.y);
    MouseButton(true);
    for (int step = 1; step <= 12; ++step)
        MouseTo(from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12);
    PumpMessagesFor(500);
    Screenshot("session-finder-over-notepad.bmp");
    EXPECT_EQ(Text(GetDlgItem(page, 1036)), "Notepad");
    EXPECT_EQ(Text(GetDlgItem(page, 1035)), "Untitled - Notepad");
    std::string program = Lower(Text(GetDlgItem(page, 1032)));
    EXPECT_NE(program.find("notepad.exe"), std::string::npos) << program;

    MouseButton(false);
    PumpMessagesFor(500);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(sheet, nullptr), &thread));
    EXPECT_EQ(thread.hwndCapture, nullptr) << "the page let go of the mouse";
    EXPECT_EQ(SendDlgItemMessageA(page, 1033, LVM_GETITEMCOUNT, 0, 0), 1);
    SendMessageA(sheet, WM_COMMAND, IDOK, 0);
    std::string ini = ReadFileText(folder.File("Sorvel.ini"));
    EXPECT_NE(Lower(ini).find("[exclude]\r\nnotepad=" + program), std::string::npos) << ini;
}

// The library's items: Notepad's window menu carries Sorvel's tray commands; choosing
// About opens Sorvel's About box. While the settings sheet is open they are greyed.
TEST_F(UserSessionTest, NotepadsWindowMenuCarriesSorvelsCommands) {
    HWND notepad = StartNotepad(100, 100, 500, 350);
    ASSERT_TRUE(notepad);
    StartSorvel();
    // A click on the caption's icon opens the window menu; the keys pick from it.
    auto chooseAbout = [&](const char* shot) {
        RECT r;
        GetWindowRect(notepad, &r);
        MouseTo(r.left + GetSystemMetrics(SM_CXFRAME) + 8, r.top + GetSystemMetrics(SM_CYFRAME) + 8);
        MouseButton(true);
        MouseButton(false);
        EXPECT_TRUE(WaitFor([] { return VisibleWindowOfClass("#32768") != nullptr; }, 3000)) << "window menu";
        Press(VK_UP);  // round to the last item: Sorvel's submenu
        Press(VK_RIGHT);
        PumpMessagesFor(1500);
        Screenshot(shot);
        Press('A');
    };
    chooseAbout("session-window-menu.bmp");
    HWND about = WaitForWindow("#32770", "About Sorvel", 5000);
    EXPECT_TRUE(about) << "About chosen in Notepad's window menu";
    if (about)
        PostMessageA(about, WM_COMMAND, IDOK, 0);
    PumpMessagesFor(500);

    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    chooseAbout("session-window-menu-while-sheet-open.bmp");
    EXPECT_EQ(WaitForWindow("#32770", "About Sorvel", 1500), nullptr) << "greyed while the sheet is open";
    for (int i = 0; i < 3; ++i)
        Press(VK_ESCAPE);
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// Each of Sorvel's dialogs is left with Esc, as the user expects of any dialog, and the
// program then takes its commands again.
TEST_F(UserSessionTest, EscLeavesEachDialog) {
    StartSorvel();
    struct DialogCase {
        UINT command;
        const char* title;
    };
    const DialogCase cases[] = {
        {ID_ABOUT, "About Sorvel"}, {ID_LANGUAGE, "Please choose the language"}, {ID_SETTINGS, "Sorvel Settings"}};
    for (const DialogCase& c : cases) {
        PostMessageA(main, WM_COMMAND, c.command, 0);
        HWND dialog = WaitForWindow("#32770", c.title, 10000);
        ASSERT_TRUE(dialog) << c.title;
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog; }, 3000)) << c.title;
        PumpMessagesFor(300);
        Press(VK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 3000))
            << c.title << " stays open after Esc";
        if (IsWindow(dialog))
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        PumpMessagesFor(500);
    }
}

std::wstring WideText(HWND window) {
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return text;
}

// The first start asks for the language in Japanese and English: on a system whose code
// page is not Japanese (the tests' own) the Japanese line reaches its control as written,
// not as question marks. The user picks Japanese with the keys; the About box then shows
// the Japanese freeware line, also as written.
TEST_F(UserSessionTest, TheJapaneseTextsShowAsWrittenOnAnySystem) {
    ASSERT_TRUE(CopyFileA((kOut + "\\Languages\\English.lang").c_str(),
                          folder.File("Languages\\Japanese.lang").c_str(), FALSE));
    WriteFileText(folder.File("Sorvel.ini"), "[GENERAL]\r\nLANGUAGE_FILE=\r\n");
    sorvel = std::make_unique<suite::test::StartedProgram>(Widen(folder.File("Sorvel.exe")), Widen(folder.Path()));
    ASSERT_TRUE(sorvel->Started());
    HWND dialog = WaitForWindow("#32770", "Please choose the language", 15000);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog; }, 3000));
    PumpMessagesFor(300);
    Screenshot("session-language-dialog.bmp");
    HWND japaneseLine = FindWindowExA(dialog, nullptr, "Static", nullptr);
    ASSERT_TRUE(japaneseLine);
    EXPECT_EQ(WideText(japaneseLine), L"Sorvel \x3067\x4F7F\x7528\x3059\x308B\x8A00\x8A9E\x3092\x9078\x629E\x3057"
                                      L"\x3066\x304F\x3060\x3055\x3044\x3002");
    // The list has the keyboard: its last row (sorted: English, Japanese), then Enter.
    HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
    ASSERT_TRUE(list);
    ASSERT_TRUE(Xdotool("key End"));
    ASSERT_TRUE(WaitFor([&] {
        int last = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) - 1;
        return last > 0 && SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == last;
    }, 3000)) << "End selects the last language";
    ASSERT_TRUE(Xdotool("key Return"));
    ASSERT_TRUE(WaitFor([&] { return (main = FindWindowA("SorvelClass", "Sorvel")) != nullptr; }, 15000));
    EXPECT_NE(ReadFileText(folder.File("Sorvel.ini")).find("LANGUAGE_FILE=Japanese.lang"), std::string::npos);

    PostMessageA(main, WM_COMMAND, ID_ABOUT, 0);
    HWND about = WaitForWindow("#32770", "About Sorvel", 10000);
    ASSERT_TRUE(about);
    PumpMessagesFor(300);
    Screenshot("session-about-japanese.bmp");
    EXPECT_EQ(WideText(GetDlgItem(about, IDC_ABOUT_FREEWARE)),
              L"\x3053\x306E\x30D7\x30ED\x30B0\x30E9\x30E0\x306F\x30D5\x30EA\x30FC\x30A6\x30A7\x30A2\x3067"
              L"\x3059\x3002");
    PostMessageA(about, WM_COMMAND, IDOK, 0);
}

// The text of a message box (its static that holds text, not the icon).
std::wstring MessageBoxText(HWND box) {
    for (HWND w = FindWindowExW(box, nullptr, L"Static", nullptr); w; w = FindWindowExW(box, w, L"Static", nullptr)) {
        std::wstring text = WideText(w);
        if (!text.empty())
            return text;
    }
    return std::wstring();
}

// Started without any language file, Sorvel says so in Japanese and English, both as
// written on a system whose code page is not Japanese (the tests' own), and ends when the
// message is closed.
TEST_F(UserSessionTest, TheNoLanguageFileMessageShowsAsWritten) {
    ASSERT_TRUE(DeleteFileA(folder.File("Languages\\English.lang").c_str()));
    WriteFileText(folder.File("Sorvel.ini"), "[GENERAL]\r\nLANGUAGE_FILE=\r\n");
    sorvel = std::make_unique<suite::test::StartedProgram>(Widen(folder.File("Sorvel.exe")), Widen(folder.Path()));
    ASSERT_TRUE(sorvel->Started());
    HWND box = WaitForWindow("#32770", "Sorvel", 15000);
    ASSERT_TRUE(box);
    PumpMessagesFor(300);
    SaveWindowScreenshot(box, "session-no-language-file.bmp");
    EXPECT_EQ(MessageBoxText(box),
              L"\x8A00\x8A9E\x30D5\x30A1\x30A4\x30EB(*.lang)\x304C\x898B\x3064\x304B\x308A\x307E\x305B\x3093\x3002"
              L"\nLanguage file (*.lang) is not found.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(sorvel->Ended(10000)) << "Sorvel ends after the message";
}

// Notepad has the keyboard when the user right-clicks Sorvel's tray icon: the keys then
// go to the open tray menu, not to Notepad. Esc closes the menu; "d" chooses "Disable
// shadows", which takes Notepad's shadow away; Notepad's text stays empty.
TEST_F(UserSessionTest, TrayMenuTakesTheKeysFromTheActiveWindow) {
    StartSorvel();
    RECT bar{};
    HWND taskbar = nullptr;
    if (!WaitFor([&] { return (taskbar = ShownTaskbar()) != nullptr; }, 3000))
        GTEST_SKIP() << "no taskbar on this desktop";
    GetWindowRect(taskbar, &bar);
    HWND notepad = StartNotepad(100, 100, 500, 350);
    ASSERT_TRUE(notepad);
    HWND edit = FindWindowExA(notepad, nullptr, "Edit", nullptr);
    ASSERT_TRUE(edit);
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() > 0; }, 5000)) << "Notepad's shadow";
    // A click into Notepad's text gives it the keyboard.
    MouseTo(350, 275);
    ASSERT_TRUE(Xdotool("click 1"));
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == notepad; }, 3000));
    auto menuShown = [] { return VisibleWindowOfClass("#32768") != nullptr; };
    // Sorvel's is the only icon of the notification area, at the taskbar's right end.
    auto openTrayMenu = [&] {
        MouseTo(bar.right - 9, (bar.top + bar.bottom) / 2);
        return Xdotool("click 3") && WaitFor(menuShown, 5000);
    };
    // The menu's keys go to the foreground window's thread: Sorvel's, once it holds the keyboard.
    auto sorvelInFront = [&] {
        DWORD sorvel = 0, inFront = 0;
        GetWindowThreadProcessId(main, &sorvel);
        GetWindowThreadProcessId(GetForegroundWindow(), &inFront);
        return inFront == sorvel;
    };
    ASSERT_TRUE(openTrayMenu()) << "the tray menu opens";
    EXPECT_TRUE(WaitFor(sorvelInFront, 3000)) << "the menu takes the foreground";
    Screenshot("session-tray-menu.bmp");
    ASSERT_TRUE(Xdotool("key Escape"));
    EXPECT_TRUE(WaitFor([&] { return !menuShown(); }, 3000)) << "Esc closes the tray menu";
    if (menuShown())
        Xdotool("click 1");  // a click outside closes it for the next step
    ASSERT_TRUE(WaitFor([&] { return !menuShown(); }, 3000));

    ASSERT_TRUE(openTrayMenu()) << "the tray menu opens again";
    EXPECT_TRUE(WaitFor(sorvelInFront, 3000)) << "the menu takes the foreground again";
    ASSERT_TRUE(Xdotool("key d"));
    EXPECT_TRUE(WaitFor([] { return EdgeWindowCount() == 0; }, 5000)) << "\"d\" disables the shadows";
    EXPECT_TRUE(WaitFor([&] { return !menuShown(); }, 3000)) << "the chosen item closes the menu";
    if (menuShown())
        Xdotool("click 1");
    EXPECT_EQ(Text(edit), "") << "the keys were typed into Notepad";
}

// How bright the display shows a rectangle, on average.
int ShownBrightness(const RECT& r) {
    suite::test::XScreen screen;
    screen.Read(r);
    long sum = 0, count = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x, ++count)
            sum += Brightness(screen.Pixel(x, y));
    }
    return count ? static_cast<int>(sum / count) : 0;
}

// The window page's live preview lies inside the colour swatch and shows above the sheet
// on the screen the user sees: its caption, not the swatch's white, is there. The sheet is
// opened as a user does, by a double click on the tray icon (whose tooltip then shows),
// over a maximized Notepad. The sheet's own shadow stays behind the sheet: its caption is
// not covered.
TEST_F(UserSessionTest, PreviewShowsAboveTheSheet) {
    RECT bar{};
    HWND notepad = nullptr;
    StartSorvelBesideMaximizedNotepad(&bar, &notepad);
    if (Stopped())
        return;
    // Sorvel's is the only icon of the notification area, at the taskbar's right end.
    MouseTo(bar.right - 9, (bar.top + bar.bottom) / 2);
    ASSERT_TRUE(Xdotool("click --repeat 2 --delay 80 1"));
    HWND sheet = WaitForWindow("#32770", "Sorvel Settings", 10000);
    ASSERT_TRUE(sheet);
    HWND preview = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (preview = VisibleWindowOfClass("VeVizuvAdiDoded")) != nullptr; }, 5000));
    PumpMessagesFor(1500);  // the restacking passes have run
    RECT sheetRect, r;
    GetWindowRect(sheet, &sheetRect);
    GetWindowRect(preview, &r);
    POINT caption{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    POINT sheetCaption{(sheetRect.left + sheetRect.right) / 2, sheetRect.top + GetSystemMetrics(SM_CYFRAME) + 3};
    suite::test::XScreen screen;
    auto check = [&](const char* stage) {
        WaitFor([&] {
            screen.Read(sheetRect);
            return !IsWhite(screen.Pixel(caption.x, caption.y)) &&
                   !IsDark(screen.Pixel(sheetCaption.x, sheetCaption.y));
        }, 3000);
        std::string shot = std::string("session-sheet-") + stage + ".bmp";
        Screenshot(shot.c_str());
        EXPECT_FALSE(IsWhite(screen.Pixel(caption.x, caption.y)))
            << stage << ": " << std::hex << screen.Pixel(caption.x, caption.y);
        EXPECT_FALSE(IsDark(screen.Pixel(sheetCaption.x, sheetCaption.y)))
            << stage << ": " << std::hex << screen.Pixel(sheetCaption.x, sheetCaption.y);
    };
    check("opened");
    // A click into the opacity field, to type a value there.
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND field = reinterpret_cast<HWND>(SendDlgItemMessageA(page, 1022, UDM_GETBUDDY, 0, 0));
    ASSERT_TRUE(field);
    RECT f;
    GetWindowRect(field, &f);
    MouseTo((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    MouseButton(true);
    MouseButton(false);
    PumpMessagesFor(1000);
    check("field-clicked");
    // Three clicks on its arrow raise the opacity, and the preview's look with it; the
    // sheet still lies over its own shadow, the preview over the sheet.
    RECT arrows;
    GetWindowRect(GetDlgItem(page, 1022), &arrows);
    MouseTo((arrows.left + arrows.right) / 2, arrows.top + 3);
    for (int i = 0; i < 3; ++i) {
        MouseButton(true);
        MouseButton(false);
    }
    PumpMessagesFor(1000);
    check("arrow-clicked");
    // Other windows still go in front of the preview and the sheet.
    EXPECT_FALSE(GetWindowLongPtrA(preview, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrA(sheet, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// The keyboard in the sheet: a Tab press moves the focus to the next field, and Wine
// shows the sheet in front of its own preview for it; the preview comes back above it.
TEST_F(UserSessionTest, PreviewStaysAboveTheSheetWhileTheUserTabs) {
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet; }, 3000));
    HWND preview = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (preview = VisibleWindowOfClass("VeVizuvAdiDoded")) != nullptr; }, 5000));
    RECT r;
    GetWindowRect(preview, &r);
    POINT caption{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    auto previewShown = [&] { return !IsWhite(suite::test::XScreen::PixelAt(caption.x, caption.y)); };
    ASSERT_TRUE(WaitFor(previewShown, 3000)) << "the preview shows when the sheet opens";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Xdotool("key Tab"));
        PumpMessagesFor(1000);  // Wine's restacking of the sheet comes a moment after the key
        WaitFor(previewShown, 3000);
        Screenshot((std::string("session-sheet-tab-") + std::to_string(i + 1) + ".bmp").c_str());
        EXPECT_TRUE(previewShown()) << "after Tab " << i + 1 << ": " << std::hex
                                    << suite::test::XScreen::PixelAt(caption.x, caption.y);
        EXPECT_TRUE(StandsAbove(preview, sheet)) << "after Tab " << i + 1;
    }
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// The sheet with the keyboard alone: Tab to the first field, the arrow key raises the top
// offset, Alt+A applies it (and saves it), and Esc then still closes the sheet.
TEST_F(UserSessionTest, TheSheetWorksWithTheKeyboardAlone) {
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet; }, 3000));
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_TRUE(page);
    int top = static_cast<int>(SendDlgItemMessageA(page, 1012, UDM_GETPOS32, 0, 0));
    ASSERT_TRUE(Xdotool("key Tab Tab Tab"));  // the radio buttons' group, the check box, Colour...
    HWND topField = reinterpret_cast<HWND>(SendDlgItemMessageA(page, 1012, UDM_GETBUDDY, 0, 0));
    ASSERT_TRUE(topField);
    auto focus = [&] {
        GUITHREADINFO info{sizeof(info)};
        return GetGUIThreadInfo(GetWindowThreadProcessId(sheet, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return focus() == topField; }, 3000)) << "Tab reaches the top offset field";
    ASSERT_TRUE(Xdotool("key Up"));
    EXPECT_TRUE(WaitFor([&] { return SendDlgItemMessageA(page, 1012, UDM_GETPOS32, 0, 0) == top + 1; }, 3000))
        << "the arrow key in the top offset field";
    ASSERT_TRUE(Xdotool("key alt+a"));
    EXPECT_TRUE(WaitFor([&] {
        return ReadFileText(folder.File("Sorvel.ini")).find("TOP_OFFSET=" + std::to_string(top + 1)) != std::string::npos;
    }, 5000)) << ReadFileText(folder.File("Sorvel.ini"));
    // Applied: the sheet has disabled its Apply button; the keyboard must still be somewhere.
    EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(GetDlgItem(sheet, 12321)) && focus() != nullptr; }, 3000))
        << "after Apply the sheet keeps the keyboard";
    ASSERT_TRUE(Xdotool("key Escape"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(sheet); }, 3000)) << "Esc after Apply closes the sheet";
    if (IsWindow(sheet))
        SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// Alt+A presses Apply on every page, wherever the keyboard is: after a click on the tray
// icon box (the keyboard is then on that box, from where the search for the letter runs
// through the page before it reaches Apply), Alt+A saves the box's state and leaves the
// page's look buttons as they were. Ctrl+Tab goes on to the next page.
TEST_F(UserSessionTest, AltAAppliesOnEveryPage) {
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet; }, 3000));
    HWND trayBox = FindWindowExA(sheet, nullptr, "Button", "Show icon in the notification area");
    ASSERT_TRUE(trayBox);
    struct PageCase {
        int checkedLook, otherLook;
    } cases[] = {{1001, 1002}, {1011, 1012}, {1005, 1004}};
    for (int index = 0; index < 3; ++index) {
        const PageCase& c = cases[index];
        SCOPED_TRACE("page " + std::to_string(index));
        if (index > 0) {
            ASSERT_TRUE(Xdotool("key ctrl+Tab"));
        }
        ASSERT_TRUE(WaitFor([&] { return TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet)) == index; }, 3000));
        HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_TRUE(page);
        RECT box;
        GetWindowRect(trayBox, &box);
        MouseTo(box.left + 8, (box.top + box.bottom) / 2);
        LRESULT before = SendMessageA(trayBox, BM_GETCHECK, 0, 0);
        ASSERT_TRUE(Xdotool("click 1"));
        ASSERT_TRUE(WaitFor([&] { return SendMessageA(trayBox, BM_GETCHECK, 0, 0) != before; }, 3000));
        ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(sheet, 12321)) != FALSE; }, 3000));
        std::string saved = before == BST_CHECKED ? "ONTRAY=0" : "ONTRAY=1";
        ASSERT_TRUE(Xdotool("key alt+a"));
        EXPECT_TRUE(WaitFor([&] {
            return ReadFileText(folder.File("Sorvel.ini")).find(saved) != std::string::npos;
        }, 5000)) << "Alt+A did not apply";
        EXPECT_EQ(IsDlgButtonChecked(page, c.checkedLook), BST_CHECKED) << "Alt+A chose a look button";
        EXPECT_EQ(IsDlgButtonChecked(page, c.otherLook), BST_UNCHECKED) << "Alt+A chose a look button";
        if (HasFailure())
            Screenshot(("session-sheet-alt-a-" + std::to_string(index) + ".bmp").c_str());
    }
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// The keys choose the edited look (an arrow key to the other radio button, Space): the
// inactive windows' and the active window's again. The sheet keeps the keyboard (Tab goes
// on to the next field).
TEST_F(UserSessionTest, TheArrowKeysChooseTheLookAndTheSheetKeepsTheKeyboard) {
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet; }, 3000));
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_TRUE(page);
    HWND activeRadio = GetDlgItem(page, 1001), inactiveRadio = GetDlgItem(page, 1002);
    auto focus = [&] {
        GUITHREADINFO info{sizeof(info)};
        return GetGUIThreadInfo(GetWindowThreadProcessId(sheet, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return focus() == activeRadio; }, 3000)) << "the sheet opens on the active look";
    ASSERT_TRUE(Xdotool("key Down"));
    ASSERT_TRUE(WaitFor([&] { return focus() == inactiveRadio; }, 3000));
    ASSERT_TRUE(Xdotool("key space"));
    ASSERT_TRUE(WaitFor([&] { return IsDlgButtonChecked(page, 1002) == BST_CHECKED; }, 3000));
    EXPECT_EQ(GetForegroundWindow(), sheet);
    ASSERT_TRUE(Xdotool("key Up"));
    ASSERT_TRUE(WaitFor([&] { return focus() == activeRadio; }, 3000));
    ASSERT_TRUE(Xdotool("key space"));
    ASSERT_TRUE(WaitFor([&] { return IsDlgButtonChecked(page, 1001) == BST_CHECKED; }, 3000));
    PumpMessagesFor(300);
    Screenshot("session-sheet-arrow-keys.bmp");
    EXPECT_EQ(GetForegroundWindow(), sheet) << "the preview took the keyboard";
    EXPECT_EQ(focus(), activeRadio);
    ASSERT_TRUE(Xdotool("key Tab"));
    EXPECT_TRUE(WaitFor([&] { return focus() == GetDlgItem(page, 1004); }, 3000)) << "Tab after the arrow keys";
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// The arrow keys go round the two look buttons of the window page, as in any group of
// option buttons: from the inactive windows' button Down comes back to the active window's,
// not on to the check box and the fields after it.
TEST_F(UserSessionTest, TheArrowKeysStayWithTheLookButtons) {
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet; }, 3000));
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_TRUE(page);
    HWND activeRadio = GetDlgItem(page, 1001), inactiveRadio = GetDlgItem(page, 1002);
    auto focus = [&] {
        GUITHREADINFO info{sizeof(info)};
        return GetGUIThreadInfo(GetWindowThreadProcessId(sheet, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return focus() == activeRadio; }, 3000));
    ASSERT_TRUE(Xdotool("key Down"));
    ASSERT_TRUE(WaitFor([&] { return focus() == inactiveRadio; }, 3000));
    ASSERT_TRUE(Xdotool("key Down"));
    EXPECT_TRUE(WaitFor([&] { return focus() != inactiveRadio; }, 3000));
    EXPECT_EQ(focus(), activeRadio) << "Down left the look buttons for control " << GetDlgCtrlID(focus());
    ASSERT_TRUE(Xdotool("key Up"));
    EXPECT_TRUE(WaitFor([&] { return focus() == inactiveRadio; }, 3000)) << "Up goes round the other way";
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// The tray icon box with the keyboard alone: Tab reaches it, Space unchecks it, and Apply,
// reached with Shift+Tab and pressed with Space, saves it.
TEST_F(UserSessionTest, TheTrayIconBoxIsReachedWithTab) {
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet; }, 3000));
    HWND trayBox = FindWindowExA(sheet, nullptr, "Button", "Show icon in the notification area");
    ASSERT_TRUE(trayBox);
    ASSERT_EQ(SendMessageA(trayBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    auto focus = [&] {
        GUITHREADINFO info{sizeof(info)};
        return GetGUIThreadInfo(GetWindowThreadProcessId(sheet, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    // Round the sheet's controls once at most, each press waited for.
    bool reached = false;
    for (int press = 0; press < 40 && !reached; ++press) {
        HWND before = focus();
        ASSERT_TRUE(Xdotool("key Tab"));
        WaitFor([&] { return focus() != before; }, 2000);
        reached = focus() == trayBox;
    }
    ASSERT_TRUE(reached) << "Tab never reaches the tray icon box";
    ASSERT_TRUE(Xdotool("key space"));
    EXPECT_TRUE(WaitFor([&] { return SendMessageA(trayBox, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, 3000))
        << "Space toggles the box";
    Screenshot("session-sheet-tray-box.bmp");
    HWND apply = GetDlgItem(sheet, 12321);
    ASSERT_TRUE(Xdotool("key shift+Tab shift+Tab"));  // the tabs, Apply
    ASSERT_TRUE(WaitFor([&] { return focus() == apply; }, 3000)) << "Shift+Tab goes back to Apply";
    ASSERT_TRUE(Xdotool("key space"));
    EXPECT_TRUE(WaitFor([&] {
        return ReadFileText(folder.File("Sorvel.ini")).find("ONTRAY=0") != std::string::npos;
    }, 10000)) << ReadFileText(folder.File("Sorvel.ini")) << " apply enabled " << IsWindowEnabled(apply)
              << " focus on apply " << (focus() == apply) << " box " << SendMessageA(trayBox, BM_GETCHECK, 0, 0)
              << " apply state " << SendMessageA(apply, BM_GETSTATE, 0, 0) << " foreground "
              << (GetForegroundWindow() == sheet);
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

// A maximized window casts no shadow: the shadow would fall beyond the screen's edges, on
// the taskbar and on any screen beside. Notepad maximized, then Sorvel's effects switched
// off and on, which builds every shadow anew: the taskbar (which Wine's desktop shows once
// Sorvel's tray icon is there) still shows light, not covered by a dark band.
TEST_F(UserSessionTest, AMaximizedWindowsShadowNeverCoversTheTaskbar) {
    RECT bar{};
    HWND notepad = nullptr;
    StartSorvelBesideMaximizedNotepad(&bar, &notepad);
    if (Stopped())
        return;
    auto check = [&](const char* stage) {
        WaitFor([&] { return ShownBrightness(bar) > 128; }, 2000);
        PumpMessagesFor(1000);  // the fade-in's 13 steps have shown whatever shows
        std::string shot = std::string("session-maximized-taskbar-") + stage + ".bmp";
        Screenshot(shot.c_str());
        EXPECT_GT(ShownBrightness(bar), 128) << stage;
    };
    check("maximized");
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    PumpMessagesFor(700);
    PostMessageA(main, WM_COMMAND, ID_EFFECTS, 0);
    check("effects-on-again");

    // Restored, it has its shadow again.
    ShowWindow(notepad, SW_RESTORE);
    ASSERT_TRUE(WaitFor([&] { return !IsZoomed(notepad); }, 3000));
    RECT r;
    GetWindowRect(notepad, &r);
    POINT beside{r.right + 4, (r.top + r.bottom) / 2};
    EXPECT_TRUE(WaitFor([&] { return IsDark(suite::test::XScreen::PixelAt(beside.x, beside.y)); }, 3000))
        << std::hex << suite::test::XScreen::PixelAt(beside.x, beside.y);
}

// Another program of the tests (SorvelPeer.exe): its windows, in the order of its
// arguments, with what they received in their titles. Ended with the test.
class PeerProgram {
public:
    explicit PeerProgram(const std::string& arguments)
        : program_(Widen(WindowsPath(FIXTURE_DIR "/SorvelPeer.exe")), std::wstring(), Widen(arguments)) {}
    // Ends the program at once, as the task list or a crash does: its windows get no
    // message, they are simply gone.
    void End() { program_.End(); }
    PeerProgram(const PeerProgram&) = delete;
    PeerProgram& operator=(const PeerProgram&) = delete;

    // The window made by the index-th window argument; waits for it.
    HWND Window(int index) {
        HWND found = nullptr;
        WaitFor([&] { return (found = Find(index)) != nullptr; }, 10000);
        return found;
    }
    static int Count(HWND window, const char* what) {
        char title[128] = "";
        GetWindowTextA(window, title, sizeof title);
        const char* at = strstr(title, what);
        return at ? atoi(at + strlen(what) + 1) : -1;
    }

private:
    HWND Find(int index) const {
        if (!program_.Started())
            return nullptr;
        for (HWND w = FindWindowExA(nullptr, nullptr, "SorvelPeer", nullptr); w;
             w = FindWindowExA(nullptr, w, "SorvelPeer", nullptr)) {
            DWORD processId = 0;
            GetWindowThreadProcessId(w, &processId);
            if (processId == program_.Id() && GetWindowLongPtrA(w, GWLP_USERDATA) == index)
                return w;
        }
        return nullptr;
    }
    suite::test::StartedProgram program_;
};

// A program whose own commands use the ids of the items that the hook library adds to
// window menus still gets them, posted as commands and as window-menu commands.
TEST_F(UserSessionTest, AProgramsOwnCommandsWithTheAddedItemsIdsReachIt) {
    StartSorvel();
    PeerProgram peer("200,150,400,300");
    HWND window = peer.Window(0);
    ASSERT_TRUE(window);
    for (UINT id = 0xEF10; id <= 0xEF80; id += 0x10)
        PostMessageA(window, WM_COMMAND, id, 0);
    PostMessageA(window, WM_SYSCOMMAND, 0xEF10, 0);
    EXPECT_TRUE(WaitFor([&] { return PeerProgram::Count(window, "commands") == 9; }, 5000))
        << PeerProgram::Count(window, "commands") << " of 9 commands arrived";
}

// A new shadow under the window of a program that does not answer for a while: Sorvel
// does not wait for that program, the new shadow shows while the program still sleeps.
TEST_F(UserSessionTest, RestackingNeverWaitsOnAProgramThatDoesNotAnswer) {
    StartSorvel();
    PeerProgram peer("--sleep 10000 300,200,400,300");
    HWND sleeper = peer.Window(0);
    ASSERT_TRUE(sleeper);
    char title[64] = "";
    auto sleeping = [&] { return GetWindowTextA(sleeper, title, sizeof title), strcmp(title, "sleeping") == 0; };
    ASSERT_TRUE(WaitFor(sleeping, 10000));
    RegisterPlainClasses({"SessionTarget"}, true);
    HWND target = CreateWindowExA(0, "SessionTarget", "target", WS_OVERLAPPEDWINDOW, 250, 150, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
    SetWindowPos(target, sleeper, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Beside the new window's left side, where the sleeping window does not reach.
    POINT left{250 - 4, 300};
    EXPECT_TRUE(WaitFor([&] { return IsDark(ScreenPixel(left.x, left.y)); }, 6000));
    Screenshot("session-restack-sleeper.bmp");
    EXPECT_TRUE(sleeping()) << "the shadow showed while the program slept";
    EXPECT_TRUE(IsDark(ScreenPixel(left.x, left.y))) << std::hex << ScreenPixel(left.x, left.y);
    DestroyWindow(target);
}

// A new shadow behind a window of another program that it does not touch: that window
// keeps its place in the window order (it is asked to move nowhere).
TEST_F(UserSessionTest, RestackingLeavesWindowsThatNeedNoMoveAlone) {
    StartSorvel();
    PeerProgram peer("750,550,300,200");
    HWND other = peer.Window(0);
    ASSERT_TRUE(other);
    PumpMessagesFor(1500);
    int raised = PeerProgram::Count(other, "raised");
    RegisterPlainClasses({"SessionTarget"}, true);
    HWND target = CreateWindowExA(0, "SessionTarget", "target", WS_OVERLAPPEDWINDOW, 60, 60, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
    SetWindowPos(target, other, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RECT r;
    GetWindowRect(target, &r);
    EXPECT_TRUE(WaitFor([&] { return IsDark(ScreenPixel(r.right + 4, (r.top + r.bottom) / 2)); }, 3000));
    PumpMessagesFor(1000);
    Screenshot("session-restack-leaves-others.bmp");
    EXPECT_EQ(PeerProgram::Count(other, "raised"), raised);
    DestroyWindow(target);
}

// Where a window's shadow shows on the screen: just outside each of its sides, at a
// quarter, half and three quarters of the side.
std::vector<POINT> BesideEachSide(const RECT& r) {
    std::vector<POINT> points;
    for (int part = 1; part <= 3; ++part) {
        int x = r.left + (r.right - r.left) * part / 4, y = r.top + (r.bottom - r.top) * part / 4;
        points.insert(points.end(), {{r.left - 4, y}, {r.right + 4, y}, {x, r.bottom + 4}, {x, r.top - 4}});
    }
    return points;
}

// The shadow lies all round the window, and nowhere near where the window was before
// (`was`, whose right and bottom bands lie clear of the window now).
bool ShadowFollows(HWND window, const RECT& was, std::string* why) {
    RECT r{};
    GetWindowRect(window, &r);
    for (POINT p : BesideEachSide(r)) {
        if (!IsDark(ScreenPixel(p.x, p.y))) {
            *why = "no shadow at " + std::to_string(p.x) + "," + std::to_string(p.y);
            return false;
        }
    }
    const POINT left[2] = {{was.right + 4, (was.top + was.bottom) / 2}, {(was.left + was.right) / 2, was.bottom + 4}};
    for (POINT p : left) {
        RECT grown = r;
        InflateRect(&grown, 40, 40);
        if (!PtInRect(&grown, p) && IsDark(ScreenPixel(p.x, p.y))) {
            *why = "shadow left behind at " + std::to_string(p.x) + "," + std::to_string(p.y);
            return false;
        }
    }
    return true;
}

// The user drags a Notepad about by its caption with the mouse, partly off the screen's
// left and top edges and back: its shadow lies all round it at each stop while the mouse
// is held and after it is let go, and none stays where it was; a change of size after
// the drag paints the shadow anew for the new size.
TEST_F(UserSessionTest, ADraggedWindowsShadowFollowsItAllRound) {
    StartSorvel();
    HWND notepad = StartNotepad(400, 300, 500, 350);
    ASSERT_TRUE(notepad);
    std::string why;
    RECT start{};
    GetWindowRect(notepad, &start);
    ASSERT_TRUE(WaitFor([&] { return ShadowFollows(notepad, start, &why); }, 5000)) << why;
    const POINT grab{start.left + 120, start.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    MouseTo(grab.x, grab.y);
    MouseButton(true);
    GUITHREADINFO moving{};
    moving.cbSize = sizeof moving;
    ASSERT_TRUE(WaitFor([&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(notepad, nullptr), &moving) && (moving.flags & GUI_INMOVESIZE);
    }, 3000)) << "the press on the caption starts no move";
    // Stops of the pointer: right and down, then far up and left (the window's left and top
    // sides and their bands off the screen), then back to the start.
    const POINT stops[] = {{grab.x + 150, grab.y + 90}, {grab.x - 180, grab.y - 60}, {60, 4}, {grab.x, grab.y}};
    POINT from = grab;
    int stop = 0;
    for (POINT to : stops) {
        RECT was{};
        GetWindowRect(notepad, &was);
        for (int step = 1; step <= 12; ++step)
            MouseTo(from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12);
        from = to;
        RECT there{};
        ASSERT_TRUE(WaitFor([&] {
            return GetWindowRect(notepad, &there) && there.left == start.left + to.x - grab.x &&
                   there.top == start.top + to.y - grab.y;
        }, 3000)) << "stop " << stop << ": the window is at " << there.left << "," << there.top;
        bool offScreen = there.left < 0 || there.top < 0;
        // Off the screen only the sides still on it are looked at.
        if (offScreen) {
            const POINT onScreen[2] = {{there.right + 4, (there.top + there.bottom) / 2},
                                       {(there.left + there.right) / 2, there.bottom + 4}};
            EXPECT_TRUE(WaitFor([&] {
                return std::all_of(onScreen, onScreen + 2, [](POINT p) { return IsDark(ScreenPixel(p.x, p.y)); });
            }, 3000)) << "stop " << stop << ": no shadow beside the right or bottom side";
        } else {
            EXPECT_TRUE(WaitFor([&] { return ShadowFollows(notepad, was, &why); }, 3000)) << "stop " << stop << ": "
                                                                                          << why;
        }
        Screenshot(("session-drag-stop-" + std::to_string(stop) + ".bmp").c_str());
        ++stop;
    }
    MouseButton(false);
    EXPECT_TRUE(WaitFor([&] { return ShadowFollows(notepad, start, &why); }, 3000)) << "after the drag: " << why;
    // A change of size, not a move: the bands are painted anew, wider and longer.
    SetWindowPos(notepad, nullptr, start.left - 100, start.top - 80, 640, 430, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitFor([&] { return ShadowFollows(notepad, start, &why); }, 3000)) << "after the resize: " << why;
    Screenshot("session-drag-resized.bmp");
}

// Two windows of another program, the second over the first: the first, activated by a
// click on its caption, comes to the front and its shadow falls on the second.
TEST_F(UserSessionTest, ARaisedWindowsShadowFallsOnTheWindowBelow) {
    StartSorvel();
    PeerProgram peer("150,150,400,300 300,250,400,300");
    HWND first = peer.Window(0), second = peer.Window(1);
    ASSERT_TRUE(first && second);
    RECT a, b;
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    PumpMessagesFor(1500);
    // Beside the first window's right and bottom sides, where the second window lies.
    const POINT onSecond[2] = {{a.right + 4, (b.top + a.bottom) / 2}, {(b.left + a.right) / 2, a.bottom + 4}};
    // The second window lies over the first at first, whichever of them the new desktop
    // activated last.
    SetForegroundWindow(second);
    WaitFor([&] {
        return GetForegroundWindow() == second &&
               std::all_of(onSecond, onSecond + 2, [](POINT p) { return IsWhite(ScreenPixel(p.x, p.y)); });
    }, 3000);
    for (POINT p : onSecond)
        ASSERT_TRUE(IsWhite(ScreenPixel(p.x, p.y)))
            << "the second window covers the first one's shadow at first: " << std::hex << ScreenPixel(p.x, p.y)
            << (GetForegroundWindow() == first ? ", the first is active" : "");
    MouseTo(a.left + 60, a.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
    MouseButton(true);
    MouseButton(false);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == first; }, 3000));
    WaitFor([&] { return std::all_of(onSecond, onSecond + 2, [](POINT p) { return IsDark(ScreenPixel(p.x, p.y)); }); },
            3000);
    Screenshot("session-raised-window-shadow.bmp");
    for (POINT p : onSecond)
        EXPECT_TRUE(IsDark(ScreenPixel(p.x, p.y))) << p.x << "," << p.y << ": " << std::hex << ScreenPixel(p.x, p.y);
}

// A window that a program keeps hidden gets no shadow windows; it gets them when shown.
TEST_F(UserSessionTest, AHiddenWindowGetsNoShadowWindowsUntilShown) {
    StartSorvel();
    int before = EdgeWindowCount();
    PeerProgram peer("100,100,400,300 600,100,300,200,hidden");
    HWND shown = peer.Window(0), hidden = peer.Window(1);
    ASSERT_TRUE(shown && hidden);
    WaitFor([&] { return EdgeWindowCount() >= before + 4; }, 3000);
    PumpMessagesFor(1000);
    EXPECT_EQ(EdgeWindowCount() - before, 4) << "only the shown window has edges";
    ShowWindow(hidden, SW_SHOWNA);
    EXPECT_TRUE(WaitFor([&] { return EdgeWindowCount() - before == 8; }, 3000)) << EdgeWindowCount() - before;
}

// A program that ends without closing its window (a crash, or ended from the task list)
// gives no word of it, and when its window was not the active one no other window is
// activated either: its shadow goes all the same, within a few seconds.
TEST_F(UserSessionTest, TheShadowOfAProgramThatEndsAbruptlyGoesWithIt) {
    StartSorvel();
    int before = EdgeWindowCount();
    PeerProgram peer("300,200,400,300");
    HWND window = peer.Window(0);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitFor([&] { return EdgeWindowCount() == before + 4; }, 5000));
    RECT r;
    GetWindowRect(window, &r);
    int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const POINT beside[4] = {{r.left - 4, midY}, {r.right + 4, midY}, {midX, r.bottom + 4}, {midX, r.top - 4}};
    auto anyDark = [&] {
        return std::any_of(beside, beside + 4, [](POINT p) { return IsDark(ScreenPixel(p.x, p.y)); });
    };
    ASSERT_TRUE(WaitFor(anyDark, 3000));
    // The user works in another window; the program then ends in the background.
    RegisterPlainClasses({"SessionTarget"}, true);
    HWND other = CreateWindowExA(0, "SessionTarget", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 800, 600, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }, 3000));
    PumpMessagesFor(500);
    peer.End();
    EXPECT_TRUE(WaitFor([&] { return EdgeWindowCount() == before + 4; }, 3000)) << "edges of the other window";
    WaitFor([&] { return !anyDark(); }, 2000);
    Screenshot("session-program-ended.bmp");
    for (POINT p : beside)
        EXPECT_FALSE(IsDark(ScreenPixel(p.x, p.y))) << "the shadow stays where the window was, at " << p.x << ","
                                                    << p.y;
    DestroyWindow(other);
}

// The windows that the shown buttons of the desktop's taskbar stand for. Wine's taskbar
// gives each button the window's handle as its id.
std::vector<HWND> TaskbarButtonWindows(HWND taskbar) {
    std::vector<HWND> windows;
    for (HWND button = GetWindow(taskbar, GW_CHILD); button; button = GetWindow(button, GW_HWNDNEXT)) {
        HWND window = reinterpret_cast<HWND>(GetWindowLongPtrA(button, GWLP_ID));
        if (IsWindowVisible(button) && window && IsWindow(window))
            windows.push_back(window);
    }
    return windows;
}

std::string ClassOf(HWND window) {
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    return className;
}

// The shadows of two Notepads put no button of their own on the taskbar: it shows the two
// Notepads' buttons and nothing for the edge windows, by the rules of both taskbars (Wine's
// leaves out owned windows, that of Windows tool windows too).
TEST_F(UserSessionTest, ShadowsPutNoButtonsOnTheTaskbar) {
    HWND first = StartNotepad(100, 100, 500, 350);
    HWND second = StartNotepad(400, 300, 500, 350);
    ASSERT_TRUE(first && second);
    StartSorvel();
    if (Stopped())
        return;
    HWND taskbar = nullptr;
    if (!WaitFor([&] { return (taskbar = ShownTaskbar()) != nullptr; }, 3000))
        GTEST_SKIP() << "no taskbar on this desktop";
    ASSERT_TRUE(WaitFor([] { return EdgeWindowCount() >= 8; }, 5000)) << EdgeWindowCount();
    DWORD sorvelProcess = 0;
    GetWindowThreadProcessId(main, &sorvelProcess);
    auto sorvelsButtons = [&] {
        int count = 0;
        for (HWND w : TaskbarButtonWindows(taskbar)) {
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            count += process == sorvelProcess;
        }
        return count;
    };
    auto notepadButtons = [&] {
        std::vector<HWND> shown = TaskbarButtonWindows(taskbar);
        return std::count(shown.begin(), shown.end(), first) + std::count(shown.begin(), shown.end(), second);
    };
    // The taskbar takes its buttons in a moment after the windows came.
    WaitFor([&] { return notepadButtons() == 2 && sorvelsButtons() > 0; }, 2000);
    RECT bar;
    GetWindowRect(taskbar, &bar);
    SaveScreenshot(bar, "session-taskbar-buttons.bmp");
    EXPECT_EQ(notepadButtons(), 2);
    EXPECT_EQ(sorvelsButtons(), 0) << "empty buttons on the taskbar";
    // By the rules of Windows' taskbar: a shown window gets a button unless it has an
    // owner or is a tool window (an app window always gets one).
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        LONG_PTR style = GetWindowLongPtrA(w, GWL_EXSTYLE);
        bool button = (style & WS_EX_APPWINDOW) || (!GetWindow(w, GW_OWNER) && !(style & WS_EX_TOOLWINDOW));
        if (process == sorvelProcess && IsWindowVisible(w)) {
            EXPECT_FALSE(button) << ClassOf(w) << " would have a button on Windows' taskbar";
        }
    }
}

// Distance of a colour from the caption gradient between two system colours.
int DistanceToGradient(COLORREF c, int from, int to) {
    COLORREF a = GetSysColor(from), b = GetSysColor(to);
    int best = 1 << 30;
    for (int step = 0; step <= 32; ++step) {
        int red = GetRValue(a) + (GetRValue(b) - GetRValue(a)) * step / 32;
        int green = GetGValue(a) + (GetGValue(b) - GetGValue(a)) * step / 32;
        int blue = GetBValue(a) + (GetBValue(b) - GetBValue(a)) * step / 32;
        int d = abs(red - GetRValue(c)) + abs(green - GetGValue(c)) + abs(blue - GetBValue(c));
        best = std::min(best, d);
    }
    return best;
}

// The sheet opens on the active look: the preview's caption is drawn active.
TEST_F(UserSessionTest, PreviewCaptionShowsTheActiveLookWhenTheSheetOpens) {
    StartSorvel();
    HWND sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    HWND preview = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (preview = VisibleWindowOfClass("VeVizuvAdiDoded")) != nullptr; }, 5000));
    RECT r;
    GetWindowRect(preview, &r);
    POINT caption{r.left + (r.right - r.left) / 3,
                  r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    auto active = [&] {
        COLORREF c = ScreenPixel(caption.x, caption.y);
        return DistanceToGradient(c, COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION) <
               DistanceToGradient(c, COLOR_INACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION);
    };
    WaitFor(active, 3000);
    Screenshot("session-preview-caption.bmp");
    EXPECT_TRUE(active()) << std::hex << ScreenPixel(caption.x, caption.y);
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace
