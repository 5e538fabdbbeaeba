// INI parser and writer: the parse rules as one table, lookups, the exact bytes written,
// error texts, splitting, and the replace-by-rename writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCString.h"
#include "TestFiles.h"
#include "foundation/ParserINI.h"
#include "foundation/ReplaceFileWriter.h"
#include "foundation/StringUtil.h"

using testfiles::Bytes;

namespace {

// "[name]k=v;k=v" per section, sections joined by '|'.
std::wstring Dump(const ZParserINI::SectionList& sections)
{
    std::wstring text;
    // List order is kept and equal names are not merged: two sections named s give
    // "[s]a=1|[s]b=2".
    for (const ZParserINI::Section* section : sections) {
        if (!text.empty())
            text += L"|";
        text += L"[" + std::wstring(section->GetName()) + L"]";
        bool first = true;
        for (const ZParserINI::KeyValue* pair : section->GetPairs()) {
            text += (first ? L"" : L";") + std::wstring(pair->key) + L"=" + std::wstring(pair->value);
            first = false;
        }
    }
    return text;
}

// Holds its own strings, so a result can be compared after the parser that produced it is gone.
struct ParsedFile {
    bool result;
    std::wstring sections;
    std::wstring error;
};

// Overwrites the file at path and parses it with a new parser, so no sections or messages carry
// over between cases. The texts are built in the return statement, while the parser still exists.
ParsedFile ParseText(const std::wstring& path, const Bytes& bytes, bool strict)
{
    testfiles::WriteBytes(path, bytes);
    ZParserINI parser(true);
    bool result = parser.Parse(path.c_str(), true, strict);
    ZParserINI::SectionList sections;
    parser.GetSections(sections);
    return {result, Dump(sections), std::wstring(parser.GetErrorText())};
}

} // namespace

TEST(ParserTest, ParseRules)
{
    testfiles::ScratchFolder folder(L"parse");
    const std::wstring path = folder / L"case.conf";
    // Common start of the messages about a missing '='; a row appends the line number and the
    // rest.
    const std::wstring noLine = path + L": line #";
    struct Case {
        const char* name;
        std::wstring text;
        bool strict;
        bool result;
        std::wstring sections;
        std::wstring error;
    };
    const Case cases[] = {
        {"empty brackets name a section", L"[]\nk=v\n", false, true, L"[]k=v", L""},
        {"header name keeps its blanks", L"[ a ]\nk=v", false, true, L"[ a ]k=v", L""},
        {"line ending in '=' gives an empty value", L"[s]\nk=\n", false, true, L"[s]k=", L""},
        {"strict refuses a line ending in '='", L"[s]\nk=\n", true, false, L"[s]",
         noLine + L"2 does not contain <name>=<value>"},
        {"line starting with '=' gives an empty key", L"[s]\n=v", false, true, L"[s]=v", L""},
        {"split at the first '=' and trim", L"[s]\n  k = a = b  \n", false, true, L"[s]k=a = b", L""},
        {"sections of one name stay apart", L"[s]\na=1\n[s]\nb=2\n", false, true, L"[s]a=1|[s]b=2", L""},
        {"key before any section", L"\nk=v\n[s]\n", false, false, L"", path + L": No section has been defined."},
        {"error on line 7 keeps earlier sections", L"[a]\nx=1\n\n[b]\n;c\ny=2\n[bad\n[c]\nz=3\n\n", false, false,
         L"[a]x=1|[b]y=2", L"Parse error at line: 7 - file: " + path},
        {"text after ']' is an error", L"[s] x\n", false, false, L"", L"Parse error at line: 1 - file: " + path},
        {"line without '='", L"[s]\n\n\njunk\n", false, false, L"[s]", noLine + L"4 does not contain <name>=<value>"},
        {"last line without line feed", L"[s]\nk=v", false, true, L"[s]k=v", L""},
        {"comments only as first character", L"[s]\n  ;a=1\nb=x;y\n", false, true, L"[s]b=x;y", L""},
        {"CR LF line ends are trimmed", L"[s]\r\nk = v\r\n", false, true, L"[s]k=v", L""},
        {"a lone '[' is a broken header", L"[\n", false, false, L"", L"Parse error at line: 1 - file: " + path},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the expectations below are shared by the whole table.
        SCOPED_TRACE(c.name);
        ParsedFile parsed = ParseText(path, testfiles::Utf16Le(c.text), c.strict);
        EXPECT_EQ(c.result, parsed.result);
        EXPECT_EQ(c.sections, parsed.sections);
        EXPECT_EQ(c.error, parsed.error);
    }
}

