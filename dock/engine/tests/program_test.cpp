// The dock program end to end: a copy of the assembled program folder with the recording
// hook library, started from another current folder with the pointer away. The pointer is
// driven with SetCursorPos; the dock is watched through its state word (the hook library's
// query), its published hover value and its window rectangle. Afterwards its files must be
// exactly what it was given, with only the lock toggled, and its hooks removed in order.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FolderCopy.h"
#include "HeldFile.h"
#include "StartedProgram.h"
#include "TestFiles.h"
#include "WaitFor.h"
#include "dock-resources/ResourceIds.h"
#include "engine/DockInstance.h"
#include "hook-library/ZTHookApi.h"

namespace {

using suite::test::StartedProgram;

constexpr RECT kScreen{0, 0, 1280, 1024};

using suite::test::ReadBytes;
using suite::test::WriteBytes;

// UTF-16LE bytes of ASCII text, without a byte-order mark.
std::string Utf16(const std::string& text)
{
    return suite::test::Utf16Le(std::wstring(text.begin(), text.end()), false);
}

// Replaces the one line "key = old" of a UTF-16LE file image by "key = value".
bool SetValue(std::string& file, const std::string& key, const std::string& oldValue, const std::string& value)
{
    const std::string from = Utf16("\n" + key + " = " + oldValue + "\n");
    const size_t at = file.find(from);
    if (at == std::string::npos)
        return false;
    file.replace(at, from.size(), Utf16("\n" + key + " = " + value + "\n"));
    return true;
}

std::vector<std::wstring> FileNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
}

class DockProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = temporary.Path();
        std::replace(folder.begin(), folder.end(), L'/', L'\\');
        ASSERT_TRUE(suite::test::CopyTree(DOCK_FOLDER, folder));
        ASSERT_TRUE(CopyFileW(RECORDING_HOOK_PATH, (folder + L"\\Tolvane.dll").c_str(), FALSE));
        std::string conf = ReadBytes(folder + L"\\Tolvane.conf");
        ASSERT_EQ(conf.substr(0, 2), std::string("\xFF\xFE"));
        ASSERT_TRUE(SetValue(conf, "position", "4", "4"));
        ASSERT_TRUE(SetValue(conf, "magnification", "1", "1"));
        ASSERT_TRUE(SetValue(conf, "automaticHide", "0", "1"));
        ASSERT_TRUE(SetValue(conf, "autoHideDelay", "0", "30"));
        ASSERT_TRUE(SetValue(conf, "saveOnExit", "1", "1"));
        ASSERT_TRUE(SetValue(conf, "saveItems", "1", "1"));
        ASSERT_TRUE(SetValue(conf, "saveOnChange", "1", "0"));
        ASSERT_TRUE(SetValue(conf, "locked", "0", "0"));
        WriteBytes(folder + L"\\Tolvane.conf", conf);
        givenConf = conf;
        // The item list in the dock's own layout: mark, UTF-16LE, line feeds, keys in the
        // order the items write them.
        givenItems = "\xFF\xFE" + Utf16("[ZTDockItem]\ntype = shortcut\nname = Notepad\nicon = icons/notepad.png\n"
                                         "link = %SystemRoot%\\notepad.exe\nshow = normal\n\n"
                                         "[ZTDockItem]\ntype = separator\nshow = normal\n\n"
                                         "[ZTDockItem]\ntype = folder\nname = Home\nicon = icons/home.png\n"
                                         "link = %USERPROFILE%\nshow = normal\n\n");
        WriteBytes(folder + L"\\itemlist.conf", givenItems);
        DeleteFileW((folder + L"\\excluded.conf").c_str());
        filesBefore = FileNames(folder);
    }

    void TearDown() override
    {
        StopWatching();
        program.reset();
        SetCursorPos(100, 100);
    }

    bool Start(const std::wstring& name = L"Tolvane.exe")
    {
        Launch(name);
        return (dock = program->Window(L"ZTDockClass", 10000)) != nullptr;
    }
    // Starts the program without waiting for its window.
    void Launch(const std::wstring& name = L"Tolvane.exe")
    {
        const std::wstring log = folder + L"\\hooks.log";
        char narrowLog[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, log.c_str(), -1, narrowLog, MAX_PATH, nullptr, nullptr);
        SetEnvironmentVariableA("ZTHOOK_RECORD_LOG", narrowLog);
        // Started from another current folder: the dock finds its files by its own path.
        program = std::make_unique<StartedProgram>(folder + L"\\" + name, L"C:\\windows");
    }

    DWORD State()
    {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(dock, query, ztlib::hook::kQueryGuard, ztlib::hook::kQueryDockState, SMTO_ABORTIFHUNG,
                            1000, &answer);
        return static_cast<DWORD>(answer);
    }
    LONG_PTR Hover() { return GetWindowLongPtrW(dock, GWLP_USERDATA); }
    RECT Rect()
    {
        RECT r{};
        GetWindowRect(dock, &r);
        return r;
    }

    // Samples the state word, the hover value and the rectangle on a thread of its own, so
    // that short animations are seen even while this thread moves the pointer.
    void StartWatching()
    {
        watching = true;
        watcher = std::thread([this] {
            DWORD lastState = 0xFFFF;
            LONG_PTR lastHover = -1;
            const DWORD start = GetTickCount();
            while (watching) {
                const DWORD now = State();
                seen |= now;
                state = now;
                hover = Hover();
                if (now != lastState || hover != lastHover) {
                    lastState = now;
                    lastHover = hover;
                    std::lock_guard<std::mutex> lock(historyLock);
                    char entry[64];
                    std::snprintf(entry, sizeof(entry), " %lums:%lu/%ld", GetTickCount() - start,
                                  static_cast<unsigned long>(now), static_cast<long>(lastHover));
                    history += entry;
                    if (history.size() > 2000)
                        history.erase(0, history.size() - 2000);
                }
                const LONG top = Rect().top;
                LONG lowest = minTop.load();
                while (top < lowest && !minTop.compare_exchange_weak(lowest, top)) {
                }
                Sleep(1);
            }
        });
    }
    void StopWatching()
    {
        watching = false;
        if (watcher.joinable())
            watcher.join();
    }
    template <typename Done>
    bool WaitFor(Done done, DWORD timeoutMs = 10000)
    {
        return suite::test::WaitFor(done, timeoutMs);
    }
    // Puts the pointer at (x, y) and waits for `done`, moving it a pixel aside and back every
    // 100 ms meanwhile, as a hand on the mouse does. Under Wine a single jump made by another
    // program is now and then never seen by the dock: the system goes on reporting the position
    // over the dock where the pointer was before the jump, and nothing moves it again.
    template <typename Done>
    bool PointAndWaitFor(int x, int y, Done done)
    {
        SetCursorPos(x, y);
        int checks = 0;
        return suite::test::WaitFor(done, 10000, [&] {
            Sleep(10);
            if (++checks % 10 == 0)
                SetCursorPos(x + (checks / 10) % 2, y);
        });
    }
    void Forget()
    {
        seen = 0;
        minTop = LONG_MAX;
    }

    std::thread watcher;
    std::atomic<bool> watching{false};
    std::atomic<DWORD> seen{0};
    std::atomic<DWORD> state{0xFFFF};
    std::atomic<LONG_PTR> hover{-1};
    std::atomic<LONG> minTop{LONG_MAX};
    // The state word and hover value each time either changed: "time:state/hover".
    std::mutex historyLock;
    std::string history;
    std::string Seen()
    {
        std::lock_guard<std::mutex> lock(historyLock);
        char head[48];
        std::snprintf(head, sizeof(head), "state seen %lu; state/hover over time:", static_cast<unsigned long>(seen));
        return head + history;
    }

    tolvane::test::TempFolder temporary;
    std::wstring folder;
    std::string givenConf;
    std::string givenItems;
    std::vector<std::wstring> filesBefore;
    std::unique_ptr<StartedProgram> program;
    HWND dock = nullptr;
    const UINT query = RegisterWindowMessageW(ztlib::hook::kQueryMessageName);
};

