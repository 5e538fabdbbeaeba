// Texts, version blocks, tray menu items, placement beside the taskbar and the binding
// of the hook library, without windows on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "HookBinding.h"
#include "Language.h"
#include "State.h"
#include "TestSupport.h"
#include "WindowPlacement.h"

namespace {

// Owns a module mapped as data, so none of its code runs and only its resources can be read. A
// failed load leaves the handle null, which the destructor accepts; tests assert on it before use.
// The handle dies with the scope, so nothing shared may keep it longer.
struct DataFile {
    HMODULE module;
    explicit DataFile(const std::string& path) : module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~DataFile() {
        if (module)
            FreeLibrary(module);
    }
};

const std::string kEnglish = WindowsPath(SORVEL_OUT_DIR "/Languages/English.lang");
const std::string kTexts = WindowsPath(FIXTURE_DIR "/texts.lang");
const std::string kNoComments = WindowsPath(FIXTURE_DIR "/nocomments.lang");

TEST(LoadTextTest, FormatsOnlyWhatMatchesTheCaller) {
    DataFile texts(kTexts), english(kEnglish);
    ASSERT_TRUE(texts.module);
    ASSERT_TRUE(english.module);
    // The same id and argument can end differently: id 3 of the fixture comes back raw as
    // "%s%s%n", while id 3 of the English library gets the path put in. A text that does not fit
    // the caller's argument is returned unformatted, not as null.
    struct Case {
        HMODULE module;
        UINT id;
        const char* expected;
    } cases[] = {
        {texts.module, 3, "%s%s%n"},        // too many conversions and %n
        {texts.module, 4, "%s hook %d"},    // never formatted
        {texts.module, 5, "32"},
        {texts.module, 6, "%x"},            // wrong conversion
        {texts.module, 7, "Sorve                wide"},
        {texts.module, 9, "100%"},
        {texts.module, 10, "no argument %s"},
        {english.module, 3, "Could not load C:\\x.dll."},
        {english.module, 7, "Sorvel Settings"},
    };
    for (const Case& c : cases) {
        // Id 5 is the one row that passes a number, 32, and expects "32". The others pass a
        // string, so id 6 with its "%x" is the mismatch of a string against a number conversion.
        const char* text = c.id == 5 ? LoadText(c.module, c.id, 32) : LoadText(c.module, c.id, c.id == 3 ? "C:\\x.dll" : "Sorvel");
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.expected) << "id " << c.id;
    }
    // A null module means the one in g_state.resourceModule. With that null as well there is no
    // text at all, and the result is null.
    g_state.resourceModule = nullptr;
    EXPECT_EQ(LoadText(nullptr, 3, "x"), nullptr);
    g_state.resourceModule = english.module;
    EXPECT_STREQ(LoadText(nullptr, 9), "Window class");
    // Cleared before the destructor of english frees the module, since g_state outlives this test.
    g_state.resourceModule = nullptr;
}

