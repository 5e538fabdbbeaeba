// The settings file: defaults, clamps, legacy migration, list lines and round trips.
#include <gtest/gtest.h>

#include <cstring>

#include "HeldFile.h"
#include "Settings.h"
#include "TestSupport.h"

namespace {

// The folder and path belong to the fixture, so each test starts with its own, but g_settings is a
// global that outlives it. The tests that look at g_settings therefore call ReadSettings first.
class SettingsTest : public ::testing::Test {
protected:
    TempFolder folder{"settings"};
    // Built from folder, so it must stay declared below it: members are initialised in declaration
    // order.
    std::string path = folder.File("Sorvel.ini");
    void Write(const std::string& text) {
        WriteFileText(path, text);
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // drop cached copies
    }
    // The fallback -999 makes a missing key differ from the values the tests expect. The API
    // returns an unsigned number, and the cast brings the negative fallback back.
    int FileInt(const char* section, const char* key) {
        return static_cast<int>(GetPrivateProfileIntA(section, key, -999, path.c_str()));
    }
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndFirstWriteCreatesIt) {
    ReadSettings(path.c_str());
    // Reading must not create the file, so this check has to come before WriteSettings.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    const ShadowSettings& s = g_settings;
    EXPECT_STREQ(s.languageFile, "");
    EXPECT_EQ(s.onTray, 1);
    EXPECT_EQ(s.shadowFadeIn, 1);
    EXPECT_EQ(s.active.alpha, 100);
    EXPECT_EQ(s.active.topOffset, 20);
    EXPECT_EQ(s.active.bottomOffset, 30);
    EXPECT_EQ(s.inactive.alpha, 140);
    EXPECT_EQ(s.inactive.bottomOffset, 15);
    EXPECT_EQ(s.menuAlpha, 220);
    EXPECT_EQ(s.menuSameActive, 1);
    EXPECT_EQ(s.taskbarSameActive, 0);
    EXPECT_EQ(s.dropToBackground, 1);
    EXPECT_EQ(s.taskbarAlpha, 150);
    EXPECT_EQ(s.excludeCount, 0);
    ASSERT_TRUE(WriteSettings(path.c_str()));
    EXPECT_EQ(FileInt("WINDOW_ACTIVE", "ALPHA"), 100);
    EXPECT_EQ(GetFileAttributesA((path + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Another program (a backup or sync tool, an editor, a virus scan) holds the file without
// sharing at start-up. Let go during the wait, the file is read; still held when the wait
// gives up, the defaults stay and the file is never written over, not even once it is free;
// the next start that reads it writes it again.
TEST_F(SettingsTest, AFileHeldByAnotherProgramIsWaitedForAndNeverWrittenOverUnread) {
    const std::string given = "[WINDOW_ACTIVE]\r\nALPHA=77\r\n[EXCLUDE]\r\nNotepad=*\r\n";
    for (bool letGoDuringTheWait : {true, false}) {
        SCOPED_TRACE(letGoDuringTheWait ? "let go during the wait" : "held past the wait");
        // Written anew on each pass, because the first pass ends with a save that changes the
        // file.
        Write(given);
        suite::test::HeldFile held(Widen(path));
        ASSERT_TRUE(held.Held());
        int pauses = 0;
        // ReadSettings calls this when it finds the file held. Returning true makes it try again,
        // and returning false makes it give up, so each pass sees exactly one pause.
        ReadSettings(path.c_str(), [&] {
            ++pauses;
            if (letGoDuringTheWait)
                held.LetGo();
            return letGoDuringTheWait;
        });
        // Frees the file in the second pass before the save below, so a refused save there cannot
        // be put down to the other handle.
        held.LetGo();
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(g_settings.active.alpha, letGoDuringTheWait ? 77 : 100);
        EXPECT_EQ(g_settings.excludeCount, letGoDuringTheWait ? 1 : 0);
        g_settings.menuAlpha = 150;
        // In the second pass the file is free again, so WriteSettings can only refuse because the
        // last read failed. That outcome has to be remembered between the two calls.
        EXPECT_EQ(WriteSettings(path.c_str()), letGoDuringTheWait);
        if (!letGoDuringTheWait)
            EXPECT_EQ(ReadFileText(path), given);
        EXPECT_EQ(GetFileAttributesA((path + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // The last pass left the given text in place, so this read finds 77 again, and its success
    // lifts the refusal.
    ReadSettings(path.c_str());
    EXPECT_EQ(g_settings.active.alpha, 77);
    EXPECT_TRUE(WriteSettings(path.c_str()));
}

// A save while another program holds the file (shared for reading or not at all) cannot
// replace it: it answers false, the file stays whole and no temporary file stays; the next
// save once it is free writes it.
TEST_F(SettingsTest, ASaveWhileTheFileIsHeldKeepsItWholeAndTheNextOneWrites) {
    const std::string given = "[WINDOW_ACTIVE]\r\nALPHA=77\r\n";
    Write(given);
    ReadSettings(path.c_str());
    g_settings.active.alpha = 99;
    // The first value shares reading and writing but not deletion, which is enough to stop the
    // file from being replaced. The second shares nothing.
    for (DWORD sharing : {DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE), DWORD(0)}) {
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(WriteSettings(path.c_str())) << sharing;
        // Closed before the comparison, since with no sharing ReadFileText could not open the file
        // either.
        CloseHandle(held);
        EXPECT_EQ(ReadFileText(path), given) << sharing;
        EXPECT_EQ(GetFileAttributesA((path + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES) << sharing;
    }
    // Nothing has read the file again, so the edit to 99 is still in g_settings after both failed
    // saves.
    EXPECT_TRUE(WriteSettings(path.c_str()));
    EXPECT_EQ(FileInt("WINDOW_ACTIVE", "ALPHA"), 99);
}

TEST_F(SettingsTest, ClampsApplyAtStartExceptInactiveAndTaskbarAlpha) {
    Write("[WINDOW_GENERAL]\nINNER_OFFSET=9\n"
          "[WINDOW_ACTIVE]\nBOTTOM_OFFSET=40\nLEFT_OFFSET=35\nTOP_OFFSET=-20\nALPHA=20\n"
          "[WINDOW_INACTIVE]\nALPHA=20\nBOTTOM_OFFSET=8\nRIGHT_OFFSET=12\n"
          "[MENU]\nALPHA=60\n[TASKBAR]\nALPHA=300\n");
    ReadSettings(path.c_str());
    // Clamping is a call of its own after the read, and the values below are those left by both
    // steps.
    ClampSettings();
    const ShadowSettings& s = g_settings;
    EXPECT_EQ(s.innerOffset, 5);
    EXPECT_EQ(s.active.bottomOffset, 30);
    EXPECT_EQ(s.active.leftOffset, 30);
    EXPECT_EQ(s.active.topOffset, -15);
    EXPECT_EQ(s.active.alpha, 50);
    // The same 20 that was raised to 50 for the active set stays as it is here, and so does 300
    // for the taskbar below.
    EXPECT_EQ(s.inactive.alpha, 20);
    // 12 comes down to 8, the value of this set's bottom offset. In the active set, left offset 35
    // ends at 30, where its bottom offset was cut from 40.
    EXPECT_EQ(s.inactive.rightOffset, 8);
    EXPECT_EQ(s.menuAlpha, 100);
    EXPECT_EQ(s.taskbarAlpha, 300);
}

TEST_F(SettingsTest, LegacyPairsMigrateToExcludeAndIncludeSurvives) {
    // The old format keeps two tab-separated lists that are matched by position: Notepad goes with
    // C:\notepad.exe, and Calc with *.
    Write("[WINDOW_GENERAL]\nEXCLUSION_LIST_CLASSNAME=Notepad\tCalc\n"
          "EXCLUSION_LIST_EXENAME=C:\\notepad.exe\t*\n"
          "[INCLUDE]\nConsoleWindowClass=*\n");
    ReadSettings(path.c_str());
    ASSERT_EQ(g_settings.excludeCount, 2);
    EXPECT_STREQ(g_settings.exclude[0].className, "Notepad");
    EXPECT_STREQ(g_settings.exclude[0].program, "C:\\notepad.exe");
    EXPECT_STREQ(g_settings.exclude[1].className, "Calc");
    EXPECT_STREQ(g_settings.exclude[1].program, "*");
    ASSERT_EQ(g_settings.includeCount, 1);

    // No test line saves here, so the migration has to rewrite the file within ReadSettings
    // itself.
    std::string text = ReadFileText(path);
    EXPECT_EQ(text.find("EXCLUSION_LIST"), std::string::npos) << text;
    EXPECT_LT(text.find("Notepad=C:\\notepad.exe"), text.find("Calc=*")) << text;
    EXPECT_NE(text.find("ConsoleWindowClass=*"), std::string::npos) << text;
}

TEST_F(SettingsTest, LegacyClassesWithoutProgramsSurviveARestart) {
    // The two tabs in a row leave an empty piece between the names. It makes no entry, so Calc
    // becomes the second one, and without a program list both programs stay empty.
    Write("[WINDOW_GENERAL]\nEXCLUSION_LIST_CLASSNAME=Notepad\t\tCalc\n");
    ReadSettings(path.c_str());
    ASSERT_EQ(g_settings.excludeCount, 2);
    EXPECT_STREQ(g_settings.exclude[1].program, "");
    EXPECT_EQ(ReadFileText(path).find("EXCLUSION_LIST"), std::string::npos);

    // The old key is gone by now, so this second read can only find the entries in their new
    // place.
    ReadSettings(path.c_str());
    ASSERT_EQ(g_settings.excludeCount, 2);
    EXPECT_STREQ(g_settings.exclude[0].className, "Notepad");
    EXPECT_STREQ(g_settings.exclude[1].className, "Calc");
}

TEST_F(SettingsTest, ListLines) {
    // Leading equals signs are skipped and the next run of them splits the line. Later ones belong
    // to the program, as in C:\a=b\x.exe. An empty program is accepted, an empty class is not.
    struct Case {
        const char* line;
        bool parsed;
        const char* className;
        const char* program;
    } cases[] = {
        {"==Foo==bar", true, "Foo", "bar"},
        {"Cls=C:\\a=b\\x.exe", true, "Cls", "C:\\a=b\\x.exe"},
        {"Class=", true, "Class", ""},
        {"NoEquals", false, "", ""},
        {"=", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        ListEntry entry{};
        EXPECT_EQ(ParseListLine(c.line, entry), c.parsed) << c.line;
        if (c.parsed) {
            EXPECT_STREQ(entry.className, c.className) << c.line;
            EXPECT_STREQ(entry.program, c.program) << c.line;
        }
    }
    ListEntry entry{};
    // 300 characters on each side are cut to 255, which leaves room for the terminator in a
    // 256-byte field.
    std::string longLine = std::string(300, 'c') + "=" + std::string(300, 'p');
    ASSERT_TRUE(ParseListLine(longLine.c_str(), entry));
    EXPECT_EQ(strlen(entry.className), 255u);
    EXPECT_EQ(strlen(entry.program), 255u);
}

TEST_F(SettingsTest, ExcludeSectionKeepsFirst32UsableLines) {
    // NoEquals does not parse and takes no slot, while Empty= takes slot 0. C0 then lands in slot
    // 1 and C30 in slot 31, and C31 and C32 are dropped.
    std::string text = "[EXCLUDE]\nNoEquals\nEmpty=\n";
    for (int i = 0; i < 33; ++i)
        text += "C" + std::to_string(i) + "=p" + std::to_string(i) + "\n";
    Write(text);
    ReadSettings(path.c_str());
    ASSERT_EQ(g_settings.excludeCount, 32);
    EXPECT_STREQ(g_settings.exclude[0].className, "Empty");
    EXPECT_STREQ(g_settings.exclude[0].program, "");
    EXPECT_STREQ(g_settings.exclude[31].className, "C30");
}

TEST_F(SettingsTest, RoundTripKeepsValuesLongListsAndMenuClasses) {
    Write("[MENU]\nINCLUDE_MENU_CLASSNAME=MyMenu\tOtherMenu\n");
    ReadSettings(path.c_str());
    EXPECT_EQ(g_settings.menuClassCount, 2);
    g_settings.active.topOffset = -15;
    g_settings.inactive.leftOffset = -7;
    g_settings.active.color = 0x00FF8040;
    snprintf(g_settings.languageFile, sizeof g_settings.languageFile, "English.lang");
    g_settings.excludeCount = 32;
    for (int i = 0; i < 32; ++i) {
        // The number in front keeps the class names distinct, so no entries collapse. Classes are
        // 243 characters long and programs 247, both under the limit of 255, and each program
        // holds an equals sign.
        snprintf(g_settings.exclude[i].className, 256, "%03d%s", i, std::string(240, 'k').c_str());
        snprintf(g_settings.exclude[i].program, 256, "C:\\%03d=%s", i, std::string(240, 'p').c_str());
    }
    g_settings.includeCount = 1;
    snprintf(g_settings.include[0].className, 256, "Only");
    snprintf(g_settings.include[0].program, 256, "%s", "");
    ShadowSettings written = g_settings;
    ASSERT_TRUE(WriteSettings(path.c_str()));
    // Colours are stored in decimal: 0xFF8040 is 255 * 65536 + 128 * 256 + 64 = 16744512.
    EXPECT_NE(ReadFileText(path).find("COLOR=16744512"), std::string::npos);

    ReadSettings(path.c_str());
    // Compares the whole structure byte by byte, so the unused bytes behind each string have to
    // match too, not just the visible text.
    EXPECT_EQ(memcmp(&written, &g_settings, sizeof written), 0);
    EXPECT_STREQ(g_settings.menuClassNames[1], "OtherMenu");
    EXPECT_STREQ(g_settings.include[0].className, "Only");
}

TEST_F(SettingsTest, SameClassEntriesCollapseToTheLaterProgram) {
    ReadSettings(path.c_str());
    g_settings.excludeCount = 3;
    // This class and the "notepad" below differ only in case and count as the same one. The merged
    // entry stays in slot 0 and takes the later program, b.exe.
    snprintf(g_settings.exclude[0].className, 256, "Notepad");
    snprintf(g_settings.exclude[0].program, 256, "a.exe");
    snprintf(g_settings.exclude[1].className, 256, "notepad");
    snprintf(g_settings.exclude[1].program, 256, "b.exe");
    snprintf(g_settings.exclude[2].className, 256, "Other");
    snprintf(g_settings.exclude[2].program, 256, "*");
    ASSERT_TRUE(WriteSettings(path.c_str()));
    ReadSettings(path.c_str());
    ASSERT_EQ(g_settings.excludeCount, 2);
    EXPECT_STREQ(g_settings.exclude[0].program, "b.exe");
}

}  // namespace
