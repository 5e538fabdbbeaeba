// The window-free rules of the exclusions and performance tabs: which lines a list choice
// shows, and the interpolation mode of a quality text.
#include <gtest/gtest.h>

#include <optional>

#include "settings/ExclusionListChoice.h"
#include "settings/QualityChoice.h"

namespace {

TEST(ExclusionListLines, EachChoiceShowsItsListTheEmptyListOrNoChange)
{
    tolvane::ExclusionSet applications;
    // B goes in before A, so the expected A, B order cannot come from insertion order.
    applications.emplace(CString(L"C:\\B.EXE"), 0);
    applications.emplace(CString(L"C:\\A.EXE"), 0);
    tolvane::ExclusionSet minimize;
    minimize.emplace(CString(L"D:\\M.EXE"), 1);

    auto lines = [&](int entry) { return settings::ExclusionListLines(entry, applications, minimize); };
    // Checked before the dereference, which is undefined on an empty optional.
    ASSERT_TRUE(lines(0).has_value());
    EXPECT_EQ(*lines(0), (std::vector<CString>{L"C:\\A.EXE", L"C:\\B.EXE"}));
    EXPECT_EQ(*lines(1), std::vector<CString>{L"D:\\M.EXE"});
    // Entry 2 gives a list that is present but empty, unlike the entries below, which give no list
    // and so mean no change.
    ASSERT_TRUE(lines(2).has_value());
    EXPECT_TRUE(lines(2)->empty());
    for (int entry : {-1, 3, 100})
        EXPECT_FALSE(lines(entry).has_value()) << entry;
    // Entry 2 has lines to show but is not a list entry, so the two functions differ there.
    for (auto [entry, changes] : {std::pair{0, true}, {1, true}, {2, false}, {-1, false}})
        EXPECT_EQ(settings::IsExclusionListEntry(entry), changes) << entry;
}

TEST(QualityModeOf, OnlyExactlyNormalIsBilinear)
{
    // The match is exact: lower case or one trailing space is enough to get mode 2.
    for (auto [text, mode] : {std::pair{L"Normal", 3}, {L"normal", 2}, {L"Normal ", 2}, {L"High", 2}, {L"", 2}})
        EXPECT_EQ(settings::QualityModeOf(text), mode) << static_cast<const void*>(text);
    // Null counts as any other text and is not dereferenced.
    EXPECT_EQ(settings::QualityModeOf(nullptr), 2);
}

} // namespace
