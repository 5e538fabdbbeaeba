// End to end, the keyboard: the dock program from a copy of the program folder as shipped,
// Notepad beside it, and real key presses and pointer moves on the X display (xdotool, as a
// user's keyboard and mouse). Text typed into Notepad after the pointer passed over the dock
// must reach Notepad, whether the dock may take the focus while hovered or never may.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "DockProgramRun.h"
#include "XInput.h"

namespace tolvane::test {
namespace {

std::wstring TextOf(HWND edit)
{
    wchar_t text[256] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 2000, &copied);
    return text;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}

// The visible top-level windows, for a failure message: what else could hold the keyboard.
BOOL CALLBACK ListWindow(HWND window, LPARAM data)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    RECT rect{};
    GetWindowRect(window, &rect);
    *reinterpret_cast<std::string*>(data) += Narrow(name) + " (process " + std::to_string(process) + ", " +
                                             std::to_string(rect.left) + "," + std::to_string(rect.top) + ")\n";
    return TRUE;
}

std::string VisibleWindows()
{
    std::string list;
    EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&list));
    wchar_t name[64] = {};
    GetClassNameW(GetForegroundWindow(), name, 64);
    list += "foreground: " + Narrow(name) + "; keys down:";
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN, VK_LBUTTON})
        if (GetAsyncKeyState(key) & 0x8000)
            list.append(" ").append(std::to_string(key));
    if (GetKeyState(VK_CAPITAL) & 1)
        list += " capslock";
    return list;
}

POINT Middle(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class Keyboard : public ::testing::TestWithParam<bool> {};

TEST_P(Keyboard, TextTypedAfterAHoverOverTheDockReachesNotepad)
{
    if (!HasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    const bool neverTakeFocus = GetParam();
    TempFolder folder;
    const std::wstring copy = CopyProgramFolder(folder, [&](ZTDockOptions& options) {
        options.neverTakeFocus = neverTakeFocus;
        options.newApplications = false;
        options.saveOnExit = false;
        options.saveOnChange = false;
    });
    ASSERT_FALSE(copy.empty());
    StartedProgram dockProgram(copy + L"\\Tolvane.exe", copy);
    HWND dock = dockProgram.Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitFor([&] { return DockState(dock) == 0; })) << "the dock has slid in";

    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    StartedProgram notepad(std::wstring(windows) + L"\\notepad.exe", L"");
    HWND main = notepad.Window(L"Notepad");
    ASSERT_NE(main, nullptr);
    HWND edit = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (edit = FindWindowExW(main, nullptr, L"Edit", nullptr)) != nullptr; }));

    // The user clicks into Notepad and types.
    ASSERT_TRUE(MovePointer(Middle(edit)));
    ASSERT_TRUE(Xdotool(L"click 1"));
    // With no window manager nobody hands the X keyboard focus to the window clicked, and a
    // virtual desktop that closed before can have left it on no window at all: give it to
    // Notepad, as a window manager does on the click.
    ASSERT_TRUE(Xdotool(L"search --onlyvisible --classname notepad.exe windowfocus"));
    ASSERT_TRUE(Xdotool(L"type abc"));
    ASSERT_TRUE(WaitFor([&] { return TextOf(edit) == L"abc"; }, 5000))
        << "Notepad holds " << Narrow(TextOf(edit)) << "; visible windows:\n" << VisibleWindows();

    // Passes the pointer over the dock, long enough for it to magnify and show a caption,
    // and back over Notepad.
    RECT dockRect{};
    GetWindowRect(dock, &dockRect);
    auto captionShows = [&] {
        HWND caption = dockProgram.Window(L"ZTDockTextClass", 0);
        return caption && IsWindowVisible(caption);
    };
    ASSERT_TRUE(MovePointer(POINT{(dockRect.left + dockRect.right) / 2 - 20, dockRect.bottom - 20}));
    Sleep(300);
    ASSERT_TRUE(MovePointer(POINT{(dockRect.left + dockRect.right) / 2, dockRect.bottom - 20}));
    EXPECT_TRUE(WaitFor(captionShows, 5000)) << "the hover shows a caption";
    ASSERT_TRUE(MovePointer(Middle(edit)));
    EXPECT_TRUE(WaitFor([&] { return !captionShows(); }, 5000)) << "the caption goes with the pointer";

    // And types on, without clicking: the keys reach Notepad.
    ASSERT_TRUE(Xdotool(L"type def"));
    EXPECT_TRUE(WaitFor([&] { return TextOf(edit) == L"abcdef"; }, 5000)) << "Notepad holds " << Narrow(TextOf(edit));
    EXPECT_EQ(GetForegroundWindow(), main);
}

INSTANTIATE_TEST_SUITE_P(NeverTakeFocus, Keyboard, ::testing::Values(false, true));

} // namespace
} // namespace tolvane::test
