// Options model: corrections after loading, saving into the loaded sections, errors of the
// three files, a failed save, and the plug-in and theme folder listings.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "PrintCString.h"
#include "TestFiles.h"
#include "foundation/ZTDockOptions.h"

using testfiles::Bytes;

namespace {

// The scratch folder as the dock's program folder: '/' separators and a trailing '/'.
CString AppFolder(const testfiles::ScratchFolder& folder)
{
    CString path(folder.Base().c_str());
    path.Replace(L'\\', L'/');
    return path;
}

std::wstring Text(const CString& text)
{
    return std::wstring(text.GetString(), text.GetLength());
}

} // namespace

TEST(OptionsTest, LoadCorrectsAndSaveWritesOnlyExistingKeys)
{
    struct Case {
        const char* name;
        std::wstring file;
        std::function<void(ZTDockOptions&)> check;
        std::wstring saved;  // what Save writes back
    };
    const Case cases[] = {
        {"zero and absent sizes are corrected", L"[Appearance]\nmagnifySize = 0\n",
         [](ZTDockOptions& o) {
             EXPECT_EQ(84, o.magnifySize);
             EXPECT_EQ(48, o.smallSize);
         },
         L"[Appearance]\n\nmagnifySize = 84\n\n"},
        {"itemsMagnify 2 becomes 7", L"[Appearance]\nitemsMagnify = 2\n",
         [](ZTDockOptions& o) { EXPECT_EQ(7, o.itemsMagnify); }, L"[Appearance]\n\nitemsMagnify = 7\n\n"},
        {"itemsMagnify 3 stays", L"[Appearance]\nitemsMagnify = 3\n",
         [](ZTDockOptions& o) { EXPECT_EQ(3, o.itemsMagnify); }, L"[Appearance]\n\nitemsMagnify = 3\n\n"},
        {"lower-case quality is high quality", L"[Performance]\nquality = normal\n",
         [](ZTDockOptions& o) { EXPECT_EQ(2, o.qualityMode); }, L"[Performance]\n\nquality = High\n\n"},
        {"itemDistance is never read", L"[Appearance]\nitemDistance = 5\n",
         [](ZTDockOptions& o) { EXPECT_EQ(0, o.itemDistance); }, L"[Appearance]\n\nitemDistance = 0\n\n"},
        {"a missing key reads 0 and is not added", L"[Behavior]\nlocked = 7\n",
         [](ZTDockOptions& o) {
             EXPECT_EQ(0, o.hotspotDelay);
             EXPECT_TRUE(o.locked);
             EXPECT_FALSE(o.saveOnExit);
         },
         L"[Behavior]\n\nlocked = 1\n\n"},
        {"empty theme and font take their defaults", L"[Appearance]\ntheme =\n[Label]\nfont = \nfontSize = 0\n",
         [](ZTDockOptions& o) {
             EXPECT_EQ(CString(L"Default"), o.theme);
             EXPECT_EQ(CString(L"Tahoma"), o.font);
             EXPECT_EQ(12, o.fontSize);
         },
         L"[Appearance]\n\ntheme = Default\n\n[Label]\n\nfont = Tahoma\nfontSize = 12\n\n"},
        {"keys are case-sensitive and kept verbatim", L"[Appearance]\nMagnifySize = 20\n",
         [](ZTDockOptions& o) { EXPECT_EQ(84, o.magnifySize); }, L"[Appearance]\n\nMagnifySize = 20\n\n"},
        {"unknown sections and keys keep their order",
         L"; comment\n[Zeta]\nb = 1\na = 2\n[Appearance]\nfoo = x\nsmallSize = 40\n[Alpha]\nk = v\n",
         [](ZTDockOptions& o) { EXPECT_EQ(40, o.smallSize); },
         L"[Zeta]\n\nb = 1\na = 2\n\n[Appearance]\n\nfoo = x\nsmallSize = 40\n\n[Alpha]\n\nk = v\n\n"},
        {"no file gives zero settings and a bare mark", L"",
         [](ZTDockOptions& o) {
             EXPECT_EQ(0, o.position);
             EXPECT_EQ(0, o.autoHideDelay);
             EXPECT_EQ(CString(L""), o.langResource);
         },
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::ScratchFolder folder(L"options");
        ZTDockOptions options;
        options.appFolder = AppFolder(folder);
        const std::wstring path = folder / L"Tolvane.conf";
        if (!c.file.empty())
            ASSERT_TRUE(testfiles::WriteBytes(path, testfiles::Utf16Le(c.file)));
        EXPECT_TRUE(options.Load());
        EXPECT_EQ(CString(L""), options.GetErrorText());
        c.check(options);
        EXPECT_TRUE(options.Save());
        EXPECT_EQ(testfiles::Utf16Le(c.saved), testfiles::ReadBytes(path));
    }
}

TEST(OptionsTest, ParseErrorInExclusionFileKeepsEarlierSections)
{
    testfiles::ScratchFolder folder(L"exclusions");
    ZTDockOptions options;
    options.appFolder = AppFolder(folder);
    testfiles::WriteBytes(folder / L"itemlist.conf", testfiles::Utf16Le(L"[ZTDockItem]\ntype = separator\n"));
    testfiles::WriteBytes(folder / L"excluded.conf",
                          testfiles::Utf16Le(L"[ZTDockExcludedApplication]\napplication = C:\\A.EXE\n[broken\n"));
    EXPECT_FALSE(options.Load());
    EXPECT_EQ(L"Parse error at line: 3 - file: " + Text(options.appFolder) + L"excluded.conf\n",
              Text(options.GetErrorText()));
    ASSERT_EQ(1u, options.GetExclusionSections().size());
    EXPECT_EQ(CString(L"C:\\A.EXE"),
              ZParserINI::GetString(options.GetExclusionSections(), L"ZTDockExcludedApplication", L"application", true));
    EXPECT_EQ(1u, options.GetItemSections().size());
}

TEST(OptionsTest, AppendErrorEndsEveryMessageWithOneLineFeed)
{
    ZTDockOptions options;
    options.AppendError(L"");
    options.AppendError(L"first");
    options.AppendError(L"second\n");
    EXPECT_EQ(CString(L"first\nsecond\n"), options.GetErrorText());
}

TEST(OptionsTest, FailedSaveLeavesTheOldFile)
{
    testfiles::ScratchFolder folder(L"failedsave");
    ZTDockOptions options;
    options.appFolder = AppFolder(folder);
    const std::wstring path = folder / L"Tolvane.conf";
    const Bytes old = testfiles::Utf16Le(L"[Position]\n\nposition = 4\n\n");
    ASSERT_TRUE(testfiles::WriteBytes(path, old));
    ASSERT_TRUE(options.Load());
    options.position = 9;
    CreateDirectoryW((path + L"~").c_str(), nullptr);
    EXPECT_FALSE(options.Save());
    EXPECT_EQ(old, testfiles::ReadBytes(path));
}

TEST(OptionsTest, EffectPluginsAndThemesAreListedFromTheirFolders)
{
    testfiles::ScratchFolder folder(L"folders");
    for (const wchar_t* sub : {L"plugins", L"plugins\\Pellam", L"plugins\\Foo.v2", L"themes", L"themes\\Default",
                               L"themes\\Glass"})
        CreateDirectoryW((folder / sub).c_str(), nullptr);
    testfiles::WriteBytes(folder / L"plugins\\notes.txt", "x");
    testfiles::WriteBytes(folder / L"themes\\readme.txt", "x");

    ZTDockOptions options;
    options.appFolder = AppFolder(folder);
    ASSERT_TRUE(options.Load());
    std::set<std::wstring> plugins;
    const std::wstring base = Text(options.appFolder);
    for (const CString& plugin : options.effectPlugins) {
        const std::wstring path = Text(plugin);
        EXPECT_EQ(std::wstring::npos, path.find(L'\\')) << testing::PrintToString(path);
        ASSERT_EQ(base, path.substr(0, base.size())) << "absolute, below the program folder";
        plugins.insert(path.substr(base.size()));
    }
    std::set<std::wstring> expected = {L"plugins/Pellam/Pellam.dll", L"plugins/Foo.v2/Foo.dll"};
    EXPECT_EQ(expected, plugins);

    std::set<std::wstring> themes;
    for (const CString& theme : options.ListThemes())
        themes.insert(Text(theme));
    EXPECT_EQ((std::set<std::wstring>{L"Default", L"Glass"}), themes);
}
