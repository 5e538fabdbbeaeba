// The settings store over a temporary APPDATA: the file format, first run, failed saves,
// list and colour round trips, registry text values and the start-with-Windows value.
#include "HeldFile.h"
#include "SettingsStore.h"
#include "SystemUtils.h"
#include "TempAppData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// Builds a settings store over a fresh temporary folder, changes it, saves it, and then compares
// the raw bytes of the file or loads them into a second store. The folder must exist before the
// store, because the constructor already reads the file or writes the defaults. Registry tests
// work on the current user's real Run key and delete the values they put there. The last tests
// cover the environment and text helpers and the colour chooser, which need no store.
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

} // namespace

TEST(SettingsFile, ReadsLinesAsTheFormatSays)
{
    TempAppData appData;
    const std::string longValue(10000, 'x');
    // Each line tries one rule: blanks around key and value are dropped, keys ignore case, both
    // line endings work, and a line starting with # or lacking an equals sign is skipped. Only the
    // first equals sign splits, so "custom" keeps the second in its value.
    suite::test::WriteBytes(appData.ConfigPath(),
        "  NQHotKey  =  66:2  \r\n"
        "# nqhotzone=upperleft\n"
        "no equals here\n"
        "\n"
        "custom=kept = value\n"
        "grad1=1;2;3\r\n"
        "miniaturebg=" + longValue + "\n"
        "wexcludes=Caf\xC3\xA9"); // no final line feed
    SettingsStore store;
    EXPECT_FALSE(store.firstRun);
    EXPECT_EQ(store.Get("nqhotkey").text, L"66:2");
    // The one line naming this key is commented out, so the key has its empty default.
    EXPECT_EQ(store.Get("nqhotzone").text, L"");
    EXPECT_EQ(store.Get("custom").text, L"kept = value");
    EXPECT_EQ(store.Get("grad1").text, L"1;2;3");
    EXPECT_EQ(store.Get("miniaturebg").text.size(), longValue.size());
    EXPECT_EQ(store.Get("wexcludes").text, L"Caf\u00e9");
    EXPECT_EQ(store.Find("no equals here"), store.End());
    // 33 known keys, present whether or not the file names them, plus the unknown "custom".
    EXPECT_EQ(store.Values().size(), 34u);

    // The unknown key survives a save; a shorter value leaves no old tail.
    store.Set("MiniatureBG", L"short");
    ASSERT_TRUE(store.Save());
    const std::string saved = suite::test::ReadBytes(appData.ConfigPath());
    // Saving writes key=value without blanks around the sign, but those inside the value stay.
    EXPECT_NE(saved.find("custom=kept = value\n"), std::string::npos);
    EXPECT_NE(saved.find("miniaturebg=short\n"), std::string::npos);
    EXPECT_EQ(saved.find("xxx"), std::string::npos);
    EXPECT_NE(saved.find("wexcludes=Caf\xC3\xA9\n"), std::string::npos);
    // A second store reads the file from disk, so this tests what was saved and not what the first
    // store remembers.
    EXPECT_EQ(SettingsStore().Get("custom").text, L"kept = value");
}

