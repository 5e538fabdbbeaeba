// Windows and processes on the virtual display: a program's main window, full-screen
// windows, the taskbar hidden through an injected finder, and the foreground call.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "foundation/Taskbar.h"
#include "foundation/WindowUtils.h"

namespace {

HWND CreateTestWindow(DWORD style, int x, int y, int width, int height)
{
    return CreateWindowExW(0, L"STATIC", L"Foundation test window", style, x, y, width, height,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Runs the helper program with a titled window until the scope ends.
class HelperWindowProgram {
public:
    explicit HelperWindowProgram(const std::wstring& title)
    {
        path = BesideTestProgram(L"foundation_test_helper.exe");
        std::wstring commandLine = L"\"" + path + L"\" window \"" + title + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                           nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            WaitForInputIdle(process.hProcess, 10000);
        }
    }
    ~HelperWindowProgram()
    {
        if (process.hProcess != nullptr) {
            TerminateProcess(process.hProcess, 0);
            WaitForSingleObject(process.hProcess, 5000);
            CloseHandle(process.hProcess);
        }
    }

    std::wstring path;
    PROCESS_INFORMATION process = {};
};

HWND testTaskbar = nullptr;
HWND FindTestTaskbar()
{
    return testTaskbar;
}

} // namespace

TEST(ProgramWindows, FindExeMainWindowOfARunningProgram)
{
    const std::wstring title = L"Foundation helper " + std::to_wstring(GetCurrentProcessId());
    HelperWindowProgram helper(title);
    ASSERT_NE(helper.process.hProcess, nullptr);

    HWND found = nullptr;
    for (int i = 0; i < 100 && found == nullptr; ++i) {
        found = FindExeMainWindow(helper.path.c_str());
        if (found == nullptr)
            Sleep(50);
    }
    ASSERT_NE(found, nullptr);
    wchar_t text[128] = {};
    GetWindowTextW(found, text, 128);
    EXPECT_EQ(std::wstring(text), title);
    EXPECT_EQ(FindProcessMainWindow(helper.process.dwProcessId), found);

    wchar_t modulePath[MAX_PATH] = {};
    const int length = GetWindowModulePath(found, modulePath, MAX_PATH);
    EXPECT_EQ(length, static_cast<int>(wcslen(modulePath)));
    EXPECT_EQ(_wcsicmp(modulePath, helper.path.c_str()), 0) << modulePath;

    // A short buffer is still terminated.
    wchar_t shortBuffer[5];
    EXPECT_EQ(GetWindowModulePath(found, shortBuffer, 5), 4);

    EXPECT_EQ(FindExeMainWindow(L"C:\\no\\such\\program.exe"), nullptr);
}

TEST(ProgramWindows, MainWindowSkipsHiddenAndUntitledWindows)
{
    HWND hidden = CreateTestWindow(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    HWND untitled = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                    10, 200, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FindProcessMainWindow(GetCurrentProcessId()), nullptr);
    HWND shown = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
    EXPECT_EQ(FindProcessMainWindow(GetCurrentProcessId()), shown);
    EXPECT_EQ(ForceForegroundWindow(shown), 1);
    EXPECT_TRUE(RefreshWindowFrame(shown));
    DestroyWindow(shown);
    DestroyWindow(untitled);
    DestroyWindow(hidden);
}

TEST(ProgramWindows, FullScreenWindows)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HWND fullScreen = CreateTestWindow(WS_POPUP | WS_VISIBLE, 0, 0, width, height);
    HWND smaller = CreateTestWindow(WS_POPUP | WS_VISIBLE, 0, 0, width - 10, height);
    HWND hidden = CreateTestWindow(WS_POPUP, 0, 0, width, height);
    // With caption and sizing frame the client area must cover the screen.
    HWND framed = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height);

    EXPECT_TRUE(IsFullScreenWindow(fullScreen));
    EXPECT_FALSE(IsFullScreenWindow(smaller));
    EXPECT_FALSE(IsFullScreenWindow(hidden));
    EXPECT_FALSE(IsFullScreenWindow(framed));

    DestroyWindow(framed);
    DestroyWindow(hidden);
    DestroyWindow(smaller);
    DestroyWindow(fullScreen);
}

TEST(Taskbar, HideTwiceThenShow)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    RECT originalWorkArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &originalWorkArea, 0);
    // A stand-in taskbar along the bottom, with the work area above it.
    testTaskbar = CreateTestWindow(WS_POPUP | WS_VISIBLE, 0, height - 40, width, 40);
    RECT above = {0, 0, width, height - 40};
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &above, 0);
    TaskbarFinder previous = SetTaskbarFinder(&FindTestTaskbar);

    EXPECT_NE(ShowTaskbar(false), 0);
    EXPECT_FALSE(IsWindowVisible(testTaskbar));
    RECT workArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    EXPECT_EQ(workArea.bottom, height);

    EXPECT_EQ(ShowTaskbar(false), 0); // already hidden: nothing done

    ShowTaskbar(true);
    EXPECT_TRUE(IsWindowVisible(testTaskbar));
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    EXPECT_EQ(workArea.bottom, height - 40);
    EXPECT_EQ(ShowTaskbar(true), 0); // already shown

    SetTaskbarFinder(previous);
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &originalWorkArea, 0);
    DestroyWindow(testTaskbar);
    testTaskbar = nullptr;
}

TEST(Taskbar, NoTaskbarDoesNothing)
{
    TaskbarFinder previous = SetTaskbarFinder(&FindTestTaskbar);
    testTaskbar = nullptr;
    EXPECT_EQ(ShowTaskbar(false), 0);
    EXPECT_EQ(ShowTaskbar(true), 0);
    SetTaskbarFinder(previous);
}
