// Window and monitor functions against windows of this process and of the window fixture
// program: shell kinds, executable names, the full-screen test and the monitor list.
#include "FixtureProcess.h"
#include "WaitFor.h"
#include "WindowUtils.h"

#include <gtest/gtest.h>

namespace
{

// A top-level window of this process with its own class.
class OwnWindow
{
public:
    // Registers the class before creating the window, since creation looks the class up by name.
    // CreateWindowExW wants a size, so the rectangle's edges are subtracted: the default {10, 10,
    // 200, 200} gives a 190 by 190 window. If creation fails the handle stays null, which is why
    // tests can assert on Handle().
    OwnWindow(const wchar_t* className, const wchar_t* title, RECT rect = {10, 10, 200, 200}, DWORD style = WS_POPUP)
        : m_className(className)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(0, className, title, style, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    // The window has to go first, because a class cannot be unregistered while a window of it
    // exists. Freeing the name lets the next OwnWindow register it again, as the two TMainForm
    // cases do.
    ~OwnWindow()
    {
        DestroyWindow(m_window);
        UnregisterClassW(m_className.c_str(), GetModuleHandleW(nullptr));
    }
    // A copy would destroy the same window and unregister the same class a second time.
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;
    HWND Handle() const { return m_window; }

private:
    HWND m_window = nullptr;
    std::wstring m_className;
};

std::wstring ToLowerAscii(std::wstring text)
{
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(towlower(ch));
    return text;
}

// Takes the first entry of the monitor list, so the list must not be empty; the Monitors test
// checks that this entry lies at the origin.
RECT ScreenRect()
{
    return GetMonitorRects().front().monitor;
}

} // namespace

TEST(ShellKind, ClassifiesByExactClassAndTitle)
{
    // Neighbouring rows pin down the matching: TMainForm with "SharpDesk" is a desktop, but with
    // "Sharpdesk" an ordinary window, so one letter's case decides.
    const struct
    {
        const wchar_t* className;
        const wchar_t* title;
        int kind;
    } cases[] = {
        {L"Shell_TrayWnd", L"", kShellBar},
        {L"BBSlit", L"", kShellBar},
        {L"Progman", L"Program Manager", kShellProgramManager},
        {L"DesktopBackgroundClass", L"", kShellOtherDesktop},
        {L"TMainForm", L"SharpDesk", kShellOtherDesktop},
        {L"TMainForm", L"Sharpdesk", kShellOrdinary},
        {L"TForm1", L"Talisman", kShellOtherDesktop},
        {L"AnyZone", L"ZoneWindow", kShellZoneWindow},
        {L"VistrelTestApp", L"An application", kShellOrdinary},
    };
    for (const auto& c : cases)
    {
        OwnWindow window(c.className, c.title);
        ASSERT_TRUE(window.Handle()) << c.className;
        std::wstring className, title;
        EXPECT_EQ(ShellKind(window.Handle(), &className, &title), c.kind) << c.className << L"/" << c.title;
        EXPECT_EQ(className, c.className);
        EXPECT_EQ(title, c.title);
    }
    {
        // Registered only after "Progman" is gone: class names match without regard to case.
        OwnWindow lower(L"progman", L"");
        std::wstring className;
        EXPECT_EQ(ShellKind(lower.Handle(), &className), kShellOrdinary);
        EXPECT_EQ(className, L"progman");
    }

    // A title of 1500 characters comes back cut to 999, neither whole nor empty. The null class
    // pointer shows that a caller may ask for the title alone.
    const std::wstring longTitle(1500, L't');
    OwnWindow titled(L"VistrelLongTitle", longTitle.c_str());
    std::wstring title;
    ShellKind(titled.Handle(), nullptr, &title);
    EXPECT_EQ(title.size(), 999u);
}

TEST(ExeName, NamesTheOwningProgramAndNothingOnceClosed)
{
    FixtureProcess::Window spec;
    spec.exeName = L"other-program.exe";
    FixtureProcess other(spec);
    ASSERT_TRUE(other.Handle());
    EXPECT_EQ(ToLowerAscii(GetWindowExeName(other.Handle())), L"other-program.exe");
    // Kept in a local so that the lookup after Close uses the old handle value, whatever the
    // fixture object then holds.
    const HWND closed = other.Handle();
    other.Close();
    EXPECT_EQ(GetWindowExeName(closed), L"");
    EXPECT_EQ(GetProcessExeName(0xFFFFFFF0u), L"");

    OwnWindow own(L"VistrelOwnExe", L"own");
    // Tied to the name of the test executable, so renaming that program means changing this
    // string.
    EXPECT_EQ(ToLowerAscii(GetWindowExeName(own.Handle())), L"vistrel_window_tests.exe");
}

TEST(FullScreen, OnlyOtherProgramsOrdinaryWindowsCount)
{
    const RECT screen = ScreenRect();
    // The first two rows differ only in the rectangle, and the last two cover the screen but have
    // desktop classes, so each false result has a single cause.
    const struct
    {
        const wchar_t* className;
        RECT rect;
        bool fullScreen;
    } cases[] = {
        {L"VistrelFixtureWindow", screen, true},
        {L"VistrelFixtureWindow", {100, 100, 400, 300}, false},
        {L"Progman", screen, false},
        {L"WorkerW", screen, false},
    };
    for (const auto& c : cases)
    {
        FixtureProcess::Window spec;
        spec.className = c.className;
        spec.rect = c.rect;
        spec.style = L"popup";
        spec.front = true;
        FixtureProcess other(spec);
        ASSERT_TRUE(other.Handle());
        const HWND window = other.Handle();
        // The foreground changes asynchronously, so the test waits up to five seconds. The
        // assertion after it stops the test if another window is still in front, since the
        // full-screen answer would then concern that window.
        suite::test::WaitPumpingFor([window] { return GetForegroundWindow() == window; }, 5000);
        ASSERT_EQ(GetForegroundWindow(), window) << c.className;
        EXPECT_EQ(IsFullScreenForeground(), c.fullScreen) << c.className;
    }

    // Covers the same rectangle as the first case, but belongs to this process, which must make
    // the answer false. WS_VISIBLE is added because the default style creates a hidden window.
    OwnWindow own(L"VistrelOwnCover", L"own", screen, WS_POPUP | WS_VISIBLE);
    SetForegroundWindow(own.Handle());
    const HWND window = own.Handle();
    suite::test::WaitPumpingFor([window] { return GetForegroundWindow() == window; }, 5000);
    ASSERT_EQ(GetForegroundWindow(), window);
    EXPECT_FALSE(IsFullScreenForeground());
}

TEST(Monitors, PrimaryFirstAndAFallback)
{
    const std::vector<MonitorRect> monitors = GetMonitorRects();
    ASSERT_FALSE(monitors.empty());
    // The primary monitor is the one at the origin.
    EXPECT_EQ(monitors[0].monitor.left, 0);
    EXPECT_EQ(monitors[0].monitor.top, 0);
    // The centre comes from the work area, not the whole monitor: a work area from 60 to 1920
    // gives 990, where the full width would give 960.
    EXPECT_EQ(monitors[0].centerX, (monitors[0].work.left + monitors[0].work.right) / 2);

    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Neither enumerator adds a monitor; one reports failure and the other success. Both must lead
    // to one entry whose monitor and work rectangles are the system work area, so success with an
    // empty list is not enough.
    for (bool succeed : {false, true})
    {
        SetMonitorEnumeratorForTesting([succeed](std::vector<MonitorRect>&) { return succeed; });
        const std::vector<MonitorRect> fallback = GetMonitorRects();
        ASSERT_EQ(fallback.size(), 1u);
        EXPECT_TRUE(EqualRect(&fallback[0].work, &work));
        EXPECT_TRUE(EqualRect(&fallback[0].monitor, &work));
    }
    // The enumerator outlives this test's loop, so it is cleared here; left in place, it would
    // feed later GetMonitorRects calls, such as the one in ScreenRect.
    SetMonitorEnumeratorForTesting(nullptr);
}