TEST(ParserTest, MissingAndUnreadableFilesParseAsEmpty)
{
    testfiles::ScratchFolder folder(L"missing");
    ZParserINI parser(true);
    // A file that does not exist counts as an empty one, even in strict mode: success, no sections
    // and no message.
    EXPECT_TRUE(parser.Parse((folder / L"absent.conf").c_str(), true, true));
    EXPECT_EQ(0, parser.GetSectionCount());
    EXPECT_TRUE(parser.GetErrorText().IsEmpty());

    // These eight bytes are a UTF-32 little-endian mark and one '['. The result must be an empty
    // success; reading the bracket as text would give a broken header error instead.
    ParsedFile utf32 = ParseText(folder / L"utf32.conf", Bytes("\xFF\xFE\x00\x00[\x00\x00\x00", 8), true);
    EXPECT_TRUE(utf32.result);
    EXPECT_EQ(L"", utf32.sections);
}

TEST(ParserTest, ErrorTextJoinsWithoutTrailingLineFeedAndSurvivesWithoutReset)
{
    testfiles::ScratchFolder folder(L"errors");
    const std::wstring good = folder / L"good.conf";
    testfiles::WriteBytes(good, testfiles::Utf16Le(L"[s]\nk=v\n"));
    ZParserINI parser(true);
    parser.AppendError(L"first");
    parser.AppendError(L"second");
    // The line feed stands between messages, with none after the last.
    EXPECT_EQ(CString(L"first\nsecond"), parser.GetErrorText());
    // The second argument is false, so the two messages above are kept. The result follows the
    // error text, not just this file, yet the section is still read.
    EXPECT_FALSE(parser.Parse(good.c_str(), false, false)) << "an earlier message still fails the parse";
    EXPECT_EQ(1, parser.GetSectionCount());
    // With true the old messages are dropped and the parse succeeds. The count stays at 1, so the
    // section from the previous parse is replaced, not added to.
    EXPECT_TRUE(parser.Parse(good.c_str(), true, false));
    EXPECT_EQ(1, parser.GetSectionCount());
}

TEST(ParserTest, LookupsAndChanges)
{
    ZParserINI::SectionList sections;
    auto* first = new ZParserINI::Section(L"Main");
    first->Add(L"Count", L"12abc");
    first->Add(L"Neg", L" -5");
    first->Add(L"Text", L"hello");
    first->Add(L"Empty", L"");  // Add drops it
    auto* second = new ZParserINI::Section(L"Main");
    second->Add(L"Other", L"7");
    // Two sections share a name on purpose, to show which one a lookup uses.
    sections = {first, second};

    EXPECT_EQ(3u, first->GetPairs().size());
    // Numbers are read from the front of the text: "12abc" gives 12, a leading blank is skipped,
    // and text without digits gives 0.
    EXPECT_EQ(12, ZParserINI::GetInt(sections, L"Main", L"Count", true));
    EXPECT_EQ(-5, ZParserINI::GetInt(sections, L"Main", L"Neg", true));
    EXPECT_EQ(0, ZParserINI::GetInt(sections, L"Main", L"Text", true));
    EXPECT_EQ(0, ZParserINI::GetInt(sections, L"Main", L"Other", true)) << "only the first section counts";
    // The last argument asks for matching case. With true, "main" does not find "Main" and the
    // result is empty; with false, the same names find "hello".
    EXPECT_EQ(CString(L""), ZParserINI::GetString(sections, L"main", L"text", true));
    EXPECT_EQ(CString(L"hello"), ZParserINI::GetString(sections, L"main", L"text", false));

    // Of these four calls just the first changes anything. The others name a missing key, a
    // section in the wrong case and a missing section, and a setter neither creates entries nor
    // reports the miss.
    ZParserINI::SetInt(sections, L"Main", L"Count", -3);
    ZParserINI::SetString(sections, L"Main", L"Missing", L"x");
    ZParserINI::SetString(sections, L"main", L"Text", L"x");
    ZParserINI::SetString(sections, L"Nowhere", L"Text", L"x");
    EXPECT_EQ(L"[Main]Count=-3;Neg= -5;Text=hello|[Main]Other=7", Dump(sections));

    // Pairs come back as "key = value" lines, starting after the named key. The second blank
    // before -5 belongs to the stored value. The last key and an unknown key both give empty text.
    EXPECT_EQ(CString(L"Neg =  -5\nText = hello\n"), first->GetPairsAfter(L"Count"));
    EXPECT_EQ(CString(L""), first->GetPairsAfter(L"Text"));
    EXPECT_EQ(CString(L""), first->GetPairsAfter(L"Absent"));
    // The sections were made with new in this test, so they are released here, and the list must
    // not keep the old pointers.
    ZParserINI::DeleteSections(sections);
    EXPECT_TRUE(sections.empty());
}

