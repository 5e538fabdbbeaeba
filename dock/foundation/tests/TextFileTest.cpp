// Byte-order-mark text files: detection, marks, and reading lines of each encoding.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PrintCString.h"
#include "TestFiles.h"
#include "foundation/TextFile.h"

using testfiles::Bytes;

namespace {

// Decodes through the machine's own OEM code page, so expected texts follow whatever that page is
// instead of fixing one. The 64-character buffer bounds the input: the call returns 0 for text
// that does not fit, which would give an empty string.
std::wstring OemText(const Bytes& bytes)
{
    wchar_t buffer[64] = {};
    int length = MultiByteToWideChar(CP_OEMCP, MB_PRECOMPOSED, bytes.data(), static_cast<int>(bytes.size()), buffer, 64);
    return std::wstring(buffer, length);
}

using Line = std::pair<std::wstring, bool>;  // the text and whether a line feed ended it

// Collects lines up to and including the first one that no line feed ended. A file ending in a
// line feed therefore gives one extra empty entry: "ab\ncd\n" becomes ab, cd and an unended empty
// line.
std::vector<Line> ReadAll(CTextFile& file)
{
    std::vector<Line> lines;
    // The bound of 10 keeps a reader that never reports the end from hanging the test.
    for (int i = 0; i < 10; ++i) {
        CString line;
        bool ended = file.ReadLine(line);
        // Passing the length keeps embedded null characters, so a stray one shows up in the
        // comparison.
        lines.emplace_back(std::wstring(line.GetString(), line.GetLength()), ended);
        if (!ended)
            break;
    }
    return lines;
}

} // namespace

TEST(TextFileTest, DetectsEncodingAndReadsLines)
{
    struct Case {
        const char* name;
        Bytes bytes;
        CTextFile::Encoding encoding;
        std::vector<Line> lines;
    };
    // Literals that contain zero bytes need an explicit length, or they would be cut at the first
    // zero. Some are split, as in "\x00" "a", because a hex escape would otherwise take the
    // following letter as another digit. In the case mixing UTF-8 and OEM text, the choice is made
    // per line: the first line is valid UTF-8, while the lone 84 of the second is not and falls
    // back to the OEM page.
    const Case cases[] = {
        {"exactly FF FE", Bytes("\xFF\xFE", 2), CTextFile::EncodingUtf16LE, {{L"", false}}},
        {"FF FE 00 is not UTF-32", Bytes("\xFF\xFE\x00", 3), CTextFile::EncodingUtf16LE, {{L"", false}}},
        {"empty file", Bytes(), CTextFile::EncodingAnsi, {{L"", false}}},
        {"one byte", Bytes("\xFF", 1), CTextFile::EncodingAnsi, {{OemText("\xFF"), false}}},
        {"UTF-16LE lines", testfiles::Utf16Le(L"ab\ncd\n"), CTextFile::EncodingUtf16LE,
         {{L"ab", true}, {L"cd", true}, {L"", false}}},
        {"UTF-16BE keeps CR, last line without LF", Bytes("\xFE\xFF\x00" "a\x00\r\x00\n\x00" "b\x00" "c", 12),
         CTextFile::EncodingUtf16BE, {{L"a\r", true}, {L"bc", false}}},
        {"UTF-16 odd byte at the end is dropped", testfiles::Utf16Le(L"x") + "y", CTextFile::EncodingUtf16LE,
         {{L"x", false}}},
        {"UTF-8 mark skipped, multibyte decoded", Bytes("\xEF\xBB\xBF" "\xC3\xA9t\xE2\x82\xAC\r\nz"),
         CTextFile::EncodingUtf8, {{L"\u00E9t\u20AC\r", true}, {L"z", false}}},
        {"no mark uses the OEM code page", Bytes("a\x82\x9C\nb"), CTextFile::EncodingAnsi,
         {{OemText("a\x82\x9C"), true}, {L"b", false}}},
        {"no mark, a line of valid UTF-8 beyond ASCII is UTF-8", Bytes("\xC3\x84rger \xE6\x97\xA5 \xF0\x9F\x98\x80\n\x84rger"),
         CTextFile::EncodingAnsi, {{L"\u00C4rger \u65E5 \U0001F600", true}, {OemText("\x84rger"), false}}},
        {"UTF-32LE is detected but not read", Bytes("\xFF\xFE\x00\x00" "a\x00\x00\x00", 8),
         CTextFile::EncodingUtf32LE, {{L"", false}}},
        {"UTF-32BE is detected but not read", Bytes("\x00\x00\xFE\xFF", 4), CTextFile::EncodingUtf32BE,
         {{L"", false}}},
    };
    testfiles::ScratchFolder folder(L"textfile");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file; the reader of the previous case has gone out of
        // scope by then.
        std::wstring path = folder / L"case.txt";
        ASSERT_TRUE(testfiles::WriteBytes(path, c.bytes));
        EXPECT_EQ(c.encoding, CTextFile::DetectEncoding(path.c_str()));
        CTextFile file(path.c_str(), L"rb");
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(c.lines, ReadAll(file));
    }
}

