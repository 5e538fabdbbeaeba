// The data in the assembled program folder: the default options file holds every key with its
// default and survives a save byte for byte, the Default theme loads, and the sample item
// list parses into items of known kinds.
#include <gtest/gtest.h>

#include <set>

#include "PrintCString.h"
#include "TestFiles.h"
#include "foundation/OptionsTable.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace {

// The program folder relative to the test's working folder (set by the build).
const std::wstring kDockDir = DOCK_DIR;

// Turns a relative path into a full one with forward slashes, the form these tests give to
// appFolder. The path is resolved against the current working folder, and a separator at its end
// is kept.
CString AppFolderOf(const std::wstring& path)
{
    wchar_t full[MAX_PATH];
    GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    CString folder(full);
    folder.Replace(L'\\', L'/');
    return folder;
}

} // namespace

TEST(ShippedDataTest, DefaultOptionsFileHoldsEveryKeyWithItsDefaultAndSavesUnchanged)
{
    testfiles::ScratchFolder folder(L"shipped");
    const testfiles::Bytes shipped = testfiles::ReadBytes(kDockDir + L"Tolvane.conf");
    ASSERT_FALSE(shipped.empty());
    // The test saves later, so it works on a copy and leaves the program folder unchanged.
    ASSERT_TRUE(testfiles::WriteBytes(folder / L"Tolvane.conf", shipped));

    ZTDockOptions loaded;
    loaded.appFolder = AppFolderOf(folder.Base());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(CString(L""), loaded.GetErrorText());

    // The file lists the table's keys in the table's order, each with its default.
    ZTDockOptions defaults;
    // The table serves as the expected list: its order, section names and key names are compared
    // with the file.
    const std::span<const OptionKey> keys = OptionKeys();
    ZParserINI parser(true);
    // The file is parsed a second time on its own, because the loaded options do not show which
    // keys were present or in what order.
    ASSERT_TRUE(parser.Parse((folder / L"Tolvane.conf").c_str(), true, true));
    ZParserINI::SectionList sections;
    parser.GetSections(sections);
    // Runs on across section borders, since the table is one flat list. With two sections of three
    // keys, the second section starts at index 3.
    std::size_t index = 0;
    for (const ZParserINI::Section* section : sections) {
        for (const ZParserINI::KeyValue* pair : section->GetPairs()) {
            // Must stop the test before the table is indexed: a surplus key in the file would
            // otherwise read past its end.
            ASSERT_LT(index, keys.size());
            const OptionKey& key = keys[index++];
            SCOPED_TRACE(testing::PrintToString(std::wstring(key.key)));
            EXPECT_EQ(CString(key.section), section->GetName());
            EXPECT_EQ(CString(key.key), pair->key);
            // The type tells which member pointer of the entry to use. Applied to both objects, it
            // compares the loaded value with the built-in default.
            switch (key.type) {
            case OptionKey::Bool: EXPECT_EQ(defaults.*key.boolField, loaded.*key.boolField); break;
            case OptionKey::Int: EXPECT_EQ(defaults.*key.intField, loaded.*key.intField); break;
            case OptionKey::Text: EXPECT_EQ(defaults.*key.textField, loaded.*key.textField); break;
            }
        }
    }
    // Catches keys missing at the end of the file, which the loop alone would not notice.
    EXPECT_EQ(keys.size(), index);
    EXPECT_EQ(0, loaded.autoHideDelay);
    EXPECT_EQ(defaults.qualityMode, loaded.qualityMode);

    ASSERT_TRUE(loaded.Save());
    // Compares bytes, not values, so a change in encoding, blank lines or key order fails too.
    EXPECT_EQ(shipped, testfiles::ReadBytes(folder / L"Tolvane.conf"));
}

TEST(ShippedDataTest, DefaultThemeLoadsWithItsImages)
{
    ZTDockOptions options;
    options.appFolder = AppFolderOf(kDockDir);
    options.theme = L"Default";
    ZTDockTheme theme;
    ASSERT_TRUE(theme.Load(options, options.GetThemeConfPath()));
    ASSERT_TRUE(theme.backgroundBitmap);
    ASSERT_TRUE(theme.indicatorBitmaps[0]);
    ASSERT_TRUE(theme.poofBitmap);
    EXPECT_TRUE(testfiles::Exists(std::wstring(theme.themeFolder + theme.separatorImage)));

    const int width = static_cast<int>(theme.backgroundBitmap->GetWidth());
    const int height = static_cast<int>(theme.backgroundBitmap->GetHeight());
    // The left and right margins must leave at least one pixel column between them. The check on
    // the height below is looser and lets the margins use it up completely.
    EXPECT_LT(theme.outsideMarginLeft + theme.borderMarginLeft + theme.outsideMarginRight + theme.borderMarginRight,
              width);
    EXPECT_LE(theme.outsideMarginTop + theme.borderMarginTop + theme.outsideMarginBottom + theme.borderMarginBottom,
              height);
    // The brush is checked after the alpha has been set, not straight after loading.
    theme.SetBackgroundAlpha(150);
    EXPECT_TRUE(theme.panelBrush);
    // The height must be a whole multiple of the width, as with square frames stacked downwards:
    // 64 by 320 leaves 0, while 64 by 300 leaves 44 and fails.
    EXPECT_EQ(0u, theme.poofBitmap->GetHeight() % theme.poofBitmap->GetWidth());

    // The caller owns the returned bitmap, so it goes straight into a unique_ptr.
    std::unique_ptr<Gdiplus::Bitmap> icon(options.LoadDefaultIcon(48, 48));
    ASSERT_TRUE(icon);
    EXPECT_EQ(48u, icon->GetWidth());
}

TEST(ShippedDataTest, ProgramFolderHoldsTheDockletsFolder)
{
    EXPECT_TRUE(testfiles::Exists(kDockDir + L"docklets"));
}

TEST(ShippedDataTest, SampleItemListHoldsSixItemsOfKnownKinds)
{
    ZParserINI parser(true);
    ASSERT_TRUE(parser.Parse((kDockDir + L"itemlist.conf").c_str(), true, true));
    ZParserINI::SectionList sections;
    parser.GetSections(sections);
    ASSERT_EQ(6u, sections.size());
    const std::set<std::wstring> kinds = {L"shortcut", L"separator", L"window", L"application",
                                          L"docklet_vo", L"docklet_od", L"folder"};
    for (const ZParserINI::Section* section : sections) {
        EXPECT_EQ(CString(L"ZTDockItem"), section->GetName());
        // A set holds a value once at most, so the count is 1 for a known kind and 0 for an
        // unknown or missing one.
        EXPECT_EQ(1u, kinds.count(std::wstring(section->GetString(L"type", true))));
        // Shell icons of Wine's own programs all look alike: the sample ships its pictures.
        const CString icon = section->GetString(L"icon", true);
        // Separators are exempt from the picture check.
        if (section->GetString(L"type", true) != CString(L"separator")) {
            // The test for an empty name is needed as well: without a name the path is just the
            // program folder, and Exists is also used for folders in these tests.
            EXPECT_TRUE(testfiles::Exists(kDockDir + std::wstring(icon.GetString())) && !icon.IsEmpty()) << icon.GetString();
        }
    }
}