TEST_F(DockProgram, HidesRevealsMagnifiesAndEndsWithItsFilesIntact)
{
    SetCursorPos(100, 100);
    ASSERT_TRUE(Start()) << "the dock window appears";

    StartWatching();

    // 1. It slides in, then, auto-hide being on and the pointer away, down over the edge.
    ASSERT_TRUE(PointAndWaitFor(100, 100, [&] { return (seen & 32) && state == 0; })) << Seen();
    EXPECT_TRUE(seen & 16) << "slid in";
    const LONG shownTop = minTop;
    const RECT hidden = Rect();
    EXPECT_GT(hidden.top, shownTop) << "the hidden dock ends lower than the shown one";

    // 2. The pointer on the bottom row over the dock brings it back up; 3. hovering there
    // magnifies it.
    Forget();
    ASSERT_TRUE(PointAndWaitFor((hidden.left + hidden.right) / 2, kScreen.bottom - 1,
                                [&] { return hover == 1 && (seen & 1) && state == 0; }))
        << Seen();
    EXPECT_EQ(minTop, shownTop) << "back up where it was shown";

    // 4. The pointer away ends the hover and hides the dock again.
    Forget();
    ASSERT_TRUE(PointAndWaitFor(100, 100, [&] { return hover == 0 && (seen & 32) && state == 0; })) << Seen();
    EXPECT_EQ(Rect().top, hidden.top);
    StopWatching();

    // 5. Locked, then the session ends: answered 1, the program exits with 0.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(dock, WM_COMMAND, ID_DOCK_LOCKED, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(answer, 1u);
    ASSERT_TRUE(program->Ended(10000));
    EXPECT_EQ(program->ExitCode(), 0u);

    std::string expectedConf = givenConf;
    ASSERT_TRUE(SetValue(expectedConf, "locked", "0", "1"));
    EXPECT_TRUE(ReadBytes(folder + L"\\Tolvane.conf") == expectedConf) << "only the lock changed";
    EXPECT_TRUE(ReadBytes(folder + L"\\itemlist.conf") == givenItems);

    std::wstring own = folder + L"\\TOLVANE.EXE";
    CharUpperW(own.data());
    std::string path(own.begin(), own.end());
    const std::string expectedExclusions =
        "\xFF\xFE" + Utf16("[ZTDockExcludedApplication]\napplication = " + path + "\n\n\n");
    EXPECT_EQ(ReadBytes(folder + L"\\excluded.conf"), expectedExclusions);

    std::vector<std::wstring> after = FileNames(folder);
    std::vector<std::wstring> expectedFiles = filesBefore;
    expectedFiles.push_back(L"excluded.conf");
    expectedFiles.push_back(L"hooks.log");
    std::sort(after.begin(), after.end());
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(after, expectedFiles) << "no temporary file is left";

    std::string hooks = ReadBytes(folder + L"\\hooks.log");
    hooks.erase(std::remove(hooks.begin(), hooks.end(), '\r'), hooks.end());
    EXPECT_EQ(hooks, "ZTSetHookMouse 1\nZTSetHookCBT 1\nZTSetHookKeyboard 1\n"
                     "ZTRemoveHookKeyboard 0\nZTRemoveHookCBT 0\nZTRemoveHookMouse 0\n");
}

TEST_F(DockProgram, ARenamedProgramStartsFromItsFolder)
{
    ASSERT_TRUE(MoveFileW((folder + L"\\Tolvane.exe").c_str(), (folder + L"\\dock.exe").c_str()));
    SetCursorPos(100, 100);
    ASSERT_TRUE(Start(L"dock.exe")) << "the dock window appears (no error box)";
    ASSERT_TRUE(WaitFor([&] { return State() == 0; }));

    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    ASSERT_TRUE(program->Ended(10000));
    // It never offers itself as a new application: its own file, by its own name, is excluded.
    std::wstring own = folder + L"\\DOCK.EXE";
    CharUpperW(own.data());
    const std::string excluded = ReadBytes(folder + L"\\excluded.conf");
    EXPECT_NE(excluded.find(Utf16("application = " + std::string(own.begin(), own.end()))), std::string::npos);
}

// An item list a user wrote in an editor that saves UTF-8 without a mark: the dock reads its
// letters as they are, and its save writes them back in its own form.
TEST_F(DockProgram, AnItemListSavedAsUtf8KeepsItsLetters)
{
    WriteBytes(folder + L"\\itemlist.conf", "[ZTDockItem]\ntype = shortcut\nname = \xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC\n"
                                             "icon = icons/notepad.png\nlink = %SystemRoot%\\notepad.exe\nshow = normal\n\n");
    SetCursorPos(100, 100);
    ASSERT_TRUE(Start()) << "the dock window appears";
    ASSERT_TRUE(WaitFor([&] { return State() == 0; }));
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    ASSERT_TRUE(program->Ended(10000));
    EXPECT_EQ(ReadBytes(folder + L"\\itemlist.conf"),
              "\xFF\xFE" + suite::test::Utf16Le(L"[ZTDockItem]\ntype = shortcut\nname = \u00C4rger \u65E5\u672C\n"
                                                L"icon = icons/notepad.png\nlink = %SystemRoot%\\notepad.exe\n"
                                                L"show = normal\n\n",
                                                false));
}

