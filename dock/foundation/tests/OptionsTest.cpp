// Options model: defaults for missing keys, corrections and ranges after loading, saving
// every key into the loaded sections, errors of the three files, a failed save, and the
// plug-in and theme folder listings.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "HeldFile.h"
#include "PrintCString.h"
#include "TestFiles.h"
#include "foundation/OptionsTable.h"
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
    // Passing the length keeps the whole text even if it contains a null character.
    return std::wstring(text.GetString(), text.GetLength());
}

// The lines of the saved file, without the byte-order mark and the empty lines.
std::vector<std::wstring> SavedLines(const std::wstring& path)
{
    const Bytes bytes = testfiles::ReadBytes(path);
    std::vector<std::wstring> lines;
    std::wstring line;
    // Starts behind the two bytes of the byte-order mark. The bound i + 1 keeps an empty file or
    // an odd last byte from being read past the end.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // Little-endian: the bytes 5B 00 give 0x005B, '['. Without the unsigned casts a byte from
        // 0x80 up would be sign-extended and spoil the other half.
        const wchar_t unit = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit != L'\n') {
            line += unit;
        } else if (!line.empty()) {
            // A line is stored when its line feed arrives, so a last line without one is not
            // returned.
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

// Whether `expected` appear among `lines` in this order (other lines may stand between).
::testing::AssertionResult InOrder(const std::vector<std::wstring>& lines, const std::vector<std::wstring>& expected)
{
    // Moves only forward and steps past each match, so a line wanted twice has to be there twice.
    // Wanting {a, c} succeeds on a, b, c and fails on c, a.
    size_t at = 0;
    for (const std::wstring& want : expected) {
        while (at < lines.size() && lines[at] != want)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing or out of order: " << testing::PrintToString(want);
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The file as the table would write it, one section at a time: its header, then every key
// of the section in table order.
std::vector<std::vector<std::wstring>> TableSections()
{
    std::vector<std::vector<std::wstring>> sections;
    const wchar_t* section = nullptr;
    for (const OptionKey& key : OptionKeys()) {
        // A header starts whenever the section name changes, so the table has to keep the keys of
        // a section together. The names are compared as text because equal literals need not share
        // an address.
        if (section == nullptr || wcscmp(section, key.section) != 0)
            sections.push_back({L"[" + std::wstring(key.section) + L"]"});
        section = key.section;
        sections.back().push_back(key.key);
    }
    return sections;
}

// Whether every section of the table is in the lines with all its keys in table order.
::testing::AssertionResult HoldsEveryKey(const std::vector<std::wstring>& keys)
{
    // Each section is searched for from the first line, so the sections themselves may stand in
    // any order. A loaded file keeps its own order, and only the keys within a section have to
    // follow the table.
    for (const std::vector<std::wstring>& section : TableSections()) {
        ::testing::AssertionResult result = InOrder(keys, section);
        if (!result)
            return result;
    }
    return ::testing::AssertionSuccess();
}

// The whole file as the table would write it.
std::vector<std::wstring> TableOrder()
{
    std::vector<std::wstring> lines;
    for (const std::vector<std::wstring>& section : TableSections())
        lines.insert(lines.end(), section.begin(), section.end());
    return lines;
}

// Just the keys and headers of saved lines ("key = value" becomes "key").
std::vector<std::wstring> KeysOf(const std::vector<std::wstring>& lines)
{
    std::vector<std::wstring> keys;
    // line[0] relies on SavedLines having dropped the empty lines. A line without " = " is kept
    // whole, because find then returns npos.
    for (const std::wstring& line : lines)
        keys.push_back(line[0] == L'[' ? line : line.substr(0, line.find(L" = ")));
    return keys;
}

} // namespace

TEST(OptionsTest, LoadCorrectsPresentKeysAndSaveKeepsTheirPlaces)
{
    struct Case {
        const char* name;
        std::wstring file;
        std::function<void(ZTDockOptions&)> check;
        std::vector<std::wstring> saved;  // lines the saved file holds in this order
    };
    // Each case loads a small file, checks the fields, saves, and looks for the listed lines in
    // the result. The corrections show in both places: itemsMagnify 2 is loaded as 7 and saved as
    // 7, and "quality = normal" is loaded as mode 2 and saved as "High". An itemDistance of 5 is
    // ignored and saved as 0.
    const Case cases[] = {
        {"zero and absent sizes", L"[Appearance]\nmagnifySize = 0\n",
         [](ZTDockOptions& o) {
             // A zero is not treated like a missing key: it becomes 84, while an absent
             // magnifySize becomes 64, as the case with the key in the wrong case shows.
             EXPECT_EQ(84, o.magnifySize);
             EXPECT_EQ(32, o.smallSize) << "absent: the default";
         },
         {L"[Appearance]", L"magnifySize = 84", L"smallSize = 32"}},
        {"itemsMagnify 2 becomes 7", L"[Appearance]\nitemsMagnify = 2\n",
         [](ZTDockOptions& o) { EXPECT_EQ(7, o.itemsMagnify); }, {L"itemsMagnify = 7"}},
        {"itemsMagnify 3 stays", L"[Appearance]\nitemsMagnify = 3\n",
         [](ZTDockOptions& o) { EXPECT_EQ(3, o.itemsMagnify); }, {L"itemsMagnify = 3"}},
        {"lower-case quality is high quality", L"[Performance]\nquality = normal\n",
         [](ZTDockOptions& o) { EXPECT_EQ(2, o.qualityMode); }, {L"[Performance]", L"quality = High"}},
        {"itemDistance is never read", L"[Appearance]\nitemDistance = 5\n",
         [](ZTDockOptions& o) { EXPECT_EQ(0, o.itemDistance); }, {L"itemDistance = 0"}},
        {"a missing key takes its default", L"[Behavior]\nlocked = 7\n",
         [](ZTDockOptions& o) {
             EXPECT_EQ(250, o.hotspotDelay);
             // Any number but zero counts as true, so the 7 in the file is saved as 1.
             EXPECT_TRUE(o.locked);
             EXPECT_TRUE(o.saveOnExit);
             EXPECT_EQ(0, o.autoHideDelay) << "no default: 0";
         },
         {L"[Behavior]", L"alwaysOnTop = 0", L"locked = 1", L"saveOnExit = 1", L"hotspotDelay = 250"}},
        {"empty theme and font take their defaults", L"[Appearance]\ntheme =\n[Label]\nfont = \nfontSize = 0\n",
         [](ZTDockOptions& o) {
             // A key with an empty value is treated as if it were missing.
             EXPECT_EQ(CString(L"Default"), o.theme);
             EXPECT_EQ(CString(L"Tahoma"), o.font);
             // Zero takes the default of 12 here and is not raised to 7, the smallest size, as a 3
             // would be.
             EXPECT_EQ(12, o.fontSize);
         },
         {L"[Appearance]", L"theme = Default", L"[Label]", L"font = Tahoma", L"fontSize = 12"}},
        {"keys are case-sensitive and kept verbatim", L"[Appearance]\nMagnifySize = 20\n",
         [](ZTDockOptions& o) { EXPECT_EQ(64, o.magnifySize); },
         {L"[Appearance]", L"magnifySize = 64", L"smallSize = 32", L"hidePoofs = 0", L"MagnifySize = 20"}},
        {"unknown sections and keys keep their order; new sections follow them",
         L"; comment\n[Zeta]\nb = 1\na = 2\n[Appearance]\nfoo = x\nsmallSize = 40\n[Alpha]\nk = v\n",
         [](ZTDockOptions& o) { EXPECT_EQ(40, o.smallSize); },
         {L"[Zeta]", L"b = 1", L"a = 2", L"[Appearance]", L"magnifySize = 64", L"foo = x", L"smallSize = 40",
          L"itemDistance = 0", L"[Alpha]", L"k = v", L"[Language]", L"langResource = tov_english.lang",
          L"[Position]", L"[Performance]", L"magnifyTransitionOut = 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case keeps the file saved by one from being loaded by the
        // next.
        testfiles::ScratchFolder folder(L"options");
        ZTDockOptions options;
        options.appFolder = AppFolder(folder);
        const std::wstring path = folder / L"Tolvane.conf";
        ASSERT_TRUE(testfiles::WriteBytes(path, testfiles::Utf16Le(c.file)));
        // The item list and the exclusion file do not exist here, so this also shows that missing
        // files are no error.
        EXPECT_TRUE(options.Load());
        EXPECT_EQ(CString(L""), options.GetErrorText());
        // Runs before Save, so it sees the values as Load left them.
        c.check(options);
        EXPECT_TRUE(options.Save());
        const std::vector<std::wstring> lines = SavedLines(path);
        // The listed lines are compared with their values; the check after it looks at the key
        // names alone but covers the entire table.
        EXPECT_TRUE(InOrder(lines, c.saved));
        EXPECT_TRUE(HoldsEveryKey(KeysOf(lines))) << "every key, in table order within its section";
    }
}

TEST(OptionsTest, MissingFileLoadsTheDefaultsAndSavesEveryKey)
{
    testfiles::ScratchFolder folder(L"nofile");
    const std::wstring path = folder / L"Tolvane.conf";
    {
        ZTDockOptions options;
        options.appFolder = AppFolder(folder);
        ASSERT_TRUE(options.Load());
        // Never loaded, so it holds what the constructor set. The loop below proves that loading
        // without a file gives the same values, key by key.
        const ZTDockOptions defaults;
        EXPECT_TRUE(options.saveOnExit && options.saveOnChange && options.saveItems);
        EXPECT_EQ(150, options.backgroundAlpha);
        EXPECT_EQ(4, options.position);
        EXPECT_EQ(CString(L"tov_english.lang"), options.langResource);
        for (const OptionKey& key : OptionKeys()) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(key.key)));
            // The type tells which of the three member pointers of a table entry applies.
            switch (key.type) {
            case OptionKey::Bool: EXPECT_EQ(defaults.*key.boolField, options.*key.boolField); break;
            case OptionKey::Int: EXPECT_EQ(defaults.*key.intField, options.*key.intField); break;
            case OptionKey::Text: EXPECT_EQ(defaults.*key.textField, options.*key.textField); break;
            }
        }
        // Both values differ from their defaults of 4 and 250, so the reload further down cannot
        // pass by falling back to them.
        options.position = 9;
        options.hotspotDelay = 400;
        ASSERT_TRUE(options.Save());
    }
    // There was no file whose lines had to be kept, so the result can be compared exactly and not
    // just searched.
    EXPECT_EQ(TableOrder(), KeysOf(SavedLines(path))) << "every key of the table, nothing else";

    // A second object has to read everything from disk, so nothing can survive from the first one
    // in memory.
    ZTDockOptions reloaded;
    reloaded.appFolder = AppFolder(folder);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(9, reloaded.position);
    EXPECT_EQ(400, reloaded.hotspotDelay);
    EXPECT_TRUE(reloaded.saveItems);
}

TEST(OptionsTest, KeyMissingFromAnOlderFileIsAddedInItsPlaceAndKeepsTheChange)
{
    testfiles::ScratchFolder folder(L"olderfile");
    const std::wstring path = folder / L"Tolvane.conf";
    // In the table hotspotDelay stands between these two keys, so the save has to insert it there
    // and not at the end of the section.
    ASSERT_TRUE(testfiles::WriteBytes(
        path, testfiles::Utf16Le(L"[Behavior]\nuseMarginHotspot = 0\nhotspotFullMargin = 0\n")));
    ZTDockOptions options;
    options.appFolder = AppFolder(folder);
    ASSERT_TRUE(options.Load());
    // The missing key is loaded with its default; the change to 700 then has to reach the file
    // although the file had no line for it.
    EXPECT_EQ(250, options.hotspotDelay);
    options.hotspotDelay = 700;
    ASSERT_TRUE(options.Save());
    EXPECT_TRUE(InOrder(SavedLines(path), {L"useMarginHotspot = 0", L"hotspotDelay = 700", L"hotspotFullMargin = 0"}));

    ZTDockOptions reloaded;
    reloaded.appFolder = AppFolder(folder);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(700, reloaded.hotspotDelay);
    EXPECT_FALSE(reloaded.useMarginHotspot);
}

TEST(OptionsTest, OnlyNumbersThatWouldHarmTheDockAreHeldToTheirPagesRanges)
{
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        int written;
        int loaded;
    };
    // A number out of range moves to the nearest limit: 100000 becomes 256 and -5 becomes 16 for
    // the sizes, 12 becomes 11 and -3 becomes 0 for the position. The limits themselves stay as
    // they are. A zero in magnifySize or fontSize is left out here because it is replaced by
    // another rule, checked in the first test.
    const Case cases[] = {
        // A damaged file: sizes and counts the dock could never draw, places it could not be.
        {L"Appearance", L"magnifySize", 100000, 256},
        {L"Appearance", L"smallSize", 50000, 256},
        {L"Appearance", L"itemsMagnify", 100000, 11},
        {L"Appearance", L"smallSize", -5, 16},
        {L"Appearance", L"magnifySize", 15, 16},
        {L"Position", L"position", 12, 11},
        {L"Position", L"position", -3, 0},
        {L"Position", L"positionMargin", -10, 0},
        {L"Behavior", L"itemAnimationCount", 0, 1},
        {L"Behavior", L"itemAnimationCount", 500, 50},
        {L"Label", L"fontSize", 200, 71},
        {L"Label", L"fontSize", 3, 7},
        // Beyond what the pages offer, but nothing the dock cannot live with: as written.
        {L"Appearance", L"backgroundAlpha", 300, 300},
        {L"Appearance", L"backgroundAlpha", -1, -1},
        {L"Behavior", L"hotspotDelay", 999999, 999999},
        {L"Behavior", L"autoHideDelay", 15000, 15000},
        {L"Behavior", L"autoHideDelay", -1, -1},
        {L"Behavior", L"minimizePosition", -5000, -5000},
        {L"Behavior", L"newIconsPosition", 5000, 5000},
        {L"Label", L"alphaLabel", 0, 0},
        {L"Label", L"alphaEdge", 0, 0},
        {L"Label", L"alphaShadow", 256, 256},
        {L"Performance", L"magnifyTransitionIn", 0, 0},
        {L"Performance", L"magnifyTransitionOut", 100, 100},
        // What the pages can set stays exactly as it is.
        {L"Appearance", L"magnifySize", 16, 16},
        {L"Appearance", L"smallSize", 256, 256},
        {L"Appearance", L"itemsMagnify", 11, 11},
        {L"Position", L"position", 11, 11},
        {L"Position", L"positionMargin", 700, 700},
        {L"Behavior", L"autoHideDelay", 10000, 10000},
        {L"Label", L"fontSize", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.key) + L" = " + std::to_wstring(c.written)));
        testfiles::ScratchFolder folder(L"ranges");
        // The file holds this one key, so the other options take their defaults and cannot affect
        // the result.
        ASSERT_TRUE(testfiles::WriteBytes(folder / L"Tolvane.conf",
                                          testfiles::Utf16Le(L"[" + std::wstring(c.section) + L"]\n" + c.key +
                                                             L" = " + std::to_wstring(c.written) + L"\n")));
        ZTDockOptions options;
        options.appFolder = AppFolder(folder);
        ASSERT_TRUE(options.Load());
        // The entry is found by the key name alone, without the section, so the names used in the
        // cases must be unique in the table.
        const OptionKey* key = nullptr;
        for (const OptionKey& candidate : OptionKeys())
            if (wcscmp(candidate.key, c.key) == 0)
                key = &candidate;
        // Catches a key misspelled in the cases before the null pointer would be used.
        ASSERT_NE(nullptr, key);
        // Reads the integer member without looking at the type, so the cases may name only number
        // keys.
        EXPECT_EQ(c.loaded, options.*key->intField);
    }
}

