// The stand-in hook library across two processes: this test process plays Sorvel's main
// window, a child process (this program started with "--child <file>") makes windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "HookBinding.h"
#include "StartedProgram.h"
#include "State.h"
#include "TestSupport.h"

namespace {

// The test process loads the library, binds its functions and gives it a window and a set of
// registered message ids to report to. It then starts itself again as a child whose windows are
// created, moved and destroyed under the hook. Reports reach Record, which stores them in this
// form with the reported window taken from wParam. Once the child has ended, a test counts them by
// message and window. Two further tests call the library directly, without a child, for the menu
// animation setting and for window classes.
struct Posted {
    UINT message;
    HWND window;
    LPARAM lParam;
};

// The child: a captioned window that is moved, activated and destroyed, and a marked
// window that is moved and destroyed. Their handles go into the file first.
int RunChild(const char* file) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "HookChildClass";
    RegisterClassA(&windowClass);
    HWND plain = CreateWindowExA(0, "HookChildClass", "plain", WS_OVERLAPPEDWINDOW, 50, 50, 200, 150, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    HWND marked = CreateWindowExA(0, "HookChildClass", "marked", WS_OVERLAPPEDWINDOW, 80, 80, 200, 150, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    // The marker can be set only once the window exists, so its creation may still be reported.
    // The parent therefore checks just the moves and the destruction of this window.
    SetWindowLongPtrA(marked, GWLP_USERDATA, kOwnWindowMarker);
    {
        // The inner block closes the file, and so writes it out, before the windows are acted on.
        std::ofstream out(file);
        out << reinterpret_cast<UINT_PTR>(plain) << " " << reinterpret_cast<UINT_PTR>(marked) << "\n";
    }
    ShowWindow(plain, SW_SHOW);
    SetWindowPos(plain, nullptr, 120, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(marked, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(plain);
    // Windows may refuse to bring a background process to the front, so the activation is also
    // sent directly.
    SendMessageA(plain, WM_ACTIVATE, WA_ACTIVE, 0);
    DestroyWindow(marked);
    DestroyWindow(plain);
    return 0;
}

// Owns the loaded library and the window that receives its reports. Both are set up afresh for
// each test, because hooks and binding are state of the whole process.
class HookLibraryTest : public ::testing::Test {
protected:
    HMODULE library = nullptr;
    HWND main = nullptr;
    std::vector<Posted> posted;
    UINT ids[kHookMessageCount];

    // A static callback has no object, so it fetches the fixture from the window's user data. That
    // is still null while the window is being created, and those messages are passed over.
    // Registered messages start at 0xC000, which keeps ordinary window messages out of the list.
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<HookLibraryTest*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message >= 0xC000)
            self->posted.push_back({message, reinterpret_cast<HWND>(wParam), lParam});
        return DefWindowProcA(window, message, wParam, lParam);
    }

    void SetUp() override {
        library = LoadLibraryA(WindowsPath(SORVEL_OUT_DIR "/Sorvel.dll").c_str());
        ASSERT_TRUE(library);
        BindHookLibrary(library);
        RegisterToolMessages();
        // The ids exist only after RegisterToolMessages has run, so this copy has to follow it.
        memcpy(ids, g_state.hookMessages, sizeof ids);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Record;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "HookTestMain";
        RegisterClassA(&windowClass);
        main = CreateWindowExA(0, "HookTestMain", "main", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
        SetWindowLongPtrA(main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    void TearDown() override {
        // The hook is ended while the binding and the library are still there, since the call goes
        // through both. It also runs when a test never started the hook or has ended it already.
        HookEndHook();
        ClearHookBinding();
        DestroyWindow(main);
        // A class can't be unregistered while a window of it exists, so this follows
        // DestroyWindow. SetUp registers it anew for the next test.
        UnregisterClassA("HookTestMain", GetModuleHandleA(nullptr));
        if (library)
            FreeLibrary(library);
    }

    // Runs the child, then collects what arrived; answers the child's two windows.
    std::pair<HWND, HWND> RunChildAndCollect() {
        // Forgets earlier reports, so that an empty list afterwards really means that this child
        // caused none.
        posted.clear();
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::string file = "hook-child.txt";
        suite::test::StartedProgram child(self, std::wstring(), L"--child " + Widen(file));
        EXPECT_TRUE(child.Started());
        // Whatever the child's hooks posted is queued by the time it has ended.
        EXPECT_TRUE(suite::test::WaitPumpingFor([&] { return child.Ended(0); }, 20000));
        suite::test::PumpMessagesWithin(0);
        std::ifstream in(file);
        // Both stay 0 when the file can't be read, and the caller then sees null windows.
        UINT_PTR plain = 0, marked = 0;
        in >> plain >> marked;
        return {reinterpret_cast<HWND>(plain), reinterpret_cast<HWND>(marked)};
    }

    // Comparing the window as well leaves out reports about other windows on the desktop, which
    // the hook may see too.
    int Count(HookMessage message, HWND window) const {
        int count = 0;
        for (const Posted& p : posted)
            count += p.message == ids[message] && p.window == window;
        return count;
    }
};

TEST_F(HookLibraryTest, ReportsAnotherProcesssWindowsUntilDisabledOrEnded) {
    // 0 means that the hook was set. Starting and enabling are separate calls, and the test
    // switches the second one off on its own further down.
    ASSERT_EQ(HookStartHook(main, library, ids, kOwnWindowMarker), 0);
    HookEnableHook(1);
    auto [plain, marked] = RunChildAndCollect();
    ASSERT_TRUE(plain);
    // Creation and destruction happen once in a window's life and must be reported exactly once.
    // The others may come more often, as Windows itself also moves, shows and activates the
    // window.
    EXPECT_EQ(Count(MSG_CREATE_WND, plain), 1);
    EXPECT_GE(Count(MSG_POS_CHANGED, plain), 1);
    EXPECT_GE(Count(MSG_ACTIVATE, plain), 1);
    EXPECT_GE(Count(MSG_SHOW_WINDOW, plain), 1);
    EXPECT_EQ(Count(MSG_DESTROY_WND, plain), 1);
    EXPECT_EQ(Count(MSG_POS_CHANGED, marked), 0);
    EXPECT_EQ(Count(MSG_DESTROY_WND, marked), 0);
    bool moved = false;
    // lParam carries the position flags. A report without SWP_NOMOVE proves that the real move got
    // through, not just a change of visibility or order.
    for (const Posted& p : posted)
        moved |= p.message == ids[MSG_POS_CHANGED] && p.window == plain && !(p.lParam & SWP_NOMOVE);
    EXPECT_TRUE(moved);

    HookEnableHook(0);
    RunChildAndCollect();
    EXPECT_TRUE(posted.empty());

    // Reporting is switched on again first, so the silence that follows can be due to ending the
    // hook alone.
    HookEnableHook(1);
    HookEndHook();
    RunChildAndCollect();
    EXPECT_TRUE(posted.empty());
}

TEST_F(HookLibraryTest, MenuAnimationIsStoredOnlyWhenSwitchedOff) {
    BOOL original = FALSE;
    // The menu animation is a setting of the whole desktop, so the user's value is kept and put
    // back in the last line.
    SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &original, 0);
    // This action takes the value itself in the pointer argument, not an address, hence the casts.
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(TRUE)), 0);
    int saved = -1;
    HookMenuTransparent(1, 1, &saved, 1, 220);
    EXPECT_EQ(saved, 1);
    BOOL animation = TRUE;
    SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &animation, 0);
    EXPECT_FALSE(animation);
    // The animation is already off at the second call, so saved must keep its 7. Storing the
    // current state again would overwrite the remembered "on", and the animation could not be
    // restored later.
    saved = 7;
    HookMenuTransparent(1, 1, &saved, 1, 220);
    EXPECT_EQ(saved, 7);
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(original)), 0);
}