// A file a user edited and saved with an editor's UTF-8 mark, or in the system code page:
// every key is read, the letters stay what they were, and the next save writes clean UTF-8.
TEST(SettingsFile, AnEditedFileKeepsItsFirstKeyAndItsLetters)
{
    TempAppData appData;
    // The file opens with the UTF-8 byte order mark. The second line is not valid UTF-8, since C4
    // is followed by a plain letter, while the third is valid. The encoding therefore cannot be
    // chosen once for the whole file.
    suite::test::WriteBytes(appData.ConfigPath(), "\xEF\xBB\xBFnqhotkey=66:2\n"
                                                  "wexcludes=\xC4rger:Caf\xE9\n"
                                                  "dexcludes=Caf\xC3\xA9\n");
    SettingsStore store;
    wchar_t ansi[16] = {};
    // The expected letters are worked out with this machine's code page, so the test does not
    // depend on which one it has.
    MultiByteToWideChar(CP_ACP, 0, "\xC4rger:Caf\xE9", -1, ansi, 16);
    EXPECT_EQ(store.Get("nqhotkey").text, L"66:2");
    EXPECT_EQ(store.Get("wexcludes").text, ansi);
    EXPECT_EQ(store.Get("dexcludes").text, L"Caf\u00e9");
    // Were the mark kept, it would become part of the first key and add a 34th entry.
    EXPECT_EQ(store.Values().size(), 33u) << "no key made of the mark";

    ASSERT_TRUE(store.Save());
    const std::string saved = suite::test::ReadBytes(appData.ConfigPath());
    EXPECT_EQ(saved.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_NE(saved.find("nqhotkey=66:2\n"), std::string::npos);
    // The value now comes from UTF-8 and must still be the same text.
    EXPECT_EQ(SettingsStore().Get("wexcludes").text, ansi);
}

TEST(SettingsFile, SetRecomputesNumberAndFlag)
{
    TempAppData appData;
    SettingsStore store;
    store.Set("BgKind", L"12");
    EXPECT_EQ(store.Get("bgkind").intValue, 12);
    store.Set("bgkind", L"1.5");
    // "1.5" is not a whole number and gives 0, not 1. The 12 from before must not linger either.
    EXPECT_EQ(store.Get("bgkind").intValue, 0);
    store.Set("prefetch", L"TRUE");
    EXPECT_TRUE(store.Get("prefetch").boolValue);
    // The flag is true for the word "true" in any case. "1" does not count.
    store.Set("prefetch", L"1");
    EXPECT_FALSE(store.Get("prefetch").boolValue);
}

TEST(SettingsFile, AViewThreadReadsWholeValuesWhileTheSettingsPageWrites)
{
    // The page writes colours at once while a miniature view paints with them.
    TempAppData appData;
    SettingsStore store;
    const std::wstring shortText = L"1;2;3";
    // 306 characters against 5, so switching between the two changes length as well as content. A
    // half-written value would match neither.
    const std::wstring longText = L"200;" + std::wstring(300, L'1') + L";3";
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done)
        {
            const std::wstring text = store.Get("grad1").text;
            // "0;0;0" is the default, which the reader can see if it runs before the first Set.
            if (text != shortText && text != longText && text != L"0;0;0")
                ++torn;
        }
    });
    for (int i = 0; i < 50000; ++i)
        store.Set("grad1", i % 2 ? shortText : longText);
    // The reader uses store, torn and done by reference, so it must be stopped and joined before
    // the count is judged and these locals go away.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST(SettingsFile, FirstRunWritesTheDefaultsFile)
{
    TempAppData appData;
    SettingsStore store;
    EXPECT_TRUE(store.firstRun);
    // A relative path: the test has to run in the folder that holds "data".
    const std::string expected = suite::test::ReadBytes(L"data\\vistrel-defaults.cfg");
    // Two empty texts would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(suite::test::ReadBytes(appData.ConfigPath()), expected);
    // A save must not leave its temporary file behind.
    EXPECT_EQ(GetFileAttributesW((appData.ConfigPath() + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    // The first store has written the file, so the next one finds it.
    EXPECT_FALSE(SettingsStore().firstRun);
}

TEST(SettingsFile, FailedSaveReportsFalseAndKeepsTheOldFile)
{
    TempAppData appData;
    SettingsStore store;
    const std::string before = suite::test::ReadBytes(appData.ConfigPath());

    // The target is held open, so it cannot be replaced.
    for (DWORD sharing : {DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE), DWORD(0)})
    {
        // Neither mode has FILE_SHARE_DELETE, so the file cannot be replaced while this handle is
        // open. The second mode shares nothing at all, which also keeps others from opening it to
        // read or write.
        HANDLE held = CreateFileW(appData.ConfigPath().c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        // The value stays in the store's memory when the save fails, which is why the save after
        // the loop can write it.
        store.Set("nqhotkey", L"65:6");
        EXPECT_FALSE(store.Save());
        // Closed before the file is read back: with sharing 0 the read itself would be refused.
        CloseHandle(held);
        EXPECT_EQ(suite::test::ReadBytes(appData.ConfigPath()), before);
        EXPECT_EQ(GetFileAttributesW((appData.ConfigPath() + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // Once it is free, the next save writes it.
    EXPECT_TRUE(store.Save());
    EXPECT_NE(suite::test::ReadBytes(appData.ConfigPath()).find("nqhotkey=65:6\n"), std::string::npos);

    // The folder is looked up at each save, so changing the variable now moves the target. Missing
    // folders are not created, and the save fails.
    SetEnvironmentVariableW(L"APPDATA", (appData.Folder() + L"\\missing\\folder").c_str());
    EXPECT_FALSE(store.Save());
}

// Another program (a backup or sync tool, an editor, a virus scan) holds the file without
// sharing while the store is built: no first run. Let go during the wait, the file is read;
// still held when the wait gives up, the defaults stay and the file is never written over,
// not even once it is free.
TEST(SettingsFile, AFileHeldByAnotherProgramIsWaitedForAndNeverWrittenOverUnread)
{
    const std::string given = "# mine\nnqhotkey=66:2\n";
    for (bool letGoDuringTheWait : {true, false})
    {
        SCOPED_TRACE(letGoDuringTheWait ? "let go during the wait" : "held past the wait");
        TempAppData appData;
        suite::test::WriteBytes(appData.ConfigPath(), given);
        // The file has to be held before the store is built, because the constructor does the
        // reading.
        suite::test::HeldFile held(appData.ConfigPath());
        ASSERT_TRUE(held.Held());
        int pauses = 0;
        // The store calls this when it finds the file held. True means try again, false means give
        // up.
        SettingsStore store([&] {
            ++pauses;
            if (letGoDuringTheWait)
                held.LetGo();
            return letGoDuringTheWait;
        });
        // In the first round the file has already been let go, so this call must be harmless the
        // second time.
        held.LetGo();
        // Exactly one pause in both rounds: after true the next try succeeds, and after false
        // there is no further try.
        EXPECT_EQ(pauses, 1);
        EXPECT_FALSE(store.firstRun);
        EXPECT_EQ(store.FileLeftUnread(), !letGoDuringTheWait);
        EXPECT_EQ(store.Get("nqhotkey").text, letGoDuringTheWait ? L"66:2" : L"");
        store.Set("grad1", L"1;2;3");
        // In the second round the file is free by now, yet the save is refused, because writing
        // would replace settings the store has not seen.
        EXPECT_EQ(store.Save(), letGoDuringTheWait);
        if (!letGoDuringTheWait)
            EXPECT_EQ(suite::test::ReadBytes(appData.ConfigPath()), given);
        EXPECT_EQ(GetFileAttributesW((appData.ConfigPath() + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST(SettingsLists, ExclusionsAndColoursRoundTrip)
{
    TempAppData appData;
    SettingsStore store;
    // These texts contain the separators themselves. A backslash at the end is the hard case: it
    // must not run together with the separator that follows it.
    const std::vector<std::wstring> excludes = {L"C:\\", L"a:b;c", L"ends\\", L"tail"};
    store.SetWindowExcludes(excludes);
    // An empty text is dropped from an exclusion list, so {"", "x"} comes back as {"x"}. An empty
    // colour title, below, is kept.
    store.SetDesktopExcludes({L"", L"x"});
    const std::vector<WindowColor> colors = {
        {L"Title: with; both", 1, 2, 3}, {L"", 4, 5, 6}, {L"back\\", 7, 8, 9}};
    store.SetWindowColors(colors);
    ASSERT_TRUE(store.Save());

    SettingsStore reloaded;
    EXPECT_EQ(reloaded.GetWindowExcludes(), excludes);
    EXPECT_EQ(reloaded.GetDesktopExcludes(), std::vector<std::wstring>{L"x"});
    const std::vector<WindowColor> read = reloaded.GetWindowColors();
    ASSERT_EQ(read.size(), colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
    {
        EXPECT_EQ(read[i].title, colors[i].title);
        EXPECT_EQ(RGB(read[i].r, read[i].g, read[i].b), RGB(colors[i].r, colors[i].g, colors[i].b)) << i;
    }

    // Missing colour parts count as 0, so "200" alone is red 200, green 0, blue 0.
    reloaded.Set("wincolors", L"Only one;200");
    const std::vector<WindowColor> single = reloaded.GetWindowColors();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].title, L"Only one");
    EXPECT_EQ(RGB(single[0].r, single[0].g, single[0].b), RGB(200, 0, 0));
}

TEST(Registry, MissingPathIsNeitherWrittenNorCreated)
{
    EXPECT_FALSE(RegistryWriteText(HKEY_CURRENT_USER, L"Software\\VistrelTestMissing\\Deeper", L"v", L"t"));
    EXPECT_FALSE(RegistryDeleteValue(HKEY_CURRENT_USER, L"Software\\VistrelTestMissing\\Deeper", L"v"));
    EXPECT_EQ(RegistryReadText(HKEY_CURRENT_USER, L"Software\\VistrelTestMissing\\Deeper", L"v"), L"");
    HKEY key = nullptr;
    // The parent is checked too, since creating a deep path would have made it on the way.
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\VistrelTestMissing", 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST(Registry, ReadStopsAtTheDataEvenWithoutNul)
{
    // Three characters, 6 bytes, are stored as REG_SZ without a closing NUL. The registry accepts
    // this, so a reader must go by the size it is given.
    const wchar_t unterminated[] = {L'a', L'b', L'c', L'X', L'X'};
    HKEY run = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_WRITE, &run), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(run, L"VistrelTestRaw", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated),
                             3 * sizeof(wchar_t)),
              ERROR_SUCCESS);
    RegCloseKey(run);
    EXPECT_EQ(RegistryReadText(HKEY_CURRENT_USER, kRunKey, L"VistrelTestRaw"), L"abc");
    // Cleans up the real Run key and shows that deleting an existing value returns true.
    EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, kRunKey, L"VistrelTestRaw"));
}

// TearDown runs even when a check fails, so the test program is not left registered to start with
// Windows.
class AutoStart : public ::testing::Test
{
protected:
    void TearDown() override { RegistryDeleteValue(HKEY_CURRENT_USER, kRunKey, L"Vistrel"); }
    TempAppData appData;
};

TEST_F(AutoStart, OnCheckOffInTheUserKey)
{
    SettingsStore store;
    // Begins from off, so a value left in the key does not decide the next check.
    store.SetAutoStart(false);
    EXPECT_FALSE(store.IsAutoStart());
    store.SetAutoStart(true);
    EXPECT_TRUE(store.IsAutoStart());
    const std::wstring written = RegistryReadText(HKEY_CURRENT_USER, kRunKey, L"Vistrel");
    // The quotes keep a path with blanks together as one program name.
    EXPECT_EQ(written, L"\"" + GetModulePath() + L"\"");

    // The comparison ignores case.
    std::wstring upper = written;
    for (wchar_t& ch : upper)
        ch = static_cast<wchar_t>(towupper(ch));
    ASSERT_TRUE(RegistryWriteText(HKEY_CURRENT_USER, kRunKey, L"Vistrel", upper));
    EXPECT_TRUE(store.IsAutoStart());

    store.SetAutoStart(false);
    EXPECT_FALSE(store.IsAutoStart());
    EXPECT_EQ(RegistryReadText(HKEY_CURRENT_USER, kRunKey, L"Vistrel"), L"");
}

TEST(Environment, AppDataFallsBackToDriveC)
{
    TempAppData appData;
    EXPECT_EQ(GetAppDataFolder(), appData.Folder());
    // An empty variable and a deleted one, which is what null does, both lead to the fallback.
    SetEnvironmentVariableW(L"APPDATA", L"");
    EXPECT_EQ(GetAppDataFolder(), L"c:\\");
    SetEnvironmentVariableW(L"APPDATA", nullptr);
    EXPECT_EQ(GetAppDataFolder(), L"c:\\");
    EXPECT_EQ(GetEnvironmentText(L"VISTREL_SURELY_UNSET"), L"");
}

TEST(Environment, Utf8StopsAtNul)
{
    // The length of 4 carries the NUL and the "b" into the string. The result ends before the NUL.
    EXPECT_EQ(ToUtf8(std::wstring(L"a\u00e9\0b", 4)), "a\xC3\xA9");
    // Six bytes: x, three for the euro sign, the NUL and y.
    EXPECT_EQ(FromUtf8(std::string("x\xE2\x82\xAC\0y", 6)), L"x\u20ac");
}

TEST(ColourChooser, KeepsCustomColoursAndHonoursCancel)
{
    COLORREF* custom = nullptr;
    SetColorDialogForTesting([&](CHOOSECOLORW& choose) {
        // The chooser opens with the caller's present colour.
        EXPECT_EQ(choose.rgbResult, RGB(1, 2, 3));
        EXPECT_TRUE(choose.Flags & CC_FULLOPEN);
        if (custom)
        {
            // The second call must pass the same array as the first, or the user's custom colours
            // would be lost between calls.
            EXPECT_EQ(choose.lpCustColors, custom);
        }
        custom = choose.lpCustColors;
        custom[0] = RGB(9, 9, 9);
        choose.rgbResult = RGB(10, 20, 30);
        return true;
    });
    int r = 1, g = 2, b = 3;
    EXPECT_TRUE(ChooseRgb(nullptr, r, g, b));
    EXPECT_EQ(RGB(r, g, b), RGB(10, 20, 30));
    // Set back because the first call changed them and the replacement expects 1, 2, 3 each time.
    r = 1, g = 2, b = 3;
    EXPECT_TRUE(ChooseRgb(nullptr, r, g, b));
    EXPECT_EQ(custom[0], RGB(9, 9, 9));

    SetColorDialogForTesting([](CHOOSECOLORW&) { return false; });
    r = 1, g = 2, b = 3;
    EXPECT_FALSE(ChooseRgb(nullptr, r, g, b));
    // After Cancel the caller's three values are untouched.
    EXPECT_EQ(RGB(r, g, b), RGB(1, 2, 3));
    SetColorDialogForTesting(nullptr);
}