TEST(OptionsTest, TheNextSaveWritesBackWhatTheUserWroteExceptTheHeldNumbers)
{
    // A complete file with values beyond what the settings pages offer, loaded and saved as the
    // dock does on its own (nobody opened the settings): only the held numbers change.
    const std::vector<std::pair<std::wstring, std::wstring>> edited = {
        {L"autoHideDelay", L"15000"}, {L"alphaEdge", L"0"},           {L"hotspotDelay", L"20000"},
        {L"backgroundAlpha", L"300"}, {L"minimizePosition", L"-5000"}, {L"magnifyTransitionOut", L"40"},
        {L"magnifySize", L"100000"},  {L"itemAnimationCount", L"900"}, {L"fontSize", L"500"},
    };
    // Three of the nine edited numbers are held to their limits: 100000 becomes 256, 900 becomes
    // 50 and 500 becomes 71. The other six have to come back as written.
    const std::vector<std::pair<std::wstring, std::wstring>> held = {
        {L"magnifySize", L"256"}, {L"itemAnimationCount", L"50"}, {L"fontSize", L"71"}};

    testfiles::ScratchFolder folder(L"keptvalues");
    const std::wstring path = folder / L"Tolvane.conf";
    {
        // Saving without loading first writes the full set of defaults, which gives a complete
        // file to edit.
        ZTDockOptions defaults;
        defaults.appFolder = AppFolder(folder);
        ASSERT_TRUE(defaults.Save());
    }
    // Takes the lines by value and returns a changed copy, so the lines passed in stay available
    // for the comparison at the end.
    auto withValues = [](std::vector<std::wstring> lines, const std::vector<std::pair<std::wstring, std::wstring>>& values) {
        // rfind with position 0 matches only at the start of the line, and the " = " makes sure
        // the whole key name matches and not just its beginning.
        for (std::wstring& line : lines)
            for (const auto& [key, value] : values)
                if (line.rfind(key + L" = ", 0) == 0)
                    line = key + L" = " + value;
        return lines;
    };
    const std::vector<std::wstring> written = withValues(SavedLines(path), edited);
    std::wstring text;
    // The empty lines between sections are lost here. That does no harm, because SavedLines drops
    // them from the saved file too.
    for (const std::wstring& line : written)
        text += line + L"\n";
    ASSERT_TRUE(testfiles::WriteBytes(path, testfiles::Utf16Le(text)));

    ZTDockOptions options;
    options.appFolder = AppFolder(folder);
    ASSERT_TRUE(options.Load());
    ASSERT_TRUE(options.Save());
    // The expected lines are the edited ones with the held values put in, so any other change of
    // value, key or order fails the test.
    EXPECT_EQ(withValues(written, held), SavedLines(path));
}