TEST_F(HookLibraryTest, ClassifiesMenusAndTheStartMenu) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    for (const char* name : {"DV2ControlHost", "MyMenuClass"}) {
        windowClass.lpszClassName = name;
        RegisterClassA(&windowClass);
    }
    HWND start = CreateWindowExA(0, "DV2ControlHost", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND custom = CreateWindowExA(0, "MyMenuClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(HookIsVisualStyleStartMenuWindow(start), 1);
    EXPECT_EQ(HookIsVisualStyleStartMenuWindow(custom), 0);
    EXPECT_EQ(HookIsMenuWindow(custom), 0);
    // The library takes an array of writable strings, so the name is a local array instead of a
    // literal.
    char name[] = "MyMenuClass";
    char* names[] = {name};
    HookSetIncludeMenuClassName(names, 1);
    // The same window changes from no menu to menu by its class name being listed. It still does
    // not count as an application menu.
    EXPECT_EQ(HookIsMenuWindow(custom), 1);
    EXPECT_EQ(g_hooks.isAppMenuWindow(custom), 0);
    HookSetIncludeMenuClassName(nullptr, 0);
    DestroyWindow(start);
    DestroyWindow(custom);
}

}  // namespace

int main(int argc, char** argv) {
    // This is the child's entrance, matching the command line built in RunChildAndCollect. It has
    // to return before the tests are run, or the child would run the suite itself and start
    // further children.
    if (argc == 3 && std::string(argv[1]) == "--child")
        return RunChild(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