// Starting the dock again while it runs: the second copy brings the first forward and ends
// with 0 at once, installing no hook and writing no file; the first stays the one dock window.
TEST_F(DockProgram, ASecondStartLeavesTheRunningDockAlone)
{
    SetCursorPos(100, 100);
    ASSERT_TRUE(Start()) << "the dock window appears";
    ASSERT_TRUE(WaitFor([&] { return State() == 0; }));
    const std::string hooksBefore = ReadBytes(folder + L"\\hooks.log");
    const std::vector<std::wstring> files = FileNames(folder);

    {
        StartedProgram second(folder + L"\\Tolvane.exe", folder);
        ASSERT_TRUE(second.Ended(15000)) << "the second copy ends by itself";
        EXPECT_EQ(second.ExitCode(), 0u);
    }

    int dockWindows = 0;
    for (HWND window = FindWindowExW(nullptr, nullptr, L"ZTDockClass", nullptr); window;
         window = FindWindowExW(nullptr, window, L"ZTDockClass", nullptr))
        ++dockWindows;
    EXPECT_EQ(dockWindows, 1);
    EXPECT_EQ(ReadBytes(folder + L"\\hooks.log"), hooksBefore) << "no hook installed or removed";
    EXPECT_EQ(FileNames(folder), files);
    EXPECT_TRUE(ReadBytes(folder + L"\\Tolvane.conf") == givenConf);
    EXPECT_TRUE(ReadBytes(folder + L"\\itemlist.conf") == givenItems);
    EXPECT_EQ(State(), 0u) << "the first dock still answers";
}