TEST(OptionsTest, ParseErrorInExclusionFileKeepsEarlierSections)
{
    testfiles::ScratchFolder folder(L"exclusions");
    ZTDockOptions options;
    options.appFolder = AppFolder(folder);
    // A good item list beside the broken exclusion file shows at the end that an error in one file
    // does not stop the other from being read.
    testfiles::WriteBytes(folder / L"itemlist.conf", testfiles::Utf16Le(L"[ZTDockItem]\ntype = separator\n"));
    testfiles::WriteBytes(folder / L"excluded.conf",
                          testfiles::Utf16Le(L"[ZTDockExcludedApplication]\napplication = C:\\A.EXE\n[broken\n"));
    // The header without its closing bracket is the third line, which is the number the message
    // has to give.
    EXPECT_FALSE(options.Load());
    EXPECT_EQ(L"Parse error at line: 3 - file: " + Text(options.appFolder) + L"excluded.conf\n",
              Text(options.GetErrorText()));
    // The section completed before the bad line is kept, although Load as a whole reports failure.
    ASSERT_EQ(1u, options.GetExclusionSections().size());
    EXPECT_EQ(CString(L"C:\\A.EXE"),
              ZParserINI::GetString(options.GetExclusionSections(), L"ZTDockExcludedApplication", L"application", true));
    EXPECT_EQ(1u, options.GetItemSections().size());
}

