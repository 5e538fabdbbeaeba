// Vistrel.exe end to end under a temporary APPDATA: it starts hidden, the tray double-click
// opens the settings, closing them (minimize box or Escape) saves and gives the hotkeys
// back, a second copy answered "No" leaves one, the first start asks once, and the hotkey
// opens the miniature view, and views opened again and again leave no thread or window behind.
#include "FixtureProcess.h"
#include "HeldFile.h"
#include "KeyInput.h"
#include "NotepadTyping.h"
#include "OwnedHandle.h"
#include "PixelAccess.h"
#include "ProcessFigures.h"
#include "TempAppData.h"
#include "VistrelProgram.h"

#include "fixtures/FixturePattern.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace
{

int CountMainWindows()
{
    int count = 0;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"#32770", L"Vistrel Properties")) != nullptr)
        ++count;
    return count;
}

// Whether Ctrl+Shift+A is free for this process to take (then it is given back at once).
bool HotkeyIsFree()
{
    if (!RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_SHIFT, 'A'))
        return false;
    UnregisterHotKey(nullptr, 77);
    return true;
}

const char kSettings[] = "# marker\nnqhotkey=65:6\n";

// Writes the settings (kSettings unless told) into the temporary APPDATA, before the program starts.
struct SettingsWritten
{
    SettingsWritten(const TempAppData& appData, const char* text)
    {
        suite::test::WriteBytes(appData.ConfigPath(), text);
    }
};

// Vistrel started over kSettings (the hotkey Ctrl+Shift+A, no first-run question), its main
// window there.
class StartedProgram : public ::testing::Test
{
protected:
    explicit StartedProgram(const char* settingsText = kSettings) : settings(appData, settingsText) {}

    void SetUp() override
    {
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(WaitFor([&] { return program.MainWindow() != nullptr; }, 10000));
    }

    TempAppData appData;
    SettingsWritten settings;
    Program program;
};

// The same with a window of another process, started after Vistrel, for the view to show.
class StartedProgramBesideAWindow : public StartedProgram
{
protected:
    explicit StartedProgramBesideAWindow(const char* settingsText = kSettings) : StartedProgram(settingsText) {}

    void SetUp() override
    {
        StartedProgram::SetUp();
        if (HasFatalFailure())
            return;
        FixtureProcess::Window spec;
        spec.rect = RECT{200, 150, 700, 500};
        fixture = std::make_unique<FixtureProcess>(spec);
        ASSERT_NE(fixture->Handle(), nullptr);
    }

    // Opens the miniature view with the hotkey: its window, null when none came.
    HWND OpenView()
    {
        PostMessageW(program.MainWindow(), WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'A'));
        HWND view = nullptr;
        WaitFor([&] { return (view = FindWindowW(nullptr, L"Miniature")) != nullptr; }, 15000);
        return view;
    }
    // Closes the view with Escape: whether its window went.
    static bool CloseWithEscape(HWND view)
    {
        PostMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0);
        return WaitFor([&] { return !IsWindow(view); }, 15000);
    }

    // One view opened and closed; on even rounds a window of another program comes before
    // it and goes after it, as the user's windows come and go.
    bool OpenAndCloseBesideAPassingWindow(int round)
    {
        std::unique_ptr<FixtureProcess> passing;
        if (round % 2 == 0) {
            FixtureProcess::Window other;
            other.title = L"Passing window";
            // One size at changing places: pictures' sections are kept for reuse per size, so
            // windows of ever new sizes would grow the bitmaps by design.
            other.rect = RECT{300 + round % 7 * 20, 200, 600 + round % 7 * 20, 450};
            passing = std::make_unique<FixtureProcess>(other);
        }
        HWND view = OpenView();
        return view != nullptr && CloseWithEscape(view);
    }

    std::unique_ptr<FixtureProcess> fixture;
};

// The same with "prefetch" on: the snapshot cache keeps pictures between views.
class PrefetchingProgramBesideAWindow : public StartedProgramBesideAWindow
{
protected:
    PrefetchingProgramBesideAWindow() : StartedProgramBesideAWindow("# marker\nnqhotkey=65:6\nprefetch=true\n") {}
};

// Where the screen shows the colour in the work area, looked for on a coarse grid; (-1, -1)
// when it shows it nowhere.
POINT ScreenSpotOf(uint32_t colour)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    DibBitmap screen;
    ScreenPicture(screen, work);
    for (int y = 0; y < screen.height; y += 4)
        for (int x = 0; x < screen.width; x += 4)
            if (Rgb32(screen, x, y) == colour)
                return POINT{work.left + x, work.top + y};
    return POINT{-1, -1};
}

} // namespace

