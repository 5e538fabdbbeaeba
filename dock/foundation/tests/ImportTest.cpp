// Import of foreign background definitions as new themes.
#include <gtest/gtest.h>

#include "PrintCString.h"
#include "TestFiles.h"
#include "foundation/ZTDockOptions.h"

using testfiles::Bytes;

namespace {

// A program folder with "themes/" and a download folder holding a foreign definition.
class ImportFolder {
public:
    ImportFolder() : folder(L"import")
    {
        // CreateDirectoryW makes one level at a time, so each parent has to come before its
        // children.
        CreateDirectoryW((folder / L"app").c_str(), nullptr);
        CreateDirectoryW((folder / L"app\\themes").c_str(), nullptr);
        CreateDirectoryW((folder / L"pkg").c_str(), nullptr);
        CreateDirectoryW((folder / L"pkg\\Glass").c_str(), nullptr);
        CString app((folder / L"app\\").c_str());
        // The options expect the program folder with '/' separators and a trailing one, because
        // paths such as "themes/Glass" are appended to it directly.
        app.Replace(L'\\', L'/');
        options.appFolder = app;
    }

    // Writes pkg/Glass/<file> (UTF-16LE) and the images it names; returns its path with backslashes.
    std::wstring AddForeign(const std::wstring& text, std::initializer_list<const wchar_t*> images = {})
    {
        // The folder that holds the definition gives the theme its name, so this one is imported
        // as "Glass", the folder ThemeFile looks in.
        const std::wstring path = folder / L"pkg\\Glass\\panel-definition.ini";
        testfiles::WriteBytes(path, testfiles::Utf16Le(text));
        // With no images listed only the definition is written; images from an earlier call stay
        // where they are.
        for (const wchar_t* image : images)
            testfiles::WriteBytes(folder / (std::wstring(L"pkg\\Glass\\") + image), "image bytes");
        return path;
    }

    std::wstring ThemeFile() const { return folder / L"app\\themes\\Glass\\theme.conf"; }

    testfiles::ScratchFolder folder;
    ZTDockOptions options;
};

// The spelling of sections and keys varies on purpose, since a foreign definition is read without
// regard to case. Its MarginLeft becomes borderMarginLeft in the theme.
const wchar_t* const kForeign =
    L"[panel]\nimage = panel.png\nOutsideMarginLeft = 1\nOUTSIDEMARGINTOP = 2\nOutsideMarginRight = 3\n"
    L"OutsideMarginBottom = 4\nMarginLeft = 10\nMarginTop = 11\nMarginRight = 12\nMarginBottom = 13\n"
    L"FillMode = Stretch\n[Separator]\nImage = sep.png\nMarginTop = 5\nmarginbottom = 6\n";

} // namespace

TEST(ImportTest, FullImportWritesTheThemeAndCopiesBothImages)
{
    ImportFolder app;
    const std::wstring foreign = app.AddForeign(kForeign, {L"panel.png", L"sep.png"});
    EXPECT_TRUE(app.options.ImportDockBackground(foreign.c_str()));
    EXPECT_EQ(CString(L""), app.options.GetErrorText());
    EXPECT_EQ(testfiles::ReadBytes(L"data\\import-theme.expected"), testfiles::ReadBytes(app.ThemeFile()));
    EXPECT_EQ("image bytes", testfiles::ReadBytes(app.folder / L"app\\themes\\Glass\\panel.png"));
    EXPECT_EQ("image bytes", testfiles::ReadBytes(app.folder / L"app\\themes\\Glass\\sep.png"));
    // A file with "~" appended would be a leftover of the save.
    EXPECT_FALSE(testfiles::Exists(app.ThemeFile() + L"~"));
}

TEST(ImportTest, MissingSeparatorGivesAnEmptySectionAndAnEmptyName)
{
    ImportFolder app;
    const std::wstring foreign = app.AddForeign(L"[Panel]\nImage = panel.png\n", {L"panel.png"});
    // The absent separator leaves an empty image name. Copying that fails and makes the result
    // false, but the theme file is still written.
    EXPECT_FALSE(app.options.ImportDockBackground(foreign.c_str()));
    EXPECT_EQ(CString(L"Could not copy file: \n"), app.options.GetErrorText());
    // All five sections are written even when they have no keys. Margins absent from the
    // definition are left out, while "margin = 5" is there without being in it.
    EXPECT_EQ(testfiles::Utf16Le(L"[Description]\n\nname = Glass\n\n[Background]\n\nimage = panel.png\nmargin = 5\n\n"
                                 L"[Separator]\n\n\n[Indicator]\n\n\n[Poof]\n\n\n"),
              testfiles::ReadBytes(app.ThemeFile()));
}

