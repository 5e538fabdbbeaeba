// The version reader on four fixture libraries: full, without version information,
// without a translation, and without one of the named strings.
#include <gtest/gtest.h>

#include "settings/FileVersionInfo.h"

namespace {

// Checks the version reader against a table of fixture libraries and then against a reload. Each
// table row loads a file into a fresh reader and compares presence, translation, two named strings
// and the numeric version. The second test reuses one reader, so leftovers of the first load would
// show.
struct VersionCase
{
    const wchar_t* file;
    bool present;
    bool translation;
    const wchar_t* internalName;
    const wchar_t* comments;
};

TEST(FileVersionInfo, SaysWhatTheBlockHolds)
{
    const VersionCase cases[] = {
        {L"version_full.dll", true, true, L"Fixture", L"A fixture library"},
        {L"version_none.dll", false, false, L"", L""},
        {L"version_no_translation.dll", true, false, L"", L""},
        {L"version_missing_string.dll", true, true, L"Fixture", L""},
        {L"no_such_file.dll", false, false, L"", L""},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.file));
        FileVersionInfo info;
        EXPECT_EQ(info.Load(c.file), c.present);
        EXPECT_EQ(info.IsPresent(), c.present);
        EXPECT_EQ(info.HasTranslation(), c.translation);
        EXPECT_STREQ(info.GetString(L"InternalName").GetString(), c.internalName);
        // Preset so that a lookup which fails without clearing its output is caught: where no
        // comment is expected, the text must end up empty.
        CString comments = L"stale";
        // True only for version_full.dll, the one row with a comment. A missing string and a
        // missing block both report false.
        EXPECT_EQ(info.GetString(L"Comments", comments), *c.comments != 0);
        EXPECT_STREQ(comments.GetString(), c.comments);
        if (c.present) {
            // Holds without a translation too: version_no_translation.dll yields no strings but
            // still reports 3 and 14.
            EXPECT_TRUE(info.HasFileVersion());
            EXPECT_EQ(info.GetMajor(), 3);
            EXPECT_EQ(info.GetMinor(), 14);
        } else {
            EXPECT_FALSE(info.HasFileVersion());
        }
    }
}

TEST(FileVersionInfo, TranslationPairAndReload)
{
    FileVersionInfo info;
    ASSERT_TRUE(info.Load(L"version_full.dll"));
    EXPECT_EQ(info.GetLanguage(), 0x409);
    EXPECT_EQ(info.GetCodePage(), 1200);
    EXPECT_TRUE(info.GetString(L"").IsEmpty());
    EXPECT_TRUE(info.GetString(L"NoSuchValue").IsEmpty());
    // A second load forgets what the first one found.
    EXPECT_FALSE(info.Load(L"version_none.dll"));
    // Same object as above, so this fails if the failed load keeps the old translation.
    EXPECT_FALSE(info.HasTranslation());
    EXPECT_TRUE(info.GetString(L"InternalName").IsEmpty());
}

} // namespace
