// Which windows the hook library reaches: the bitness rule as a table, the real lookup on
// a real Notepad, and the rebuild after the effects are switched off and on with the real
// hook library, where a window of a process that the hook cannot reach gets no shadow.
#include <gtest/gtest.h>

#include <cstring>

#include "GdiplusFlat.h"
#include "HookBinding.h"
#include "HookReach.h"
#include "MainWindow.h"
#include "Seams.h"
#include "ShadowEvents.h"
#include "ShadowRecords.h"
#include "State.h"
#include "TestSupport.h"

namespace {

TEST(HookReachTest, OnlyProcessesOfTheOwnBitnessAreReached) {
    struct Case {
        const char* name;
        ProcessBitness own, target;
        bool reached;
    } cases[] = {
        {"32-bit Sorvel, 32-bit program", BITNESS_32, BITNESS_32, true},
        {"32-bit Sorvel on 64-bit Windows, 64-bit program", BITNESS_32, BITNESS_64, false},
        {"64-bit Sorvel, 64-bit program", BITNESS_64, BITNESS_64, true},
        {"64-bit Sorvel, 32-bit program", BITNESS_64, BITNESS_32, false},
        {"a process that cannot be asked", BITNESS_32, BITNESS_UNKNOWN, false},
        {"64-bit Sorvel, a process that cannot be asked", BITNESS_64, BITNESS_UNKNOWN, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HookReachesProcess(c.own, c.target), c.reached) << c.name;
    // A process under the 32-bit layer of 64-bit Windows is 32-bit; on 32-bit Windows every one is.
    EXPECT_EQ(BitnessOf(true, true), BITNESS_32);
    EXPECT_EQ(BitnessOf(false, true), BITNESS_64);
    EXPECT_EQ(BitnessOf(false, false), BITNESS_32);
}

BOOL CALLBACK FindNotepad(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    if (processId == search->first && strcmp(className, "Notepad") == 0) {
        search->second = window;
        return FALSE;
    }
    return TRUE;
}

// The Notepad that Wine starts by name has this build's bitness: the hook reaches it.
TEST(HookReachTest, ARealNotepadOfTheOwnBitnessIsReached) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION notepad{};
    char command[] = "notepad.exe";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &notepad));
    std::pair<DWORD, HWND> search{notepad.dwProcessId, nullptr};
    EXPECT_TRUE(WaitFor([&] { return EnumWindows(FindNotepad, reinterpret_cast<LPARAM>(&search)), search.second; },
                        15000));
    if (search.second) {
        EXPECT_EQ(WindowProcessBitness(search.second), OwnBitness());
        EXPECT_EQ(OwnBitness(), sizeof(void*) == 8 ? BITNESS_64 : BITNESS_32);
        EXPECT_TRUE(HookReachesWindow(search.second));
    }
    TerminateProcess(notepad.hProcess, 0);
    WaitForSingleObject(notepad.hProcess, 5000);
    CloseHandle(notepad.hProcess);
    CloseHandle(notepad.hThread);
}

HWND g_otherBitness = nullptr;
ProcessBitness TestBitness(HWND window) {
    if (window == g_otherBitness)
        return OwnBitness() == BITNESS_64 ? BITNESS_32 : BITNESS_64;
    return WindowProcessBitness(window);
}

// Switching the effects off and on has the real library list every window; the window
// whose process the rule rejects gets no shadow, the other one does.
TEST(HookReachTest, RebuildAfterToggleSkipsWindowsTheHookCannotReach) {
    ASSERT_TRUE(StartGdiplus());
    ResetProgramState();
    UseShippedLooks();
    RegisterPlainClasses({"ReachTarget"}, true);
    StartShadowWindows();
    HMODULE library = LoadLibraryA(WindowsPath(SORVEL_OUT_DIR "/Sorvel.dll").c_str());
    ASSERT_TRUE(library);
    BindHookLibrary(library);
    ASSERT_EQ(HookStartHook(g_state.mainWindow, library, g_state.hookMessages, kOwnWindowMarker), 0);
    HWND reached = CreateWindowExA(0, "ReachTarget", "reached", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                   nullptr, nullptr, nullptr, nullptr);
    HWND unreached = CreateWindowExA(0, "ReachTarget", "unreached", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 300,
                                     200, nullptr, nullptr, nullptr, nullptr);
    g_otherBitness = unreached;
    WindowBitness = TestBitness;
    EnableEffects(1);
    PumpMessagesFor(300);
    EnableEffects(0);
    EnableEffects(1);
    EXPECT_TRUE(WaitFor([&] { return FindShadow(reached) >= 0; }, 5000));
    PumpMessagesFor(300);
    EXPECT_EQ(FindShadow(unreached), -1);
    EnableEffects(0);
    HookEndHook();
    ClearHookBinding();
    WindowBitness = WindowProcessBitness;
    DestroyWindow(reached);
    DestroyWindow(unreached);
    DestroyWindow(g_state.mainWindow);
    FreeLibrary(library);
}

}  // namespace