TEST_F(StartedProgram, HiddenTraySettingsAndClosing)
{
    HWND main = program.MainWindow();
    // The hotkey is registered as the dialog starts; once that has answered from its own
    // loop, the start-up is over and would have shown it.
    EXPECT_TRUE(WaitFor([] { return !HotkeyIsFree(); }, 30000)) << "the hotkey is registered";
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_FALSE(IsWindowVisible(main));

    const struct
    {
        const char* how;
        UINT message;
        WPARAM wParam;
    } closers[] = {
        {"minimize box", WM_SYSCOMMAND, SC_MINIMIZE},
        {"Escape", WM_COMMAND, IDCANCEL},
        {"Close button", WM_COMMAND, IDOK},
    };
    for (const auto& closer : closers)
    {
        suite::test::WriteBytes(appData.ConfigPath(), kSettings);
        PostMessageW(main, kTrayNotify, 129, WM_LBUTTONDBLCLK);
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; })) << closer.how;
        EXPECT_TRUE(HotkeyIsFree()) << "no hotkey while the settings are shown";
        PostMessageW(main, closer.message, closer.wParam, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); })) << closer.how;
        EXPECT_TRUE(WaitFor(
            [&] { return suite::test::ReadBytes(appData.ConfigPath()).find("# marker") == std::string::npos; }))
            << closer.how << " saves";
        EXPECT_FALSE(HotkeyIsFree()) << closer.how << " gives the hotkey back";
    }
    PostMessageW(main, WM_COMMAND, kQuit, 0);
    EXPECT_TRUE(program.HasEnded(10000));
}

TEST(Program, SecondCopyAnsweredNoLeavesOne)
{
    TempAppData appData;
    suite::test::WriteBytes(appData.ConfigPath(), kSettings);
    Program first;
    ASSERT_TRUE(WaitFor([&] { return first.MainWindow() != nullptr; }, 10000));
    Program second;
    HWND question = WaitForWindow(L"Vistrel is running");
    ASSERT_TRUE(question);
    PostMessageW(question, WM_COMMAND, IDNO, 0);
    EXPECT_TRUE(second.HasEnded(10000));
    EXPECT_EQ(CountMainWindows(), 1);
}

TEST(Program, FirstStartAsksOnce)
{
    TempAppData appData;
    {
        Program program;
        HWND question = WaitForWindow(L"Auto-start Vistrel?");
        ASSERT_TRUE(question);
        PostMessageW(question, WM_COMMAND, IDNO, 0);
        ASSERT_TRUE(WaitFor([&] { return program.MainWindow() != nullptr; }, 10000));
        EXPECT_FALSE(suite::test::ReadBytes(appData.ConfigPath()).empty());
    }
    Program again;
    ASSERT_TRUE(WaitFor([&] { return again.MainWindow() != nullptr; }, 10000));
    EXPECT_EQ(FindWindowW(L"#32770", L"Auto-start Vistrel?"), nullptr);
}

