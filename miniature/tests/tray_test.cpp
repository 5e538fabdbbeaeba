// Vistrel.exe's tray icon and menu in a Wine virtual desktop, as the user meets them: the
// menu closes on a real Esc key press, and the icon comes back when the notification area
// is created again (an Explorer restart).
#include "KeyInput.h"
#include "TempAppData.h"
#include "VistrelProgram.h"

#include <shellapi.h>

#include <gtest/gtest.h>

namespace
{

const char kSettings[] = "nqhotkey=65:6\n";
const UINT kTrayIconId = 129;

// The visible popup menu window of a process, if one is open.
HWND OpenMenuOf(DWORD processId)
{
    HWND menu = nullptr;
    while ((menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) != nullptr)
    {
        DWORD owner = 0;
        GetWindowThreadProcessId(menu, &owner);
        if (owner == processId && IsWindowVisible(menu))
            return menu;
    }
    return nullptr;
}

// Whether the notification area holds the program's icon (it can only change icons it holds).
bool HasTrayIcon(HWND main)
{
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = main;
    data.uID = kTrayIconId;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

} // namespace

TEST(Tray, EscClosesTheTrayMenu)
{
    TempAppData appData;
    WriteFileBytes(appData.ConfigPath(), kSettings);
    Program program;
    ASSERT_TRUE(WaitFor([&] { return program.MainWindow() != nullptr; }, 10000));
    SetCursorPos(600, 500);
    ASSERT_TRUE(WaitForSettledForeground()) << "the program never settled after its start";
    PostMessageW(program.MainWindow(), kTrayNotify, kTrayIconId, WM_RBUTTONDOWN);
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(program.ProcessId()) != nullptr; }));
    ASSERT_TRUE(PutKeyboardFocusOnForeground()) << "the menu's window never got the keyboard";
    ASSERT_TRUE(PressKeyOnDisplay(L"Escape"));
    EXPECT_TRUE(WaitFor([&] { return OpenMenuOf(program.ProcessId()) == nullptr; }, 3000));
    // The menu works with the keyboard as well: Up from the bottom picks "Quit Vistrel".
    ASSERT_TRUE(WaitForSettledForeground()) << "the desktop never settled after the menu";
    PostMessageW(program.MainWindow(), kTrayNotify, kTrayIconId, WM_RBUTTONDOWN);
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(program.ProcessId()) != nullptr; }));
    ASSERT_TRUE(PutKeyboardFocusOnForeground()) << "the menu's window never got the keyboard";
    ASSERT_TRUE(PressKeyOnDisplay(L"Up"));
    ASSERT_TRUE(PressKeyOnDisplay(L"Return"));
    EXPECT_TRUE(program.HasEnded(10000));
}

TEST(Tray, TheIconComesBackWhenTheNotificationAreaIsCreatedAgain)
{
    TempAppData appData;
    WriteFileBytes(appData.ConfigPath(), kSettings);
    Program program;
    ASSERT_TRUE(WaitFor([&] { return program.MainWindow() != nullptr; }, 10000));
    HWND main = program.MainWindow();
    ASSERT_TRUE(WaitFor([&] { return HasTrayIcon(main); }));

    // A new notification area knows no icons until their programs add them again.
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = main;
    data.uID = kTrayIconId;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_FALSE(HasTrayIcon(main));
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(WaitFor([&] { return HasTrayIcon(main); }));
}