TEST(OptionsTest, AppendErrorEndsEveryMessageWithOneLineFeed)
{
    ZTDockOptions options;
    // An empty message adds nothing, not even a line feed.
    options.AppendError(L"");
    options.AppendError(L"first");
    // Already ends with a line feed, so no second one is added; "first" has none and gets one.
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
    // A directory that occupies the name with "~" makes the save fail before the real file is
    // touched.
    CreateDirectoryW((path + L"~").c_str(), nullptr);
    EXPECT_FALSE(options.Save());
    // The new position of 9 must not have reached the file; its bytes are the same as before.
    EXPECT_EQ(old, testfiles::ReadBytes(path));
}

// Another program (a sync or backup tool, an editor, a virus scan) holds one of the three
// files without sharing while the dock starts. Let go during the wait, the file loads as
// usual; still held when the wait gives up, it reads as empty but is never written over,
// not even once it is free again. A missing file is no held one: no wait, and it is saved.
TEST(OptionsTest, AFileHeldByAnotherProgramIsWaitedForAndNeverWrittenOverUnread)
{
    // The position differs from its default of 4, so the value 9 proves that the file was really
    // read.
    const Bytes conf = testfiles::Utf16Le(L"[Position]\n\nposition = 9\n\n");
    const Bytes items = testfiles::Utf16Le(L"[ZTDockItem]\n\ntype = separator\n\n[ZTDockItem]\n\ntype = separator\n\n");
    const Bytes exclusions = testfiles::Utf16Le(L"[ZTDockExcludedMinimize]\n\napplication = C:\\A.EXE\n\n");
    struct Case {
        const wchar_t* name;
        ZTDockOptions::ConfFile kind;
        // The file's sections as read, when it loaded.
        std::function<size_t(ZTDockOptions&)> sectionsRead;
    };
    // The first entry has no section list to count, so it answers 1 when the position came from
    // the file and 0 when it is still the default.
    const Case cases[] = {
        {L"Tolvane.conf", ZTDockOptions::OptionsFile, [](ZTDockOptions& o) { return o.position == 9 ? 1u : 0u; }},
        {L"itemlist.conf", ZTDockOptions::ItemListFile, [](ZTDockOptions& o) { return o.GetItemSections().size(); }},
        {L"excluded.conf", ZTDockOptions::ExclusionFile,
         [](ZTDockOptions& o) { return o.GetExclusionSections().size(); }},
    };
    // Goes with the cases by index; the item list holds two separators, hence the 2.
    const size_t expectedSections[] = {1, 2, 1};
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& held = cases[c];
        SCOPED_TRACE(testing::PrintToString(std::wstring(held.name)));
        for (bool letGoDuringTheWait : {true, false}) {
            SCOPED_TRACE(letGoDuringTheWait ? "let go during the wait" : "held past the wait");
            testfiles::ScratchFolder folder(L"held");
            const std::wstring path = folder / held.name;
            ASSERT_TRUE(testfiles::WriteBytes(folder / L"Tolvane.conf", conf));
            ASSERT_TRUE(testfiles::WriteBytes(folder / L"itemlist.conf", items));
            ASSERT_TRUE(testfiles::WriteBytes(folder / L"excluded.conf", exclusions));
            // Has to be read before the file is held, since afterwards it can no longer be opened.
            const Bytes before = testfiles::ReadBytes(path);
            suite::test::HeldFile hold(path);
            ASSERT_TRUE(hold.Held());

            ZTDockOptions options;
            options.appFolder = AppFolder(folder);
            int pauses = 0;
            // Load calls this when a file is held. Returning true asks for another try, false
            // gives up, and giving up is not a failure: Load still returns true.
            ASSERT_TRUE(options.Load([&] {
                ++pauses;
                if (letGoDuringTheWait)
                    hold.LetGo();
                return letGoDuringTheWait;
            }));
            // After giving up, the file is freed only here. The Save below could therefore open
            // it, and has to refuse because of what Load remembered.
            hold.LetGo();
            // One call is enough in both runs: after letting go the next try succeeds, and after a
            // false there is no further try.
            EXPECT_EQ(1, pauses);
            // A file that was given up reads as empty, so its count is 0.
            EXPECT_EQ(letGoDuringTheWait ? expectedSections[c] : 0u, held.sectionsRead(options));
            EXPECT_EQ(!letGoDuringTheWait, options.IsLeftUnread(held.kind));
            // Only the held file may be marked; the other two were read normally.
            for (auto other : {ZTDockOptions::OptionsFile, ZTDockOptions::ItemListFile, ZTDockOptions::ExclusionFile}) {
                if (other != held.kind)
                    EXPECT_FALSE(options.IsLeftUnread(other));
            }

            // The file is free now; the options file is saved over only when it was read.
            options.hotspotDelay = 777;
            // Save writes the options file alone. It is refused when that file was left unread,
            // while an unread item list or exclusion file does not stop it.
            EXPECT_EQ(letGoDuringTheWait || held.kind != ZTDockOptions::OptionsFile, options.Save());
            // Holds for all three files: the one that was not read still has its old bytes after
            // the Save, whether that was refused or not.
            if (!letGoDuringTheWait)
                EXPECT_EQ(before, testfiles::ReadBytes(path));
            EXPECT_FALSE(testfiles::Exists(folder / L"Tolvane.conf~"));
        }
    }

    testfiles::ScratchFolder empty(L"notheld");
    ZTDockOptions options;
    options.appFolder = AppFolder(empty);
    int pauses = 0;
    // The comma counts the call and then returns true, so a wrong wait for a missing file would
    // show up in the count.
    ASSERT_TRUE(options.Load([&] { return ++pauses, true; }));
    EXPECT_EQ(0, pauses) << "a missing file is not waited for";
    EXPECT_FALSE(options.IsLeftUnread(ZTDockOptions::OptionsFile));
    // A missing file is not marked as unread, so saving may create it.
    EXPECT_TRUE(options.Save());
}

