// Docklet text in a double-byte system code page (932, from LC_ALL=ja_JP.UTF-8 under Wine):
// lengths the exports report are bytes, buffers are cut at character boundaries, and
// labels come back whole.
#include <gtest/gtest.h>

#include <cstring>

#include "DockletHostFixture.h"
#include "engine/DockletExports.h"
#include "engine/DockletText.h"

using tolvane::test::DockletHostFixture;

namespace {

class DoubleByteCodePage : public DockletHostFixture {
protected:
    void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8"; }
};

// "clock" in Japanese: two characters, four bytes in code page 932.
const wchar_t kClock[] = L"\u6642\u8A08";

} // namespace

TEST_F(DoubleByteCodePage, LabelLengthsAreBytes)
{
    ZTDockItem* item = ItemWithWindow(kClock);
    EXPECT_EQ(DockletGetLabel(item->window, nullptr), 4) << "a caller sizes its buffer from this";
    char out[8];
    std::memset(out, '#', sizeof(out));
    EXPECT_EQ(DockletGetLabel(item->window, out), 5);
    EXPECT_EQ(out[4], '\0');
    EXPECT_EQ(out[5], '#');
    EXPECT_EQ(tolvane::FromDockletAnsi(out), kClock);

    // The docklet's own text comes back the same way.
    EXPECT_EQ(DockletSetLabel(item->window, out), 3);
    EXPECT_EQ(item->GetName(), kClock);
}

TEST_F(DoubleByteCodePage, BuffersNeverEndInHalfACharacter)
{
    std::wstring many;
    for (int i = 0; i < 300; ++i)
        many += kClock[i % 2];
    tolvane::DockletTextBuffer buffer(many.c_str());
    EXPECT_EQ(std::strlen(buffer.Data()), 388u) << "194 characters of two bytes";
    EXPECT_EQ(buffer.Text(), CString(many.substr(0, 194).c_str()));
}