// Another program (a backup or sync tool, an editor, a virus scan at log-on) holds one of the
// dock's files without sharing while the dock starts. Let go within moments, the file loads as
// usual; held until the dock has given up waiting and shows its row, it is never written over
// by that run, while the other files save as ever. Either way, a session that changes nothing
// ends with every file exactly as the user had it, and no temporary file beside them.
TEST_F(DockProgram, AFileHeldWhileTheDockStartsKeepsTheUsersItemsAndSettings)
{
    std::wstring own = folder + L"\\TOLVANE.EXE";
    CharUpperW(own.data());
    // An exclusion file as the dock writes it back, its own program in the first list.
    const std::string givenExclusions = "\xFF\xFE" + Utf16("[ZTDockExcludedApplication]\napplication = " +
                                                         std::string(own.begin(), own.end()) +
                                                         "\n\n[ZTDockExcludedMinimize]\napplication = "
                                                         "C:\\TOOLS\\KEEPUP.EXE\n\n");
    const wchar_t* const files[] = {L"Tolvane.conf", L"itemlist.conf", L"excluded.conf"};
    for (const wchar_t* heldName : files) {
        for (bool letGoAtOnce : {true, false}) {
            SCOPED_TRACE(std::string(heldName, heldName + wcslen(heldName)) +
                         (letGoAtOnce ? ": let go within moments" : ": held until the row shows"));
            WriteBytes(folder + L"\\Tolvane.conf", givenConf);
            WriteBytes(folder + L"\\itemlist.conf", givenItems);
            WriteBytes(folder + L"\\excluded.conf", givenExclusions);
            DeleteFileW((folder + L"\\hooks.log").c_str());
            std::vector<std::wstring> files = FileNames(folder);
            files.push_back(L"hooks.log");
            {
                suite::test::HeldFile held(folder + L"\\" + heldName);
                ASSERT_TRUE(held.Held());
                SetCursorPos(100, 100);
                Launch();
                ASSERT_TRUE(program->Started());
                if (letGoAtOnce) {
                    // The dock takes its one-dock mutex just before it reads its files: from
                    // then on it reads them, and the other program lets go.
                    ASSERT_TRUE(WaitFor([] {
                        const auto name = tolvane::DockInstance::kMutexName;
                        return static_cast<bool>(suite::test::OwnedHandle(OpenMutexW(SYNCHRONIZE, FALSE, name)));
                    }));
                } else {
                    ASSERT_TRUE(dock = program->Window(L"ZTDockClass", 30000)) << "the dock starts all the same";
                }
            }
            if (letGoAtOnce)
                ASSERT_TRUE(dock = program->Window(L"ZTDockClass", 30000));
            ASSERT_TRUE(WaitFor([&] { return State() == 0; }));
            DWORD_PTR answer = 0;
            ASSERT_TRUE(SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
            ASSERT_TRUE(program->Ended(10000));
            EXPECT_EQ(program->ExitCode(), 0u);

            EXPECT_TRUE(ReadBytes(folder + L"\\Tolvane.conf") == givenConf) << "the user's settings";
            EXPECT_TRUE(ReadBytes(folder + L"\\itemlist.conf") == givenItems) << "the user's items";
            EXPECT_EQ(ReadBytes(folder + L"\\excluded.conf"), givenExclusions);
            std::vector<std::wstring> after = FileNames(folder);
            std::vector<std::wstring> expected = files;
            std::sort(after.begin(), after.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(after, expected) << "no temporary file is left";
        }
    }
}

// A save while another program holds the options file cannot replace it: the file stays
// whole and no temporary file stays beside it; the next save once it is free writes every
// change since.
TEST_F(DockProgram, ASaveWhileTheFileIsHeldKeepsItWholeAndTheNextOneWritesIt)
{
    std::string conf = givenConf;
    ASSERT_TRUE(SetValue(conf, "saveOnChange", "0", "1"));
    WriteBytes(folder + L"\\Tolvane.conf", conf);
    SetCursorPos(100, 100);
    ASSERT_TRUE(Start()) << "the dock window appears";
    ASSERT_TRUE(WaitFor([&] { return State() == 0; }));
    const std::wstring temporary = folder + L"\\Tolvane.conf~";
    DWORD_PTR answer = 0;
    {
        suite::test::HeldFile held(folder + L"\\Tolvane.conf");
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(SendMessageTimeoutW(dock, WM_COMMAND, ID_DOCK_LOCKED, 0, SMTO_ABORTIFHUNG, 5000, &answer));
        EXPECT_EQ(GetFileAttributesW(temporary.c_str()), INVALID_FILE_ATTRIBUTES) << "no temporary file is left";
    }
    EXPECT_TRUE(ReadBytes(folder + L"\\Tolvane.conf") == conf) << "the old file, whole";

    ASSERT_TRUE(SendMessageTimeoutW(dock, WM_COMMAND, ID_DOCK_ALWAYS_ON_TOP, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    std::string expected = conf;
    ASSERT_TRUE(SetValue(expected, "locked", "0", "1"));
    ASSERT_TRUE(SetValue(expected, "alwaysOnTop", "0", "1"));
    EXPECT_TRUE(ReadBytes(folder + L"\\Tolvane.conf") == expected) << "both changes";
    EXPECT_EQ(GetFileAttributesW(temporary.c_str()), INVALID_FILE_ATTRIBUTES);
}

// With saving on change set, a setting changed from the dock's menu is written at once, as one
// changed on the settings sheet: a dock killed right afterwards keeps every one of them.
TEST_F(DockProgram, SettingsChangedFromTheMenuSurviveAKillWhenSavingOnChange)
{
    std::string conf = givenConf;
    ASSERT_TRUE(SetValue(conf, "saveOnChange", "0", "1"));
    WriteBytes(folder + L"\\Tolvane.conf", conf);
    SetCursorPos(100, 100);
    ASSERT_TRUE(Start()) << "the dock window appears";
    ASSERT_TRUE(WaitFor([&] { return State() == 0; }));
    struct Case {
        UINT command;
        const char* key;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {ID_DOCK_AUTOHIDE, "automaticHide", "1", "0"},   {ID_DOCK_ALWAYS_ON_TOP, "alwaysOnTop", "0", "1"},
        {ID_DOCK_LOCKED, "locked", "0", "1"},            {ID_DOCK_MINIMIZE_TO_DOCK, "minimizeToDock", "1", "0"},
        {ID_DOCK_MAGNIFICATION, "magnification", "1", "0"}, {ID_POSITION_TOP_CENTER, "position", "4", "1"},
    };
    // Each change is in the file as soon as the command is done, before any later one saves.
    std::string expected = conf;
    for (const Case& c : cases) {
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutW(dock, WM_COMMAND, c.command, 0, SMTO_ABORTIFHUNG, 5000, &answer)) << c.key;
        ASSERT_TRUE(SetValue(expected, c.key, c.before, c.after)) << c.key;
        EXPECT_TRUE(ReadBytes(folder + L"\\Tolvane.conf") == expected) << c.key << " = " << c.after;
    }
    program->End();
    EXPECT_TRUE(ReadBytes(folder + L"\\Tolvane.conf") == expected) << "every change kept, nothing else changed";
}

} // namespace