TEST(OptionsTest, EffectPluginsAndThemesAreListedFromTheirFolders)
{
    testfiles::ScratchFolder folder(L"folders");
    // "Foo.v2" is there for its dot: the library name is the folder name up to the dot, which
    // gives "Foo.v2/Foo.dll". No libraries are created, so the list comes from the folder names
    // and not from the files inside.
    for (const wchar_t* sub : {L"plugins", L"plugins\\Pellam", L"plugins\\Foo.v2", L"themes", L"themes\\Default",
                               L"themes\\Glass"})
        CreateDirectoryW((folder / sub).c_str(), nullptr);
    // Plain files beside the folders must not turn up in either list.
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
        // Has to stop the test on failure, because the next line cuts off the program folder by
        // its length.
        ASSERT_EQ(base, path.substr(0, base.size())) << "absolute, below the program folder";
        plugins.insert(path.substr(base.size()));
    }
    // Sets are compared because the order in which a folder is listed is not fixed.
    std::set<std::wstring> expected = {L"plugins/Pellam/Pellam.dll", L"plugins/Foo.v2/Foo.dll"};
    EXPECT_EQ(expected, plugins);

    std::set<std::wstring> themes;
    // Themes are listed by bare folder name, unlike the plug-ins, which come with their full path.
    // Neither theme folder holds a theme.conf, so the folder alone is enough.
    for (const CString& theme : options.ListThemes())
        themes.insert(Text(theme));
    EXPECT_EQ((std::set<std::wstring>{L"Default", L"Glass"}), themes);
}
