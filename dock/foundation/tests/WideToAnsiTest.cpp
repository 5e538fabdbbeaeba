// Conversion to the ANSI code page on a double-byte code page (the program runs with a
// Japanese locale): every character needs two bytes, and none may be cut off.
#include <gtest/gtest.h>

#include <memory>

#include "PrintCString.h"
#include "foundation/StringUtil.h"

TEST(WideToAnsiTest, DoubleByteTextIsConvertedWhole)
{
    ASSERT_EQ(932u, GetACP()) << "run this program with LC_ALL=ja_JP.UTF-8";
    const CString text(L"\u65E5\u672C\u8A9E a");
    std::unique_ptr<char[]> ansi(WideToAnsiAlloc(text));
    ASSERT_NE(nullptr, ansi);
    EXPECT_EQ(8u, strlen(ansi.get()));
    wchar_t back[16] = {};
    MultiByteToWideChar(CP_ACP, 0, ansi.get(), -1, back, 16);
    EXPECT_EQ(CString(back), text);
}

TEST(WideToAnsiTest, EmptyTextGivesNull)
{
    EXPECT_EQ(nullptr, WideToAnsiAlloc(CString()));
}
