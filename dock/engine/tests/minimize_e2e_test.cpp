// End to end: the dock program started from a copy of the assembled program folder, with
// minimize to dock and the minimize effect on, takes a window program's minimize through
// the real hook library, gives the window back on the program's own restore, and gives back
// a window still in the dock when the session ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ProcessWindow.h"
#include "TestFiles.h"
#include "foundation/ZTDockOptions.h"
#include "hook-library/ZTHookApi.h"

namespace tolvane::test {
namespace {

constexpr UINT kMinimizeProgram = WM_APP + 1;
constexpr UINT kRestoreProgram = WM_APP + 2;

template <typename Condition>
bool WaitFor(Condition condition, int milliseconds = 15000)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (condition())
            return true;
        Sleep(10);
    }
    return condition();
}

class Program {
public:
    Program(const std::wstring& path, const std::wstring& folder)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring command = L"\"" + path + L"\"";
        started = CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.empty() ? nullptr : folder.c_str(), &startup, &process) != FALSE;
    }
    ~Program()
    {
        if (!started)
            return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process.hProcess, 0);
            WaitForSingleObject(process.hProcess, 5000);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND Window(const wchar_t* className)
    {
        HWND window = nullptr;
        WaitFor([&] { return (window = FindProcessWindow(process.dwProcessId, className)) != nullptr; });
        return window;
    }
    bool Ended(int milliseconds) { return WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0; }

    bool started = false;
    PROCESS_INFORMATION process{};
};

// Copies a folder with everything in it.
bool CopyTree(const std::wstring& from, const std::wstring& to)
{
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool copied = true;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring source = from + L"\\" + name;
        const std::wstring target = to + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            copied = CopyTree(source, target) && copied;
        else
            copied = CopyFileW(source.c_str(), target.c_str(), FALSE) && copied;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return copied;
}

bool InTheDock(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.left == -32000 && rect.top == -32000 && (GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE);
}

bool GivenBack(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return !(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE) && rect.left > -1000 && rect.top > -1000 &&
           IsWindowVisible(window);
}

TEST(MinimizeEndToEnd, WindowsGoIntoTheDockAndComeBack)
{
    // The program folder, copied, with minimize to dock and the effect on.
    TempFolder folder;
    std::wstring source = Backslashed(DOCK_FOLDER);
    source.pop_back(); // the trailing separator
    const std::wstring copy = Backslashed(folder / L"Tolvane");
    ASSERT_TRUE(CopyTree(source, copy));
    {
        ZTDockOptions options;
        options.appFolder = CString((folder / L"Tolvane/").c_str());
        ASSERT_TRUE(options.Load());
        options.minimizeToDock = true;
        options.useMinMaxEffect = true;
        options.newApplications = false; // no new-application icon may grow in meanwhile
        options.saveOnExit = false;
        options.saveItems = false;
        ASSERT_TRUE(options.Save());
    }
    const UINT query = RegisterWindowMessageW(ztlib::hook::kQueryMessageName);
    Program dockProgram(copy + L"\\Tolvane.exe", copy);
    ASSERT_TRUE(dockProgram.started);
    HWND dock = dockProgram.Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr) << "the dock window appears";
    const auto state = [&] {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(dock, query, ztlib::hook::kQueryGuard, ztlib::hook::kQueryDockState, SMTO_NORMAL, 2000,
                            &answer);
        return static_cast<DWORD>(answer);
    };
    ASSERT_TRUE(WaitFor([&] { return state() == 0; })) << "the dock has slid in";

    Program first(Backslashed(WINPROG_PATH), L"");
    Program second(Backslashed(WINPROG_PATH), L"");
    HWND firstWindow = first.Window(L"TolvaneTestWindowProgram");
    HWND secondWindow = second.Window(L"TolvaneTestWindowProgram");
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);

    // The program minimizes its window: the dock takes it.
    PostMessageW(firstWindow, kMinimizeProgram, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return InTheDock(firstWindow); })) << "at (-32000, -32000) with WS_MINIMIZE";
    ASSERT_TRUE(WaitFor([&] { return state() == 0; })) << "the item has grown in";

    // The program restores its window itself: the item slides out and the window comes back.
    PostMessageW(firstWindow, kRestoreProgram, 0, 0);
    bool slideSeen = false;
    const bool settled = WaitFor([&] {
        const DWORD now = state();
        slideSeen = slideSeen || (now & 4) != 0;
        return slideSeen && (now & (4 | 8)) == 0 && GivenBack(firstWindow);
    });
    EXPECT_TRUE(slideSeen) << "the item slid out";
    EXPECT_TRUE(settled) << "the window is back and the slide has ended";

    // A window still in the dock when the session ends comes back before the dock exits.
    PostMessageW(secondWindow, kMinimizeProgram, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return InTheDock(secondWindow); }));
    ASSERT_TRUE(WaitFor([&] { return state() == 0; }));
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer);
    EXPECT_EQ(answer, 1u);
    EXPECT_TRUE(WaitFor([&] { return GivenBack(secondWindow); }));
    EXPECT_TRUE(dockProgram.Ended(10000)) << "the dock exits";
}

} // namespace
} // namespace tolvane::test
