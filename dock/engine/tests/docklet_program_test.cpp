// End to end: Tolvane.exe started from a copy of the program folder with both test docklets
// under docklets/ and an item list naming them. Both docklets initialise in order, the
// second kind renames itself through Brindle, and after WM_QUERYENDSESSION the item list
// holds both docklet sections as expected, the temporary INI holds its two comment lines,
// and the docklets were ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DockProgramRun.h"
#include "FileBytes.h"
#include "ProcessWindow.h"

namespace fs = std::filesystem;
using tolvane::test::EndDockSession;
using tolvane::test::StartedProgram;
using tolvane::test::WaitFor;

namespace {

std::string ReadBytes(const fs::path& path)
{
    return suite::test::ReadBytes(path.wstring());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

const wchar_t kOdSection[] = L"[ZTDockItem]\ntype = docklet_od\nname = Weather\nshow = normal\n"
                             L"path = TestOD/TestDockletOD.dll\nloaded = 1\nlabel = Weather\n"
                             L"configIniFile = dockletstemp.ini\nconfigIniGroup = DockletOD\n"
                             L"City = M\u00FCnchen\nUnits = metric\nTitle = Weather\n\n";

// The program's "Not loaded!" box, once it shows.
HWND NotLoadedBox(const StartedProgram& program)
{
    HWND box = nullptr;
    WaitFor([&] {
        box = suite::test::FindProcessWindow(program.Id(), L"#32770");
        if (!box)
            return false;
        wchar_t text[512] = {};
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (GetWindowTextW(child, text, 512) > 0 && wcsstr(text, L"Not loaded!"))
                return true;
        return false;
    });
    return box;
}

} // namespace

TEST(DockletProgram, DockletsAndTheirSettingsSurviveAStartAndASave)
{
    tolvane::test::TempFolder folder;
    const fs::path root = fs::path(folder.Path()) / "Tolvane";
    fs::copy(fs::path(DOCK_FOLDER), root, fs::copy_options::recursive);
    fs::create_directories(root / "docklets" / "TestOD");
    fs::create_directories(root / "docklets" / "TestVo");
    fs::copy_file(TEST_DOCKLET_OD_PATH, root / "docklets" / "TestOD" / "TestDockletOD.dll");
    fs::copy_file(TEST_DOCKLET_VO_PATH, root / "docklets" / "TestVo" / "TestDockletVo.dll");
    ASSERT_TRUE(suite::test::WriteBytes((root / "itemlist.conf").wstring(),
                                        suite::test::Utf16Le(std::wstring(kOdSection) +
                                                             L"[ZTDockItem]\ntype = docklet_vo\nname = Clock\nshow = normal\n"
                                                             L"path = TestVo/TestDockletVo.dll\nlabel = Clock\n\n")));
    const fs::path log = root / "docklet.log";
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_LOG", log.wstring().c_str());
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_SCRIPT", L"OnInitialize.label=Renamed by Brindle");

    StartedProgram dockProgram((root / "Tolvane.exe").wstring(), root.wstring(), L"-debug");
    // Started once the dock window exists and the second docklet has been asked for its icon.
    HWND dock = dockProgram.Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ReadBytes(log).find("OnIcon") != std::string::npos; }));
    EXPECT_TRUE(EndDockSession(dock, dockProgram));

    const std::string iniPath = (root / "dockletstemp.ini").string();
    const std::vector<std::string> lines = Lines(ReadBytes(log));
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const std::vector<std::string> order = {
        "OnArguments1  new=1",
        "OnCreate.settings City=M\xFCnchen|Units=metric|Title=Weather",
        "OnInitialize dock=1 window=1",
        "OnLabel Renamed by Brindle new=1",
        "OnShowCommand 1 new=1",
        "OnIcon  new=1",
        "OnDestroy window=1",
        "OnTerminate window=1"};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_LT(at(order[i]), static_cast<std::ptrdiff_t>(lines.size())) << order[i];
        if (i > 0) {
            EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
        }
    }

    EXPECT_EQ(ReadBytes(root / "itemlist.conf"),
              suite::test::Utf16Le(std::wstring(kOdSection) +
                                   L"[ZTDockItem]\ntype = docklet_vo\nname = Clock\nshow = normal\n"
                                   L"path = TestVo/TestDockletVo.dll\nloaded = 1\nlabel = Renamed by Brindle\n\n"));
    EXPECT_EQ(ReadBytes(root / "dockletstemp.ini"),
              "; Do not edit the contents of this file because\r\n; they will be overwritten by Tolvane");
}

