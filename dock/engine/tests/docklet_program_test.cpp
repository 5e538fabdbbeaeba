// End to end: Tolvane.exe started from a copy of the program folder with both test docklets
// under docklets/ and an item list naming them. Both docklets initialise in order, the
// second kind renames itself through Brindle, and after WM_QUERYENDSESSION the item list
// holds both docklet sections as expected, the temporary INI holds its two comment lines,
// and the docklets were ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessWindow.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The dock's file form: FF FE, then UTF-16LE code units.
std::string Utf16File(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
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
    {
        std::ofstream list(root / "itemlist.conf", std::ios::binary | std::ios::trunc);
        list << Utf16File(std::wstring(kOdSection) +
                          L"[ZTDockItem]\ntype = docklet_vo\nname = Clock\nshow = normal\n"
                          L"path = TestVo/TestDockletVo.dll\nlabel = Clock\n\n");
    }
    const fs::path log = root / "docklet.log";
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_LOG", log.wstring().c_str());
    SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_SCRIPT", L"OnInitialize.label=Renamed by Brindle");

    std::wstring commandLine = L"\"" + (root / "Tolvane.exe").wstring() + L"\" -debug";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               root.wstring().c_str(), &startup, &process));

    // Started once the dock window exists and the second docklet has been asked for its icon.
    HWND dock = nullptr;
    for (int i = 0; i < 300 && (!dock || ReadBytes(log).find("OnIcon") == std::string::npos); ++i) {
        Sleep(50);
        dock = tolvane::test::FindProcessWindow(process.dwProcessId, L"ZTDockClass");
    }
    ASSERT_NE(dock, nullptr);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_BLOCK, 15000, &answer);
    const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_TRUE(ended);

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
        if (i > 0)
            EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    }

    EXPECT_EQ(ReadBytes(root / "itemlist.conf"),
              Utf16File(std::wstring(kOdSection) +
                        L"[ZTDockItem]\ntype = docklet_vo\nname = Clock\nshow = normal\n"
                        L"path = TestVo/TestDockletVo.dll\nloaded = 1\nlabel = Renamed by Brindle\n\n"));
    EXPECT_EQ(ReadBytes(root / "dockletstemp.ini"),
              "; Do not edit the contents of this file because\r\n; they will be overwritten by Tolvane");
}
