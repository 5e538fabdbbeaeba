// The item-list and exclusion files: what loading makes of their sections, and the bytes that
// saving writes, compared with checked-in files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DockFixture.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTDockItemWnd.h"
#include "foundation/ParserINI.h"

using tolvane::test::DockFixture;
using tolvane::ZTDock;

namespace {

// Compares saved lists byte for byte with checked-in files and checks the row a dock builds from
// its sections. Load parses fixtures into the options' sections first and only then makes a dock,
// whose constructor turns them into items; WriteLists then writes into the test folder, where
// Bytes reads the result back. Bytes opens in binary mode, so that line ends and the byte order
// mark count, narrows the path unit by unit, which limits it to ASCII names, and yields an empty
// string for a file it cannot open. Fixture and sample paths are relative and need the matching
// working directory.
std::string Bytes(const std::wstring& path)
{
    std::ifstream file(std::string(path.begin(), path.end()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::wstring Fixture(const wchar_t* name)
{
    return std::wstring(L"fixtures/") + name;
}

// True for a folder as well as for a file.
bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Lists : public DockFixture {
protected:
    // Parses a checked-in file into the options' sections, as the options' loading does.
    void Read(const wchar_t* fixture, ZParserINI::SectionList& into)
    {
        ZParserINI parser(false);
        // A failed ASSERT returns from Read only; Load carries on and still makes a dock.
        ASSERT_TRUE(parser.Parse(Fixture(fixture).c_str(), true, true)) << parser.GetErrorText().GetString();
        // The sections have to outlive this local parser, because the dock is built from them
        // after Read has returned.
        parser.GetSections(into);
    }
    std::unique_ptr<ZTDock> Load(const wchar_t* items, const wchar_t* exclusions = nullptr)
    {
        if (items)
            Read(items, options.GetItemSections());
        if (exclusions)
            Read(exclusions, options.GetExclusionSections());
        return std::make_unique<ZTDock>(&options, nullptr);
    }
    std::string Written(const wchar_t* name) const { return Bytes(folder / name); }
};

} // namespace

TEST_F(Lists, RowOfThreeKindsRoundTrips)
{
    auto loaded = Load(L"itemlist-row.conf");
    ASSERT_EQ(loaded->count, 3);
    EXPECT_EQ(loaded->GetItem(0)->type, 0);
    EXPECT_EQ(loaded->GetItem(0)->name, L"\u0411\u043b\u043e\u043a\u043d\u043e\u0442");
    EXPECT_EQ(loaded->GetItem(0)->showCommand, 2);
    EXPECT_EQ(loaded->GetItem(1)->type, 6);
    EXPECT_EQ(loaded->GetItem(2)->type, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded->GetItem(i)->target.left, i == 0 ? 0 : loaded->GetItem(i - 1)->target.Right());

    EXPECT_TRUE(loaded->WriteLists());
    // A file that cannot be opened reads as an empty string, so two missing files would compare as
    // equal; the size pins the fixture down first.
    ASSERT_EQ(Bytes(Fixture(L"itemlist-row.conf")).size(), 516u);
    EXPECT_EQ(Written(L"itemlist.conf"), Bytes(Fixture(L"itemlist-row.conf")));
    EXPECT_FALSE(Exists(folder / L"itemlist.conf~"));

    // The item sliding out is not written, nor any unsavable item.
    loaded->removalIndex = 0;
    loaded->state = tolvane::StateSlideOut;
    loaded->GetItem(1)->savable = false;
    EXPECT_TRUE(loaded->WriteLists());
    EXPECT_EQ(Written(L"itemlist.conf"), Bytes(Fixture(L"itemlist-separator.conf")));
    loaded->GetItem(2)->savable = false;
    EXPECT_TRUE(loaded->WriteLists());
    // An empty list still gives a file: just the UTF-16 little-endian byte order mark.
    EXPECT_EQ(Written(L"itemlist.conf"), std::string("\xFF\xFE", 2));
}

TEST_F(Lists, WindowsMinimizedIntoTheDockLeaveNoTraceInTheSavedList)
{
    // A save while windows sit in the dock writes what a save without them writes, so that
    // the file stays the same from one session to the next.
    auto loaded = Load(L"itemlist-row.conf");
    loaded->InsertItem(new ZTDockItemWnd(loaded.get()), 1);
    // Index 4 is the end of the row, which holds four items after the first insertion: one window
    // sits between saved items and one behind the last.
    loaded->InsertItem(new ZTDockItemWnd(loaded.get()), 4);
    ASSERT_EQ(loaded->count, 5);
    EXPECT_TRUE(loaded->WriteLists());
    EXPECT_EQ(Written(L"itemlist.conf"), Bytes(Fixture(L"itemlist-row.conf")));
}

TEST_F(Lists, UnknownKindsAreDroppedAndAnEmptyRowGetsASeparator)
{
    auto loaded = Load(L"itemlist-unknown.conf");
    ASSERT_EQ(loaded->count, 1);
    EXPECT_EQ(loaded->GetItem(0)->type, 1);
    EXPECT_TRUE(loaded->WriteLists());
    EXPECT_EQ(Written(L"itemlist.conf"), Bytes(Fixture(L"itemlist-separator.conf")));

    auto none = Load(nullptr);
    ASSERT_EQ(none->count, 1);
    EXPECT_EQ(none->GetItem(0)->type, 1);
}

TEST_F(Lists, ExclusionsAreReadByExactNamesAndWrittenInOrder)
{
    auto loaded = Load(nullptr, L"excluded-input.conf");
    EXPECT_EQ(loaded->excludedApplications.size(), 2u);
    EXPECT_TRUE(loaded->IsExcluded(L"C:\\B\\SECOND.EXE", 0));
    EXPECT_FALSE(loaded->IsExcluded(L"C:\\IGNORED.EXE", 0)); // other capitals: ignored
    EXPECT_EQ(loaded->excludedMinimize.size(), 1u);
    EXPECT_TRUE(loaded->WriteLists());
    EXPECT_EQ(Written(L"excluded.conf"), Bytes(Fixture(L"excluded-output.conf")));

    loaded->excludedApplications.clear();
    loaded->excludedMinimize.clear();
    EXPECT_TRUE(loaded->WriteLists());
    // The byte order mark and two UTF-16 line feeds. The explicit length of 6 is needed because
    // the text contains zero bytes, and a string made from the bare literal would end at the
    // first.
    EXPECT_EQ(Written(L"excluded.conf"), std::string("\xFF\xFE\x0A\x00\x0A\x00", 6));
}

TEST_F(Lists, AFailedWriteKeepsTheOldFiles)
{
    auto loaded = Load(L"itemlist-row.conf");
    ASSERT_TRUE(loaded->WriteLists());
    const std::string before = Written(L"itemlist.conf");
    const std::string exclusionsBefore = Written(L"excluded.conf");
    // Both lists change first; otherwise a file wrongly written anew would hold the same bytes and
    // go unnoticed.
    loaded->AddExclusion(L"c:/new.exe", 0);
    loaded->RemoveItem(0);
    // A folder where the temporary files go: neither can be written.
    folder.MakeFolder(L"itemlist.conf~");
    folder.MakeFolder(L"excluded.conf~");
    EXPECT_FALSE(loaded->WriteLists());
    EXPECT_EQ(Written(L"itemlist.conf"), before);
    EXPECT_EQ(Written(L"excluded.conf"), exclusionsBefore);
}

TEST_F(Lists, AutomaticSavesOnlyWhenAskedAndNotWhileShuttingDown)
{
    options.saveOnChange = false;
    dock->SaveIfAutoSave(true, true);
    EXPECT_FALSE(Exists(folder / L"itemlist.conf"));
    options.saveOnChange = true;
    dock->SetShuttingDown();
    dock->SaveIfAutoSave(true, true);
    EXPECT_FALSE(Exists(folder / L"itemlist.conf"));
    EXPECT_FALSE(Exists(folder / L"Tolvane.conf"));

    // A new dock, since the fixture's own is marked as shutting down. With only the second
    // argument true, both list files are written.
    auto running = Load(nullptr);
    running->SaveIfAutoSave(false, true);
    EXPECT_TRUE(Exists(folder / L"itemlist.conf"));
    EXPECT_TRUE(Exists(folder / L"excluded.conf"));
}

TEST_F(Lists, TheShippedSampleLoadsInFileOrder)
{
    ZParserINI parser(false);
    ASSERT_TRUE(parser.Parse(L"sample/itemlist.conf", true, true));
    parser.GetSections(options.GetItemSections());
    // The expected values are copied out before the dock is built, so they do not depend on what
    // its constructor leaves of the sections.
    std::vector<std::pair<int, CString>> expected;
    for (ZParserINI::Section* section : options.GetItemSections())
        expected.push_back({ZTDockItemFactory::TypeNumber(section->GetString(L"type", true)),
                            section->GetString(L"name", true)});
    // An empty row would be given a separator, and a single item has no order to check.
    ASSERT_GE(expected.size(), 2u);
    ZTDock loaded(&options, nullptr);
    ASSERT_EQ(loaded.count, static_cast<int>(expected.size()));
    for (int i = 0; i < loaded.count; ++i) {
        EXPECT_EQ(loaded.GetItem(i)->type, expected[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(loaded.GetItem(i)->name, expected[static_cast<size_t>(i)].second) << i;
    }
    // A click on a sample program's item raises its running window rather than starting a
    // second copy.
    int programs = 0;
    for (int i = 0; i < loaded.count; ++i) {
        if (loaded.GetItem(i)->type != ZTDockItemFactory::TypeNumber(L"shortcut"))
            continue;
        ++programs;
        EXPECT_TRUE(loaded.GetItem(i)->sameInstance) << "item " << i;
    }
    // Without this, a sample holding no shortcuts would pass with nothing checked.
    EXPECT_GT(programs, 0);
}