TEST(LoadTextTest, FormatMatchTable) {
    // The second string lists the conversions the caller has arguments for, one letter each. "%5d"
    // matches "d" because a width takes no argument, while "%*d" would take a second int. "%i"
    // counts as "d", "%%" counts as nothing, and a plain text where "s" is expected fails too when
    // it is empty.
    struct Case {
        const char* text;
        const char* expected;
        bool matches;
    } cases[] = {
        {"plain", "", true},      {"100%%", "", true},     {"%s", "s", true},    {"%5d", "d", true},
        {"%i", "d", true},        {"%s", "", false},       {"%s%s", "s", false}, {"%n", "", false},
        {"%*d", "d", false},      {"%ld", "d", false},     {"", "s", false},     {"%", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormatMatches(c.text, c.expected), c.matches) << c.text;
}

TEST(VersionTest, VersionTextAndBlocks) {
    // The third number is the beta number: 3 gives "2.3 beta 3", and 0 gives plain "2.3". The
    // fourth does not show, as the 7 in the second array proves.
    const int beta[4] = {2, 3, 3, 0}, release[4] = {2, 3, 0, 7};
    char text[32];
    VersionText(beta, text, sizeof text);
    EXPECT_STREQ(text, "2.3 beta 3");
    VersionText(release, text, sizeof text);
    EXPECT_STREQ(text, "2.3");

    VersionInfo info;
    ReadVersionInfo(kEnglish.c_str(), info);
    EXPECT_STREQ(info.productName, "Sorvel");
    EXPECT_STREQ(info.comments, "English by the Sorvel developers");
    EXPECT_EQ(info.version[2], 3);

    // The same info is read into again without a reset, so it still holds the English comment. The
    // empty string expected below shows that a missing entry clears the old text.
    ReadVersionInfo(kNoComments.c_str(), info);
    EXPECT_STREQ(info.productName, "No comments here");
    EXPECT_STREQ(info.comments, "");
    EXPECT_EQ(info.version[0], 4);
    EXPECT_EQ(info.version[1], 5);

    ReadVersionInfo(kTexts.c_str(), info);  // no translation table
    EXPECT_STREQ(info.productName, "");
    EXPECT_STREQ(info.comments, "");
    ReadVersionInfo("C:\\missing\\file.lang", info);
    EXPECT_STREQ(info.comments, "");
}

// Holds copies of the arrays passed to the hook entry, so a test can look at them after
// SendPopupItems has returned.
struct PopupCall {
    std::string title;
    std::vector<int> messages, ids;
    std::vector<std::string> texts;
};
PopupCall g_popupCall;
int g_popupCalls = 0;

// The three arrays run in parallel with count entries each. Every text must be a real string, also
// for a separator, because std::string cannot be built from null. Each call replaces the last
// record; the counter is what tells a repeated call from none.
void __cdecl RecordPopupItems(const char* title, int* messages, int* ids, char** texts, int count) {
    ++g_popupCalls;
    g_popupCall = PopupCall{title, {}, {}, {}};
    for (int i = 0; i < count; ++i) {
        g_popupCall.messages.push_back(messages[i]);
        g_popupCall.ids.push_back(ids[i]);
        g_popupCall.texts.push_back(texts[i]);
    }
}

// The library used when the user's own choice cannot be read: English when it is there,
// else the first by name (the folder lists in no set order), never a folder, never a name
// too long for LANGUAGE_FILE; none in an empty folder.
TEST(DefaultLanguageTest, EnglishElseTheFirstByName) {
    // The second row shows that case is ignored: by plain byte order "German.lang" would come
    // before "basque.lang". The folder "Aaa.lang" would win by name if folders counted.
    struct Case {
        std::vector<const char*> files;
        std::vector<const char*> folders;
        const char* expected;
    } cases[] = {
        {{"Alpha.lang", "English.lang", "Zulu.lang"}, {}, "English.lang"},
        {{"Zulu.lang", "basque.lang", "German.lang", "notes.txt"}, {"Aaa.lang"}, "basque.lang"},
        {{"A-name-far-too-long-for-the-language-file-setting-of-the-program.lang", "Welsh.lang"}, {}, "Welsh.lang"},
        {{"readme.txt"}, {"English.lang"}, ""},
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        TempFolder folder("default-language");
        // The search starts from the folder of the program path. Sorvel.exe itself is not created,
        // as only its path is needed.
        snprintf(g_state.programPath, MAX_PATH, "%s", folder.File("Sorvel.exe").c_str());
        CreateDirectoryA(folder.File("Languages").c_str(), nullptr);
        // The files hold a single "x" and are no loadable libraries, so the choice rests on the
        // names alone.
        for (const char* name : c.files)
            ASSERT_TRUE(WriteFileText(folder.File(("Languages\\" + std::string(name)).c_str()), "x"));
        for (const char* name : c.folders)
            ASSERT_TRUE(CreateDirectoryA(folder.File(("Languages\\" + std::string(name)).c_str()).c_str(), nullptr));
        // Starts as "?" so that the rows expecting "" prove that the buffer is emptied when
        // nothing is found, not just left alone.
        char picked[kLanguageFileCapacity] = "?";
        EXPECT_EQ(PickDefaultLanguage(picked, sizeof picked), c.expected[0] != 0) << c.expected;
        EXPECT_STREQ(picked, c.expected);
    }
    g_state.programPath[0] = 0;
}

TEST(PopupItemsTest, EnglishMenuItemsByPosition) {
    DataFile english(kEnglish);
    ClearHookBinding();
    g_hooks.setPopupMenuItem = RecordPopupItems;
    // Each slot gets its own number, so the recorded messages show which slot an item took.
    for (int i = 0; i < kPopupMessageCount; ++i)
        g_state.popupMessages[i] = 0xC100 + i;
    g_state.resourceModule = english.module;
    SendPopupItems();
    EXPECT_EQ(g_popupCall.title, "Sorvel");
    EXPECT_EQ(g_popupCall.ids, (std::vector<int>{40001, 40005, -1, 40002, -1, 40003, 40004}));
    // The message follows the menu position, and separators use up a position: 40002 stands at
    // position 3, after the separator at 2, and so gets 0xC103.
    EXPECT_EQ(g_popupCall.messages, (std::vector<int>{0xC100, 0xC101, -1, 0xC103, -1, 0xC105, 0xC106}));
    EXPECT_EQ(g_popupCall.texts[0], "&Settings...");

    DataFile texts(kTexts);
    g_state.resourceModule = texts.module;
    SendPopupItems();
    // Eight positions at most; the item of another type is skipped, long texts are cut.
    EXPECT_EQ(g_popupCall.ids, (std::vector<int>{40001, -1, 40002, 40005, 40006, 40007, 40008}));
    EXPECT_EQ(g_popupCall.texts[2], "A text longer than thirty-one c");
    // The skipped item still counts as a position. 40005 is entry 3 of the list but came from
    // position 4, hence 0xC104 and not 0xC103.
    EXPECT_EQ(g_popupCall.messages[3], 0xC104);

    // First the entry is bound but there is no resource module, then the module is there but no
    // entry. The recorder is unbound in the second case, so what that call shows is that a null
    // entry is not called.
    int calls = g_popupCalls;
    g_state.resourceModule = nullptr;
    SendPopupItems();
    ClearHookBinding();
    g_state.resourceModule = english.module;
    SendPopupItems();
    EXPECT_EQ(g_popupCalls, calls);
    g_state.resourceModule = nullptr;
}

TEST(PlacementTest, BesideTheTaskbarOnEachEdge) {
    // Screen 1280 x 1024, dialog 300 x 200.
    struct Case {
        RECT taskbar;
        LONG x, y;
    } cases[] = {
        {{0, 994, 1280, 1024}, 1280 - 300 - 32, 994 - 200 - 32},  // bottom
        {{0, 0, 1280, 30}, 1280 - 300 - 32, 32},                 // top
        {{0, 0, 60, 1024}, 62, 1024 - 200 - 2},                  // left
        {{1220, 0, 1280, 1024}, 1220 - 300 - 2, 1024 - 200 - 2}, // right
        {{0, 100, 1280, 130}, 1280 - 300 - 32, 132},             // high up: below it
        {{0, 600, 1280, 630}, 1280 - 300 - 32, 600 - 200 - 32},
        {{0, 150, 1280, 180}, 1280 - 300 - 32, 182},
        {{200, 0, 230, 1024}, 232, 1024 - 200 - 2},
        {{250, 0, 280, 1024}, 282, 822},
        {{0, 0, 0, 0}, 2, 1024 - 200 - 2},  // Wine's hidden 0 x 0 taskbar
    };
    for (const Case& c : cases) {
        POINT at = NearTaskbarPosition(300, 200, c.taskbar, 1280, 1024);
        EXPECT_EQ(at.x, c.x) << c.taskbar.left << "," << c.taskbar.top;
        EXPECT_EQ(at.y, c.y) << c.taskbar.left << "," << c.taskbar.top;
    }
    // Negative results are clamped to the screen edge.
    EXPECT_EQ(NearTaskbarPosition(300, 1100, RECT{0, 994, 1280, 1024}, 1280, 1024).y, 0);
    // 1220 - 1400 - 2 is -182, which becomes 0; the height case above is 994 - 1100 - 32 = -138.
    EXPECT_EQ(NearTaskbarPosition(1400, 200, RECT{1220, 0, 1280, 1024}, 1280, 1024).x, 0);
}

TEST(HookBindingTest, BindsByNameAndSkipsMissingEntries) {
    HMODULE full = LoadLibraryA(WindowsPath(FIXTURE_DIR "/SorvelT.dll").c_str());
    ASSERT_TRUE(full);
    BindHookLibrary(full);
    // The binding is looked at as a plain array of pointers, so that no entry is left out. The
    // static_assert stops the build when the number of entries changes and the 12 no longer fits.
    void* entries[12];
    memcpy(entries, &g_hooks, sizeof entries);
    static_assert(sizeof(HookBinding) == sizeof entries);
    for (void* entry : entries)
        EXPECT_NE(entry, nullptr);

    HMODULE partial = LoadLibraryA(WindowsPath(FIXTURE_DIR "/PartialHook.dll").c_str());
    ASSERT_TRUE(partial);
    // Binds over the full library on purpose: an entry missing here must become null, not keep its
    // pointer into the first library.
    BindHookLibrary(partial);
    EXPECT_NE(g_hooks.setDialogStatus, nullptr);
    EXPECT_EQ(g_hooks.menuTransparent, nullptr);
    EXPECT_EQ(g_hooks.isVisualStyleStartMenuWindow, nullptr);
    // The wrapper of the missing menuTransparent must not write through the pointer, so the -1 has
    // to survive.
    int saved = -1;
    HookMenuTransparent(1, 1, &saved, 1, 220);
    HookTaskbarTransparent(1, 150, 1, 1);
    HookCreateShadowAll();
    HookSetIncludeMenuClassName(nullptr, 0);
    EXPECT_EQ(HookIsVisualStyleStartMenuWindow(nullptr), 0);
    EXPECT_EQ(saved, -1);
    // Unbound before the libraries are freed, as the entries point into them.
    ClearHookBinding();
    EXPECT_EQ(HookStartHook(nullptr, nullptr, nullptr, 0), 0);
    FreeLibrary(partial);
    FreeLibrary(full);
}

TEST(HookBindingTest, RegistersTheToolsMessagesByName) {
    RegisterToolMessages();
    // Windows gives the same number for the same name, so registering again yields the value to
    // compare. Slots count from 0, and slot 7 has the name ending in 07.
    EXPECT_EQ(g_state.hookMessages[0], RegisterWindowMessageA("VoMsgCreateWnd"));
    EXPECT_EQ(g_state.hookMessages[13], RegisterWindowMessageA("VoMsgTaskbarFadeOut"));
    EXPECT_EQ(g_state.popupMessages[7], RegisterWindowMessageA("VoMsgPopup_07"));
    EXPECT_EQ(g_state.taskbarCreatedMessage, RegisterWindowMessageA("TaskbarCreated"));
}

}  // namespace