TEST(TextFileTest, Utf32LineReaderLeavesTheOutputAlone)
{
    testfiles::ScratchFolder folder(L"utf32");
    std::wstring path = folder / L"utf32.txt";
    ASSERT_TRUE(testfiles::WriteBytes(path, Bytes("\xFF\xFE\x00\x00" "a\x00\x00\x00", 8)));
    CTextFile file(path.c_str(), L"rb");
    // The preset text tells an untouched output from a cleared one, which the empty lines expected
    // for UTF-32 in the table above cannot.
    CString line(L"unchanged");
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(CString(L"unchanged"), line);
}

TEST(TextFileTest, MissingFileReadsAsEndWithEmptyLine)
{
    CTextFile file(L"no-such-folder\\no-such-file.txt", L"rb");
    EXPECT_FALSE(file.IsOpen());
    CString line(L"old");
    // Unlike the UTF-32 case, a file that did not open clears the old text.
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(CTextFile::EncodingAnsi, CTextFile::DetectEncoding(L"no-such-folder\\no-such-file.txt"));
}

TEST(TextFileTest, WritingModesWriteTheGivenMark)
{
    struct Case {
        CTextFile::Encoding encoding;
        Bytes mark;
    };
    // The UTF-32BE mark begins with a zero byte, so without its length it would become an empty
    // string.
    const Case cases[] = {
        {CTextFile::EncodingAnsi, Bytes()},
        {CTextFile::EncodingUtf16LE, Bytes("\xFF\xFE", 2)},
        {CTextFile::EncodingUtf16BE, Bytes("\xFE\xFF", 2)},
        {CTextFile::EncodingUtf32LE, Bytes("\xFF\xFE\x00\x00", 4)},
        {CTextFile::EncodingUtf32BE, Bytes("\x00\x00\xFE\xFF", 4)},
        {CTextFile::EncodingUtf8, Bytes("\xEF\xBB\xBF", 3)},
    };
    testfiles::ScratchFolder folder(L"marks");
    std::wstring path = folder / L"mark.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        {
            // Nothing is written after construction, so the file's content comes from opening
            // alone. Mode w+b truncates, which removes the mark of the previous case. The inner
            // scope destroys the object before the file is read back.
            CTextFile file(path.c_str(), c.encoding, L"w+b");
            ASSERT_TRUE(file.IsOpen());
        }
        EXPECT_EQ(c.mark, testfiles::ReadBytes(path));
    }
}

TEST(TextFileTest, ReadUntilTerminators)
{
    testfiles::ScratchFolder folder(L"until");
    std::wstring path = folder / L"until.bin";
    // After "ab|" the wide text starts at odd offset 3, so wide reads must work from any byte
    // position.
    ASSERT_TRUE(testfiles::WriteBytes(path, Bytes("ab|c\x00" "d\x00|\x00" "e\x00\xFF\xFF" "f\x00", 15)));
    CTextFile file(path.c_str(), CTextFile::EncodingAnsi, L"rb");
    std::string bytes;
    EXPECT_TRUE(file.ReadBytesUntil(bytes, '|'));
    EXPECT_EQ("ab", bytes);
    std::wstring units;
    EXPECT_TRUE(file.ReadWideUntil(units, L'|'));
    EXPECT_EQ(L"cd", units);
    EXPECT_FALSE(file.ReadWideUntil(units, L'|')) << "FFFF ends the text";
    EXPECT_EQ(L"e", units);
    // The FFFF unit was consumed without being returned, so only the last two bytes remain. The
    // end of the file gives false but still hands over what was read, zero byte included.
    EXPECT_FALSE(file.ReadBytesUntil(bytes, '|'));
    EXPECT_EQ(Bytes("f\x00", 2), bytes);
}
