// Start-up rules of the application object: the command line, the application folder of a
// program path, and the language library with its fallback.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CZTDockApp.h"
#include "foundation/ZTDockOptions.h"
#include "kit/Module.h"

namespace {

TEST(Startup, CommandLine)
{
    struct Case {
        const wchar_t* line;
        bool accepted;
        bool hooks;
    };
    // Acceptance and the hook switch are judged apart: "-debug x" is refused as a whole, yet the
    // hooks stay off because the word before the unknown one has already taken effect. A refused
    // "-DEBUG" or "/debug" leaves the hooks on.
    const Case cases[] = {
        {L"", true, true},
        {L" -debug -debug ", true, false},
        {L"-debug", true, false},
        {L"-DEBUG", false, true},
        {L"/debug", false, true},
        {L"-debug x", false, false},
    };
    for (const Case& c : cases) {
        // Each case needs its own object, because a "-debug" seen earlier would keep the hooks off
        // for the next line.
        CZTDockApp app;
        EXPECT_EQ(app.ParseCommandLine(c.line), c.accepted) << c.line;
        EXPECT_EQ(app.HooksEnabled(), c.hooks) << c.line;
    }
}

TEST(Startup, AppFolderOfTheProgramPath)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
    };
    // Only the last path component is cut, so a folder that shares the program's name stays. The
    // result has forward slashes and ends in one, except for a bare file name, which gives an
    // empty folder.
    const Case cases[] = {
        {L"C:\\Apps\\Dock\\Tolvane.exe", L"C:/Apps/Dock/"},
        {L"C:\\Tolvane\\Tolvane.exe", L"C:/Tolvane/"},
        {L"C:\\Apps\\TolvaneNew.exe", L"C:/Apps/"},
        {L"C:\\Apps\\dock.exe", L"C:/Apps/"}, // renamed: the folder it lies in
        {L"dock.exe", L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CZTDockApp::AppFolderFromPath(c.path), c.folder) << c.path;
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder = std::filesystem::path(temp) / L"tolvane-language-test";
        // An English library left by an earlier run would let the fallback succeed in the test
        // that expects none.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / L"lang");
        // The resource instance belongs to the whole process, so TearDown must put it back for the
        // tests that follow.
        before = kit::GetModule().GetResourceInstance();
    }
    void TearDown() override
    {
        kit::GetModule().SetResourceInstance(before);
        // With an error code the removal cannot throw; Windows refuses to delete the file of a
        // library that is still loaded.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    CString AppFolder() const
    {
        CString text(folder.wstring().c_str());
        text.Replace(L'\\', L'/');
        return text + L"/";
    }
    std::filesystem::path folder;
    HINSTANCE before = nullptr;
};

TEST_F(LanguageTest, AMissingLibraryFallsBackToEnglish)
{
    // Only the English library exists here, so a successful load can come only from the fallback.
    std::filesystem::copy_file(LANGUAGE_LIBRARY_PATH, folder / L"lang" / L"tov_english.lang");
    CZTDockApp app;
    app.GetOptions()->appFolder = AppFolder();
    app.GetOptions()->langResource = L"tov_missing.lang";
    ASSERT_TRUE(app.LoadLanguage());
    EXPECT_NE(kit::GetModule().GetResourceInstance(), before);
    CString caption;
    caption.LoadString(102);
    EXPECT_FALSE(caption.IsEmpty());
}

TEST_F(LanguageTest, NoLibraryLeavesTheResourceInstance)
{
    CZTDockApp app;
    app.GetOptions()->appFolder = AppFolder();
    app.GetOptions()->langResource = L"tov_missing.lang";
    EXPECT_FALSE(app.LoadLanguage());
    EXPECT_EQ(kit::GetModule().GetResourceInstance(), before);
}

} // namespace