// Another program (a backup or sync tool, an editor, a virus scan at log-on) holds the
// settings file without sharing while Vistrel starts: that is no first run. Let go within
// moments, the file is read (the user's hotkey is taken); held until Vistrel has started, the
// defaults stay for this run and the file is never written over, not even by the save of the
// settings closed once it is free again.
TEST(Program, ASettingsFileHeldAtStartIsNoFirstRunAndIsNeverWrittenOverUnread)
{
    for (bool letGoAtOnce : {true, false})
    {
        SCOPED_TRACE(letGoAtOnce ? "let go within moments" : "held until Vistrel has started");
        TempAppData appData;
        suite::test::WriteBytes(appData.ConfigPath(), kSettings);
        std::unique_ptr<Program> program;
        HWND main = nullptr;
        HWND question = nullptr;
        const auto startedOrAsked = [&] {
            question = FindWindowW(L"#32770", L"Auto-start Vistrel?");
            main = program->MainWindow();
            return question != nullptr || main != nullptr;
        };
        {
            suite::test::HeldFile held(appData.ConfigPath());
            ASSERT_TRUE(held.Held());
            program = std::make_unique<Program>();
            ASSERT_TRUE(program->Started());
            if (letGoAtOnce)
                // Vistrel takes its one-copy mutex just before it reads its settings: from
                // then on it reads them, and the other program lets go.
                ASSERT_TRUE(WaitFor([] {
                    return static_cast<bool>(
                        suite::test::OwnedHandle(OpenMutexW(SYNCHRONIZE, FALSE, L"OrvantaVistrelRunMutex")));
                }, 10000));
            else
                ASSERT_TRUE(WaitFor(startedOrAsked, 30000));
        }
        ASSERT_TRUE(WaitFor(startedOrAsked, 30000));
        if (question)
        {
            ADD_FAILURE() << "the first-run question was asked";
            PostMessageW(question, WM_COMMAND, IDNO, 0);
            ASSERT_TRUE(WaitFor([&] { return (main = program->MainWindow()) != nullptr; }, 10000));
        }
        if (letGoAtOnce)
            EXPECT_TRUE(WaitFor([] { return !HotkeyIsFree(); }, 30000)) << "the user's hotkey is taken";

        // The settings opened from the tray and closed: that saves.
        PostMessageW(main, kTrayNotify, 129, WM_LBUTTONDBLCLK);
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }));
        PostMessageW(main, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); }));
        PostMessageW(main, WM_COMMAND, kQuit, 0);
        ASSERT_TRUE(program->HasEnded(10000));

        const std::string saved = suite::test::ReadBytes(appData.ConfigPath());
        if (letGoAtOnce)
            EXPECT_NE(saved.find("\nnqhotkey=65:6\n"), std::string::npos) << saved;
        else
            EXPECT_EQ(saved, kSettings) << "the user's file, byte for byte";
        EXPECT_EQ(GetFileAttributesW((appData.ConfigPath() + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(StartedProgramBesideAWindow, TheHotkeyOpensTheMiniatureViewAndEscClosesIt)
{
    HWND view = OpenView();
    ASSERT_NE(view, nullptr);
    RECT work, rect;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(WaitFor([&] { return GetWindowRect(view, &rect) && EqualRect(&work, &rect); }));
    EXPECT_TRUE(CloseWithEscape(view));
    PostMessageW(program.MainWindow(), WM_COMMAND, kQuit, 0);
    EXPECT_TRUE(program.HasEnded(10000));
}

// Someone who leaves Vistrel running all day opens the view again and again while windows
// come and go: no thread or window of a view outlives it.
TEST_F(StartedProgramBesideAWindow, OpeningTheViewAgainAndAgainLeavesNoThreadOrWindow)
{
    auto openAndClose = [&](int round) { return OpenAndCloseBesideAPassingWindow(round); };
    const int warmUp = 4, rounds = 12;
    for (int round = 0; round < warmUp; ++round)
        ASSERT_TRUE(openAndClose(round)) << "round " << round;
    const auto before = suite::test::ReadProcessFigures(program.ProcessHandle());
    for (int round = warmUp; round < warmUp + rounds; ++round)
        ASSERT_TRUE(openAndClose(round)) << "round " << round;
    const auto after = suite::test::ReadProcessFigures(program.ProcessHandle());

    std::printf("after %d views: handles %lu -> %lu, GDI objects %lu -> %lu (bitmaps %lu -> %lu), threads %lu -> %lu, "
                "windows %lu -> %lu\n",
                rounds, before.handles, after.handles, before.gdiObjects, after.gdiObjects, before.gdiBitmaps,
                after.gdiBitmaps, before.threads, after.threads, before.topLevelWindows, after.topLevelWindows);
    // No thread, window or bitmap outlives its view. (Kernel handles and other GDI objects are
    // printed, not bounded: under Wine each view's OLE apartment leaves two handles behind.)
    EXPECT_LE(after.threads, before.threads + 1) << "threads";
    EXPECT_LE(after.topLevelWindows, before.topLevelWindows) << "windows";
    EXPECT_LE(after.gdiBitmaps, before.gdiBitmaps + 2) << "bitmaps";
}

// With "prefetch" on, pictures are kept between views; the pictures of windows that have
// closed are given back, so that a day of windows coming and going does not pile up the
// pictures of windows long gone (up to the "maxpresize" budget, 64 MB as shipped).
TEST_F(PrefetchingProgramBesideAWindow, PicturesOfClosedWindowsAreGivenBack)
{
    const int warmUp = 4, rounds = 12;
    for (int round = 0; round < warmUp; ++round)
        ASSERT_TRUE(OpenAndCloseBesideAPassingWindow(round)) << "round " << round;
    const auto before = suite::test::ReadProcessFigures(program.ProcessHandle());
    for (int round = warmUp; round < warmUp + rounds; ++round)
        ASSERT_TRUE(OpenAndCloseBesideAPassingWindow(round)) << "round " << round;
    const auto after = suite::test::ReadProcessFigures(program.ProcessHandle());
    // A closed window's picture is freed when its view ends, and the next window's picture
    // takes its place: the bitmaps stay where they were.
    EXPECT_LE(after.gdiBitmaps, before.gdiBitmaps + 2)
        << "bitmaps " << before.gdiBitmaps << " -> " << after.gdiBitmaps << " after " << rounds << " views, "
        << rounds / 2 << " windows closed";
}

// The user calls the view from Notepad and closes it with a click: on the background, or on
// the miniature of a window that closed while the view was open (still on the screen). The
// keys typed next reach Notepad, in front before, and not no window at all: the click gave the
// view the display's focus at a time later than Notepad's last message.
TEST_F(StartedProgram, AClickThatPicksNoWindowGivesTheKeysBack)
{
    for (const bool onClosedWindow : {false, true})
    {
        SCOPED_TRACE(onClosedWindow ? "the miniature of a window that closed" : "the background");
        FixtureProcess::Window spec;
        spec.title = L"Closing window";
        spec.rect = RECT{700, 450, 1000, 700};
        spec.pattern = true;
        auto closing = std::make_unique<FixtureProcess>(spec);
        ASSERT_NE(closing->Handle(), nullptr);
        FixtureProcess notepad(L"notepad.exe");
        ASSERT_NE(notepad.Handle(), nullptr);
        // Notepad opens where it was last closed, which earlier tests decide; here it stands
        // away from the screen's top corners.
        SetWindowPos(notepad.Handle(), nullptr, 150, 120, 520, 380, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(WaitFor([&] {
            RECT at{};
            return GetWindowRect(notepad.Handle(), &at) && at.left == 150 && at.top == 120;
        }));
        ASSERT_TRUE(ClickIntoAndType(notepad.Handle(), L"typed"));

        ASSERT_TRUE(PressKeyOnDisplay(L"ctrl+shift+a"));
        HWND view = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] { return (view = FindWindowW(nullptr, L"Miniature")) && GetForegroundWindow() == view; }, 15000));
        ASSERT_TRUE(WaitForSettledForeground());
        POINT spot{-1, -1};
        ASSERT_TRUE(WaitFor([&] { return (spot = ScreenSpotOf(FixturePatternPixel(0, 0))).x >= 0; }, 10000))
            << "the closing window's miniature shows";
        if (onClosedWindow)
        {
            closing->Close();
        }
        else
        {
            // A top corner of the work area shows the background's gradient, dark at the top,
            // once the view has painted it; a miniature may lie at one of them (Notepad opens
            // at the top left of a new Windows).
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            const POINT corners[] = {{work.left + 2, work.top + 2}, {work.right - 3, work.top + 2}};
            unsigned colours[2] = {};
            ASSERT_TRUE(WaitFor(
                [&] {
                    for (int i = 0; i < 2; ++i)
                    {
                        DibBitmap screen;
                        const POINT at = corners[i];
                        ScreenPicture(screen, RECT{at.x, at.y, at.x + 1, at.y + 1});
                        if (NearColour(colours[i] = Rgb32(screen, 0, 0), 0x000000u))
                        {
                            spot = at;
                            return true;
                        }
                    }
                    return false;
                },
                10000))
                << "miniatures lie at both top corners: colours " << std::hex << colours[0] << ", " << colours[1];
        }
        ASSERT_TRUE(suite::test::RunUnixProgram(L"/usr/bin/xdotool mousemove " + std::to_wstring(spot.x) + L" " +
                                                std::to_wstring(spot.y) + L" click 1"));
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(view); }, 10000)) << "the click closed the view";

        EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == notepad.Handle(); })) << "Notepad is in front";
        EXPECT_TRUE(WaitForSettledForeground());
        ASSERT_TRUE(PressKeyOnDisplay(L"a f t e r"));
        std::wstring text;
        EXPECT_TRUE(WaitFor([&] { return (text = NotepadText(notepad.Handle())) == L"typedafter"; }))
            << "Notepad holds \"" << std::string(text.begin(), text.end()) << "\"";
        ClearNotepad(notepad.Handle());
    }
}
