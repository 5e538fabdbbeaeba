// The hook library seen from a dock window: a second process minimizes and restores its
// window, and the reports that arrive (and the answers given) decide what happens there.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hook-library/ZTHookApi.h"

namespace {

constexpr int kHelperMinimized = 1;
constexpr int kHelperRestored = 2;
constexpr int kHelperRan = 0x10;

// A stand-in for the dock window: records the show commands reported for the helper's
// window and answers every report with `answer`.
struct DockStandIn {
    HWND window = nullptr;
    UINT minimizeMessage = RegisterWindowMessageW(ztlib::hook::kMinimizeMessageName);
    LRESULT answer = 0;
    std::vector<int> showCommands;

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<DockStandIn*>(GetPropW(window, L"DockStandIn"));
        if (self && message == self->minimizeMessage) {
            wchar_t className[64] = {};
            GetClassNameW(reinterpret_cast<HWND>(wParam), className, 64);
            if (std::wstring(className) == L"HookMinimizeHelper")
                self->showCommands.push_back(static_cast<int>(lParam));
            return self->answer;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    DockStandIn()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"HookTestDock";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(WS_EX_TOOLWINDOW, L"HookTestDock", L"dock", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
        SetPropW(window, L"DockStandIn", this);
    }
    ~DockStandIn()
    {
        RemovePropW(window, L"DockStandIn");
        DestroyWindow(window);
    }
};

std::wstring HelperPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"hook_minimize_helper.exe";
}

constexpr int kHelperNotStarted = -1;
constexpr int kHelperHung = -2;

// Starts the helper and runs it to its end while dispatching the reports it causes; answers
// its exit code, kHelperNotStarted or kHelperHung.
int RunHelperOnce(const wchar_t* arguments)
{
    std::wstring commandLine = L"\"" + HelperPath() + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return kHelperNotStarted;
    const DWORD deadline = GetTickCount() + 30000;
    bool hung = false;
    for (;;) {
        const DWORD wait = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 200, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0)
            break;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        if (GetTickCount() > deadline) {
            TerminateProcess(process.hProcess, 0xDEAD);
            hung = true;
            break;
        }
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return hung ? kHelperHung : static_cast<int>(exitCode);
}

// Runs the helper to its end; answers the bits of its exit code that tell what happened.
// Once in a long while under Wine a started program ends before its own code runs (its exit
// code then lacks kHelperRan): that start tells nothing about the hooks, and the helper is
// started again. A helper that never gets to run fails the test.
int RunHelper(const wchar_t* arguments = L"")
{
    constexpr int kAttempts = 3;
    int exitCode = kHelperNotStarted;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        exitCode = RunHelperOnce(arguments);
        if (exitCode == kHelperHung) {
            ADD_FAILURE() << "the helper did not end within 30 s";
            return kHelperHung;
        }
        if (exitCode != kHelperNotStarted && (exitCode & kHelperRan) != 0)
            return exitCode & ~kHelperRan;
        std::printf("The helper ended before its own code ran (exit code %#x); starting it again\n",
                    static_cast<unsigned>(exitCode));
    }
    ADD_FAILURE() << "the helper never ran; its last exit code was " << exitCode;
    return kHelperNotStarted;
}

bool Contains(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

class HookLibrary : public testing::Test {
protected:
    DockStandIn dock;
    void SetUp() override
    {
        ASSERT_NE(dock.window, nullptr);
        ASSERT_EQ(ZTSetHookMouse(dock.window), 1);
        ASSERT_EQ(ZTSetHookCBT(dock.window), 1);
        ASSERT_EQ(ZTSetHookKeyboard(dock.window), 1);
    }
    void TearDown() override
    {
        ZTRemoveHookKeyboard(dock.window);
        ZTRemoveHookCBT(dock.window);
        ZTRemoveHookMouse(dock.window);
        ZTSetMinimize(TRUE);
    }
};

TEST_F(HookLibrary, AnswerOneTakesTheMinimizeOver)
{
    dock.answer = 1;
    const int result = RunHelper();
    EXPECT_TRUE(Contains(dock.showCommands, SW_MINIMIZE));
    EXPECT_EQ(result & kHelperMinimized, 0) << "the system still minimized the window";
}

TEST_F(HookLibrary, AnswerZeroLetsTheSystemMinimizeAndReportsTheRestore)
{
    dock.answer = 0;
    const int result = RunHelper();
    EXPECT_EQ(result, kHelperMinimized | kHelperRestored);
    EXPECT_TRUE(Contains(dock.showCommands, SW_MINIMIZE));
    EXPECT_TRUE(Contains(dock.showCommands, SW_RESTORE));
}

TEST_F(HookLibrary, SwitchesStopAndRestartTheReports)
{
    struct Case {
        const char* name;
        void (*stop)();
        void (*restart)();
    };
    const Case cases[] = {
        {"disable", [] { ZTHookDisable(WH_CBT); }, [] { ZTHookEnable(WH_CBT); }},
        {"nested disable", [] { ZTHookDisable(WH_CBT); ZTHookDisable(WH_CBT); },
         [] { ZTHookEnable(WH_CBT); ZTHookEnable(WH_CBT); }},
        {"minimize off", [] { ZTSetMinimize(FALSE); }, [] { ZTSetMinimize(TRUE); }},
    };
    dock.answer = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.stop();
        dock.showCommands.clear();
        EXPECT_EQ(RunHelper() & kHelperMinimized, kHelperMinimized);
        EXPECT_TRUE(dock.showCommands.empty());
        c.restart();
        dock.showCommands.clear();
        EXPECT_EQ(RunHelper() & kHelperMinimized, 0);
        EXPECT_TRUE(Contains(dock.showCommands, SW_MINIMIZE));
    }
}

TEST_F(HookLibrary, EnableNeverCountsBelowZero)
{
    ZTHookEnable(WH_CBT);
    ZTHookEnable(WH_CBT);
    ZTHookDisable(WH_CBT);
    dock.answer = 1;
    EXPECT_EQ(RunHelper() & kHelperMinimized, kHelperMinimized) << "one disable after surplus enables must hold";
    ZTHookEnable(WH_CBT);
}

TEST_F(HookLibrary, RemovedHookReportsNothing)
{
    EXPECT_EQ(ZTRemoveHookCBT(dock.window), 1);
    dock.answer = 1;
    EXPECT_EQ(RunHelper() & kHelperMinimized, kHelperMinimized);
    EXPECT_TRUE(dock.showCommands.empty());
    EXPECT_EQ(ZTRemoveHookCBT(dock.window), 0) << "a second removal has nothing to remove";
}

TEST_F(HookLibrary, ANewDockGetsReportsAfterOneDiedInItsMenu)
{
    // A dock dies with its context menu open and minimizing switched off; the library stays
    // loaded (this process holds it), and with it the shared switches.
    ZTRemoveHookKeyboard(dock.window);
    ZTRemoveHookCBT(dock.window);
    ZTRemoveHookMouse(dock.window);
    RunHelper(L"die-in-menu");

    // The next dock installs its hooks and is told about minimizes again.
    ASSERT_EQ(ZTSetHookMouse(dock.window), 1);
    ASSERT_EQ(ZTSetHookCBT(dock.window), 1);
    ASSERT_EQ(ZTSetHookKeyboard(dock.window), 1);
    dock.answer = 1;
    dock.showCommands.clear();
    EXPECT_EQ(RunHelper() & kHelperMinimized, 0) << "the dock took the minimize";
    EXPECT_TRUE(Contains(dock.showCommands, SW_MINIMIZE));
}

}  // namespace