TEST(ParserTest, WriteSectionsGivesTheExpectedBytesAndParsesBack)
{
    testfiles::ScratchFolder folder(L"write");
    const std::wstring path = folder / L"written.conf";
    ZParserINI::SectionList sections;
    auto* item = new ZParserINI::Section(L"ZTDockItem");
    item->Add(L"name", L"Caf\u00E9 \u65E5\u672C");
    item->Add(L"type", L"0");
    auto* unnamed = new ZParserINI::Section(L"");
    unnamed->Add(L"key", L"value");
    // A line break inside a value would split the pair in the file. The writer puts one blank for
    // each CR and each LF, so "two\r\nlines" comes back with two blanks and "lines\nhere" with
    // one.
    auto* broken = new ZParserINI::Section(L"Label");
    broken->Add(L"text", L"two\r\nlines\nhere");
    sections = {item, unnamed, broken};
    {
        // The block ends the writer's life before the file is compared and parsed.
        CReplaceFileWriter writer(path.c_str());
        ZParserINI::WriteSections(writer.Stream(), sections);
        ASSERT_TRUE(writer.Commit());
    }
    ZParserINI::DeleteSections(sections);

    // The expected file is found relative to the working folder, so the test depends on where it
    // is started.
    EXPECT_EQ(testfiles::ReadBytes(L"data\\sections.expected"), testfiles::ReadBytes(path));
    EXPECT_FALSE(testfiles::Exists(path + L"~"));

    ZParserINI parser(true);
    ASSERT_TRUE(parser.Parse(path.c_str(), true, true));
    // The unnamed section writes no header, so its pair joins the section before it.
    EXPECT_EQ(L"[ZTDockItem]name=Caf\u00E9 \u65E5\u672C;type=0;key=value|[Label]text=two  lines here",
              Dump(parser.GetSections(sections)));
}

TEST(ParserTest, FailedReplaceLeavesTheTargetAsItWas)
{
    testfiles::ScratchFolder folder(L"replace");
    const std::wstring target = folder / L"Tolvane.conf";
    const Bytes old = testfiles::Utf16Le(L"[Old]\n\nk = v\n\n");
    ASSERT_TRUE(testfiles::WriteBytes(target, old));

    // The temporary name is taken by a folder: the file cannot be opened.
    CreateDirectoryW((target + L"~").c_str(), nullptr);
    {
        CReplaceFileWriter writer(target.c_str());
        writer.Stream() << L"[New]\n";
        // The failed open shows up as a failed stream, not as an exception, so a caller learns of
        // it from the stream state or from Commit.
        EXPECT_TRUE(writer.Stream().fail());
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(old, testfiles::ReadBytes(target));
    // The last part of this test writes to the same target, and its temporary file needs this name
    // free.
    RemoveDirectoryW((target + L"~").c_str());

    // The target is a folder: the rename fails and the temporary file goes away.
    const std::wstring folderTarget = folder / L"itemlist.conf";
    CreateDirectoryW(folderTarget.c_str(), nullptr);
    {
        // Here the temporary file can be opened, so the failure comes from Commit alone.
        CReplaceFileWriter writer(folderTarget.c_str());
        writer.Stream() << L"[New]\n";
        EXPECT_FALSE(writer.Commit());
    }
    // Checked after the block, when the writer has been destroyed.
    EXPECT_FALSE(testfiles::Exists(folderTarget + L"~"));

    // A writer dropped without Commit leaves nothing behind either.
    {
        CReplaceFileWriter writer(target.c_str());
        writer.Stream() << L"[Half]\n";
    }
    EXPECT_EQ(old, testfiles::ReadBytes(target));
    EXPECT_FALSE(testfiles::Exists(target + L"~"));
}

TEST(StringUtilTest, SplitString)
{
    struct Case {
        const wchar_t* text;
        wchar_t separator;
        bool trim;
        std::vector<std::wstring> pieces;
    };
    // Empty pieces are dropped whether or not trimming is on, so "a  b" gives two pieces. Trimming
    // comes before that test: " , " splits into two blanks, which become empty and vanish. Without
    // trimming, " b " keeps its blanks.
    const Case cases[] = {
        {L" -debug ", L' ', true, {L"-debug"}},
        {L"", L' ', true, {}},
        {L"a  b", L' ', false, {L"a", L"b"}},
        {L"a, b ,,c,", L',', true, {L"a", L"b", L"c"}},
        {L"a, b ", L',', false, {L"a", L" b "}},
        {L" , ", L',', true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        std::vector<std::wstring> pieces;
        for (const CString& piece : SplitString(c.text, c.separator, c.trim))
            pieces.emplace_back(piece.GetString());
        EXPECT_EQ(c.pieces, pieces);
    }
}

TEST(StringUtilTest, TrimWhitespaceRemovesEveryKindOfBlank)
{
    // Blanks at both ends go, while the one between a and b must stay.
    CString text(L" \t\r\n\v\f a b \r\n");
    TrimWhitespace(text);
    EXPECT_EQ(CString(L"a b"), text);
}
