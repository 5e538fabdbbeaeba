// Utf16StreamBuf: a wide stream writes raw UTF-16LE, byte for byte, to a file or a sink.
#include <gtest/gtest.h>

#include "kit/Utf16StreamBuf.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// result, which the size check of the test then reports.
std::vector<unsigned char> ReadAll(const wchar_t* path)
{
    std::vector<unsigned char> bytes;
    FILE* file = _wfopen(path, L"rb");
    if (!file) {
        return bytes;
    }
    // An int is needed to tell EOF from the byte 0xFF, which is the very first byte of the file
    // under test.
    int ch;
    while ((ch = fgetc(file)) != EOF) {
        bytes.push_back(static_cast<unsigned char>(ch));
    }
    fclose(file);
    return bytes;
}

// Puts the low byte of each unit first: 0xFEFF becomes FF FE. A surrogate pair is two units and so
// gives four bytes.
std::vector<unsigned char> LittleEndian(const std::wstring& text)
{
    std::vector<unsigned char> bytes;
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>((unit >> 8) & 0xFF));
    }
    return bytes;
}

TEST(Utf16StreamBuf, WritesAFileWithTextOutsideLatin1ByteExact)
{
    // A mark, CJK, Cyrillic, a surrogate pair, a zero-free line end, and enough to
    // cross the internal buffer several times.
    std::wstring text = L"\xFEFF[ZTDockItem]\n\nname = \u6771\u4eac \u0416 \U0001F600 caf\u00e9\n";
    text += std::wstring(3000, L'\u20AC');
    text += L"\nend\n";
    const wchar_t* path = L"utf16-roundtrip.conf";

    FILE* file = _wfopen(path, L"wb");
    ASSERT_NE(nullptr, file);
    {
        // The inner scope ends the stream buffer before fclose, because its destructor may still
        // write to the file.
        Utf16StreamBuf buffer(file);
        std::wostream out(&buffer);
        // The text goes out as a block, then as single characters, then as a long block, so both
        // ways of filling the buffer must keep the order.
        out << text.substr(0, 20);
        for (size_t i = 20; i < 40; ++i) {
            out.put(text[i]);
        }
        out << text.substr(40) << std::flush;
        EXPECT_TRUE(out.good());
    }
    fclose(file);

    std::vector<unsigned char> written = ReadAll(path);
    _wremove(path);
    // The sizes are checked with ASSERT, so the bytes at index 0 and 1 are read only if they
    // exist.
    ASSERT_EQ(LittleEndian(text).size(), written.size());
    EXPECT_EQ(LittleEndian(text), written);
    EXPECT_EQ(0xFF, written[0]);
    EXPECT_EQ(0xFE, written[1]);
}

TEST(Utf16StreamBuf, WritesNumbersAndFlushesOnDestruction)
{
    std::string bytes;
    {
        // The sink receives raw bytes and returns true for success. Nothing here flushes the
        // stream, so the text must have arrived by the time the buffer is destroyed.
        Utf16StreamBuf buffer([&](const char* data, size_t count) {
            bytes.append(data, count);
            return true;
        });
        std::wostream out(&buffer);
        out << L"size = " << 48 << L'\n';
    }
    std::vector<unsigned char> expected = LittleEndian(L"size = 48\n");
    EXPECT_EQ(std::string(expected.begin(), expected.end()), bytes);
}

TEST(Utf16StreamBuf, ReportsAFailedWriteAsABadStream)
{
    // A sink that returns false stands for a failed write. The flush makes sure an attempt has
    // been made before the state is checked.
    Utf16StreamBuf buffer([](const char*, size_t) { return false; });
    std::wostream out(&buffer);
    out << std::wstring(2000, L'x');
    out.flush();
    EXPECT_TRUE(out.bad());
}

} // namespace