TEST(ImportTest, SecondImportRewritesTheThemeAndReportsWhatWasAlreadyThere)
{
    ImportFolder app;
    const std::wstring foreign = app.AddForeign(kForeign, {L"panel.png", L"sep.png"});
    ASSERT_TRUE(app.options.ImportDockBackground(foreign.c_str()));

    // The user changed the definition and imports it again to update the theme.
    std::wstring changed = kForeign;
    // 15 is the length of "MarginLeft = 10". The search cannot stop at OutsideMarginLeft, because
    // that line has the value 1.
    changed.replace(changed.find(L"MarginLeft = 10"), 15, L"MarginLeft = 20");
    app.AddForeign(changed);
    // Messages accumulate in an options object, so a fresh one shows just those of the second
    // import.
    ZTDockOptions again;
    again.appFolder = app.options.appFolder;
    // The folder and images left by the first import count as errors, so the result is false
    // although the theme file is updated.
    EXPECT_FALSE(again.ImportDockBackground(foreign.c_str()));
    const CString themeFolder = app.options.appFolder + L"themes/Glass";
    EXPECT_EQ(L"File already exists.\nDirectory could not be created: " + themeFolder +
                  L"\nCould not copy file: panel.png\nCould not copy file: sep.png\n",
              again.GetErrorText());
    Bytes expected = testfiles::ReadBytes(L"data\\import-theme.expected");
    // The text searched for must carry no byte-order mark, or it would not be found in the middle
    // of the file.
    const Bytes from = testfiles::Utf16Le(L"borderMarginLeft = 10", false);
    const Bytes to = testfiles::Utf16Le(L"borderMarginLeft = 20", false);
    const size_t at = expected.find(from);
    ASSERT_NE(Bytes::npos, at);
    expected.replace(at, from.size(), to);
    EXPECT_EQ(expected, testfiles::ReadBytes(app.ThemeFile())) << "the theme file is written again";
    EXPECT_EQ("image bytes", testfiles::ReadBytes(app.folder / L"app\\themes\\Glass\\panel.png"));
}

TEST(ImportTest, TheShippedDefaultThemeIsNeverReplaced)
{
    ImportFolder app;
    CreateDirectoryW((app.folder / L"app\\themes\\Default").c_str(), nullptr);
    const std::wstring shippedFile = app.folder / L"app\\themes\\Default\\theme.conf";
    const Bytes shipped = testfiles::Utf16Le(L"[Description]\n\nname = Default\n\n");
    ASSERT_TRUE(testfiles::WriteBytes(shippedFile, shipped));
    // Differs from the shipped theme only in case. Windows treats both names as the same folder,
    // so the check has to ignore case as well.
    CreateDirectoryW((app.folder / L"pkg\\default").c_str(), nullptr);
    const std::wstring foreign = app.folder / L"pkg\\default\\panel.ini";
    ASSERT_TRUE(testfiles::WriteBytes(foreign, testfiles::Utf16Le(kForeign)));

    EXPECT_FALSE(app.options.ImportDockBackground(foreign.c_str()));
    EXPECT_EQ(CString(L"The theme \"Default\" ships with the dock and cannot be replaced.\n"),
              app.options.GetErrorText());
    EXPECT_EQ(shipped, testfiles::ReadBytes(shippedFile));
}

TEST(ImportTest, ImageNamesThatAreNotPlainFileNamesAreRefused)
{
    ImportFolder app;
    // "..\..\evil.dll" reaches this file from the source folder and the program folder from the theme's.
    testfiles::WriteBytes(app.folder / L"evil.dll", "payload");
    // "C:sep.png" contains no separator but still names a place on a drive, so looking for slashes
    // alone would let it through.
    const std::wstring foreign =
        app.AddForeign(L"[Panel]\nImage = ..\\..\\evil.dll\n[Separator]\nImage = C:sep.png\n");
    EXPECT_FALSE(app.options.ImportDockBackground(foreign.c_str()));
    EXPECT_EQ(CString(L"Could not copy file: ..\\..\\evil.dll\nCould not copy file: C:sep.png\n"),
              app.options.GetErrorText());
    // The two places a copy could land when the name is followed from the theme's folder or from
    // one level below it.
    EXPECT_FALSE(testfiles::Exists(app.folder / L"app\\evil.dll"));
    EXPECT_FALSE(testfiles::Exists(app.folder / L"app\\themes\\evil.dll"));
}

TEST(ImportTest, MessagesAccumulateAcrossImports)
{
    ImportFolder app;
    // The import's result depends on whether any message is stored, including one that was there
    // before it began.
    app.options.AppendError(L"earlier problem");
    const std::wstring foreign = app.AddForeign(kForeign, {L"panel.png", L"sep.png"});
    EXPECT_FALSE(app.options.ImportDockBackground(foreign.c_str())) << "an earlier message fails a good import";
    EXPECT_TRUE(testfiles::Exists(app.ThemeFile()));
    // The import itself added nothing, which shows that the false result came from the earlier
    // message alone.
    EXPECT_EQ(CString(L"earlier problem\n"), app.options.GetErrorText());
}