// A dock installed in a folder whose name the system code page cannot spell: the first-kind
// docklet still finds its settings at start, and the dock's save keeps them.
TEST(DockletProgram, DockletSettingsSurviveInAFolderOutsideTheCodePage)
{
    tolvane::test::TempFolder folder;
    const fs::path root = fs::path(folder.Path()) / L"Tolvane-\u65E5\u672C\u8A9E-\u0394";
    fs::copy(fs::path(DOCK_FOLDER), root, fs::copy_options::recursive);
    fs::create_directories(root / "docklets" / "TestOD");
    fs::copy_file(TEST_DOCKLET_OD_PATH, root / "docklets" / "TestOD" / "TestDockletOD.dll");
    ASSERT_TRUE(suite::test::WriteBytes((root / "itemlist.conf").wstring(), suite::test::Utf16Le(kOdSection)));
    // The docklet's log stays where its 8-bit file functions reach it.
    const fs::path log = fs::path(folder.Path()) / "docklet.log";
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_LOG", log.wstring().c_str());
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_SCRIPT", nullptr);

    StartedProgram dockProgram((root / "Tolvane.exe").wstring(), root.wstring(), L"-debug");
    HWND dock = dockProgram.Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ReadBytes(log).find("OnCreate ini=") != std::string::npos; }));
    EXPECT_TRUE(EndDockSession(dock, dockProgram));

    const std::vector<std::string> lines = Lines(ReadBytes(log));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OnCreate.settings City=M\xFCnchen|Units=metric|Title=Weather"),
              lines.end());
    EXPECT_EQ(ReadBytes(root / "itemlist.conf"), suite::test::Utf16Le(kOdSection));
}

TEST(DockletProgram, ADockletWhoseLibraryIsMissingIsKeptUntilItComesBack)
{
    tolvane::test::TempFolder folder;
    const fs::path root = fs::path(folder.Path()) / "Tolvane";
    fs::copy(fs::path(DOCK_FOLDER), root, fs::copy_options::recursive);
    const fs::path library = root / "docklets" / "TestOD" / "TestDockletOD.dll";
    const fs::path renamed = root / "docklets" / "TestOD" / "TestDockletOD.dll.old";
    fs::create_directories(library.parent_path());
    fs::copy_file(TEST_DOCKLET_OD_PATH, renamed);
    const std::string items = suite::test::Utf16Le(kOdSection);
    ASSERT_TRUE(suite::test::WriteBytes((root / "itemlist.conf").wstring(), items));
    const fs::path log = root / "docklet.log";
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_LOG", log.wstring().c_str());
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_SCRIPT", nullptr);

    {
        // The library was renamed: the dock says so, starts, and keeps the item as it was.
        StartedProgram dockProgram((root / "Tolvane.exe").wstring(), root.wstring(), L"-debug");
        HWND box = NotLoadedBox(dockProgram);
        ASSERT_NE(box, nullptr) << "the dock tells that the docklet did not load";
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        HWND dock = dockProgram.Window(L"ZTDockClass");
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(EndDockSession(dock, dockProgram));
        EXPECT_EQ(ReadBytes(root / "itemlist.conf"), items);
    }

    // Back under its name, the docklet starts again with its settings.
    fs::rename(renamed, library);
    StartedProgram dockProgram((root / "Tolvane.exe").wstring(), root.wstring(), L"-debug");
    HWND dock = dockProgram.Window(L"ZTDockClass");
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(WaitFor([&] {
        return ReadBytes(log).find("OnCreate.settings City=M\xFCnchen|Units=metric|Title=Weather") !=
               std::string::npos;
    }));
    EXPECT_TRUE(EndDockSession(dock, dockProgram));
    EXPECT_EQ(ReadBytes(root / "itemlist.conf"), items);
}
