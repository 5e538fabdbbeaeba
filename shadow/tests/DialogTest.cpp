// The language dialog and the About box, run modally on a fixture program folder while
// a watcher thread reads their controls and presses their buttons.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "Dialogs.h"
#include "Language.h"
#include "ResourceIds.h"
#include "Seams.h"
#include "Settings.h"
#include "State.h"
#include "TestSupport.h"

namespace {

// The built-in message of a Languages folder without language libraries, as it must show.
const wchar_t kNoLanguageFilesText[] =
    L"\x8A00\x8A9E\x30D5\x30A1\x30A4\x30EB(*.lang)\x304C\x898B\x3064\x304B\x308A\x307E\x305B\x3093\x3002"
    L"\nLanguage file (*.lang) is not found.";
// Tests the language dialog and the About box by opening the real windows. The fixture gives each
// test its own program folder, cleared settings and state, and recorders in place of the error
// messages. RunWatched opens the modal dialog on the test's thread, while a second thread finds
// the window, reads its controls and closes it; the results are compared after both have finished.
// The library named here is the source that AddLanguage copies under other names.
const std::string kEnglish = WindowsPath(SORVEL_OUT_DIR "/Languages/English.lang");
std::string g_lastError;
std::wstring g_lastUnicodeError;
// Keeps the text for comparison, and no message box waits for a user during the run.
void RecordError(HWND, const char* text) { g_lastError = text; }
void RecordUnicodeError(HWND, const wchar_t* text) { g_lastUnicodeError = text; }

class DialogTest : public ::testing::Test {
protected:
    TempFolder folder{"dialogs"};
    // ResetProgramState leaves the instance and the paths alone, so they are set here for every
    // test. The Languages folder starts empty; tests add the libraries they need.
    void SetUp() override {
        InitCommonControls();
        ShowError = RecordError;
        ShowUnicodeError = RecordUnicodeError;
        g_lastError.clear();
        g_lastUnicodeError.clear();
        memset(&g_settings, 0, sizeof g_settings);
        ResetProgramState();
        g_state.instance = GetModuleHandleA(nullptr);
        snprintf(g_state.programPath, MAX_PATH, "%s", folder.File("SorvelT.exe").c_str());
        snprintf(g_state.settingsPath, MAX_PATH, "%s", folder.File("SorvelT.ini").c_str());
        CreateDirectoryA(folder.File("Languages").c_str(), nullptr);
    }
    // Frees the library a test may have loaded, since its file lies in the temporary folder, which
    // is destroyed after this. The error functions are put back so that later tests do not inherit
    // the recorders.
    void TearDown() override {
        if (g_state.resourceModule)
            FreeLibrary(g_state.resourceModule);
        g_state.resourceModule = nullptr;
        ShowError = DefaultShowError;
        ShowUnicodeError = DefaultShowUnicodeError;
    }
    // Whatever the name, the contents are those of the English library, so its credit appears for
    // B.lang and Japanese.lang as well.
    void AddLanguage(const char* name) {
        CopyFileA(kEnglish.c_str(), folder.File((std::string("Languages\\") + name).c_str()).c_str(), FALSE);
    }
    // Runs `dialog` on this thread while `watch` gets the dialog window on another.
    void RunWatched(const char* title, const std::function<void()>& dialog, const std::function<void(HWND)>& watch) {
        // Started before the dialog, because dialog() returns only after the window has closed.
        // The watch must therefore close the window itself, or the test hangs. If no window is
        // found, the watch is skipped.
        std::thread watcher([&] {
            HWND window = WaitForWindow("#32770", title, 10000);
            if (window) {
                // Painted on the dialog's own thread before the watch reads or shoots it.
                RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                watch(window);
            }
        });
        dialog();
        // The watcher writes to the test's local variables; joining it makes those values complete
        // before they are checked and before they go out of scope.
        watcher.join();
    }
};

// The text starts empty, so a row that does not exist reads as an empty string.
std::string RowText(HWND list, int row, int column) {
    char text[260] = "";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

// A start index of -1 includes the first row in the search. The answer is also -1 when no row is
// selected.
int SelectedRow(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

TEST_F(DialogTest, ListsLibrariesSelectsTheCurrentOneAndChooses) {
    AddLanguage("B.lang");
    AddLanguage("A.lang");
    // A folder whose name ends like a library's must not be listed, hence the two rows expected
    // below.
    CreateDirectoryA(folder.File("Languages\\X.lang").c_str(), nullptr);
    // Written in another case than the file: the row must still be found, and the choice then
    // stores the name as the file has it.
    snprintf(g_settings.languageFile, sizeof g_settings.languageFile, "b.LANG");
    int rows = 0, enabled = 0;
    std::string selected, credit;
    INT_PTR result = 0;
    RunWatched(
        "Please choose the language", [&] { result = ChooseLanguage(); },
        [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
            rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            selected = RowText(list, SelectedRow(list), 0);
            credit = RowText(list, SelectedRow(list), 1);
            enabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
            EXPECT_EQ(g_state.languageDialogOpen, 1);
            // Posted, not sent, so the watcher does not wait for the dialog to close.
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(selected, "B");
    EXPECT_EQ(credit, "English by the Sorvel developers");
    EXPECT_TRUE(enabled);
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(g_settings.languageFile, "B.lang");
    EXPECT_NE(g_state.resourceModule, nullptr);
    EXPECT_EQ(g_state.languageDialogOpen, 0);
    char written[64] = "";
    // Reads the file itself, which shows that the choice was saved and not just kept in memory.
    GetPrivateProfileStringA("GENERAL", "LANGUAGE_FILE", "", written, sizeof written, g_state.settingsPath);
    EXPECT_STREQ(written, "B.lang");
}

// A chosen language that cannot be saved would be asked for again at the next start:
// the user is told, with the settings file's path.
TEST_F(DialogTest, ChoiceThatCannotBeSavedIsReported) {
    AddLanguage("English.lang");
    snprintf(g_settings.languageFile, sizeof g_settings.languageFile, "English.lang");
    // A folder in the place of the settings file makes every write to it fail.
    ASSERT_TRUE(CreateDirectoryA(g_state.settingsPath, nullptr));
    INT_PTR result = 0;
    RunWatched(
        "Please choose the language", [&] { result = ChooseLanguage(); },
        [&](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_lastError, std::string("The settings could not be saved to ") + g_state.settingsPath + ".");
    RemoveDirectoryA(g_state.settingsPath);
}

TEST_F(DialogTest, NoCurrentLibraryLeavesOkDisabledUntilARowIsChosen) {
    AddLanguage("English.lang");
    snprintf(g_settings.languageFile, sizeof g_settings.languageFile, "Missing.lang");
    // The start values are the opposite of the expected ones, so the checks fail if the watch did
    // not run.
    int selectedBefore = 0, enabledBefore = 1, enabledAfter = 0;
    INT_PTR result = 0;
    RunWatched(
        "Please choose the language", [&] { result = ChooseLanguage(); },
        [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
            selectedBefore = SelectedRow(list);
            enabledBefore = IsWindowEnabled(GetDlgItem(dialog, IDOK));
            SaveWindowScreenshot(dialog, "language-dialog.bmp");
            LVITEMA state{};
            // The mask names the bits to be changed and the state gives their new values; setting
            // both selects and focuses the row as a click would.
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
            enabledAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK));
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_EQ(selectedBefore, -1);
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_STREQ(g_settings.languageFile, "Missing.lang");
    // Cancelling must not even create the settings file.
    EXPECT_EQ(GetFileAttributesA(g_state.settingsPath), INVALID_FILE_ATTRIBUTES);
}

// Needs no watcher: without libraries the call has to return by itself, with the message going to
// the recorder.
TEST_F(DialogTest, EmptyFolderShowsTheBuiltInErrorAndCancels) {
    EXPECT_EQ(ChooseLanguage(), IDCANCEL);
    EXPECT_EQ(g_lastUnicodeError, kNoLanguageFilesText);
    EXPECT_EQ(g_state.languageDialogOpen, 0);
}

TEST_F(DialogTest, OverlongNamesCannotBeChosenAndPathsAreBounded) {
    // 65 characters with the extension, while languageFile has room for 63 and the terminator.
    std::string longName = std::string(60, 'L') + ".lang";
    AddLanguage(longName.c_str());
    int enabled = 1;
    RunWatched(
        "Please choose the language", [&] { ChooseLanguage(); },
        [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
            LVITEMA state{};
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
            enabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
            // Sent, so the dialog has dealt with it before the cancel is posted. The name staying
            // empty below shows that it had no effect.
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);  // ignored for this row
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_FALSE(enabled);
    EXPECT_STREQ(g_settings.languageFile, "");
    // 300 characters exceed MAX_PATH, and the path must come back empty, not cut short. An empty
    // path in turn counts as no file.
    EXPECT_STREQ(LanguagePath(std::string(300, 'n').c_str()), "");
    EXPECT_FALSE(FileExists(LanguagePath(std::string(300, 'n').c_str())));
}

// What the About box showed, copied out so that it can be compared after the window is gone.
struct AboutFields {
    std::string product, copyright, freeware, comments;
    bool icon = false;
};

AboutFields ReadAbout(HWND dialog) {
    AboutFields fields;
    char text[256];
    GetDlgItemTextA(dialog, IDC_ABOUT_PRODUCT, text, sizeof text);
    fields.product = text;
    GetDlgItemTextA(dialog, IDC_ABOUT_COPYRIGHT, text, sizeof text);
    fields.copyright = text;
    GetDlgItemTextA(dialog, IDC_ABOUT_FREEWARE, text, sizeof text);
    fields.freeware = text;
    GetDlgItemTextA(dialog, IDC_ABOUT_COMMENTS, text, sizeof text);
    fields.comments = text;
    // The message answers the icon's handle, or 0 when the control shows none.
    fields.icon = SendDlgItemMessageA(dialog, IDC_ABOUT_ICON, STM_GETICON, 0, 0) != 0;
    return fields;
}

TEST_F(DialogTest, AboutShowsVersionCopyrightAndCredit) {
    AddLanguage("English.lang");
    snprintf(g_settings.languageFile, sizeof g_settings.languageFile, "English.lang");
    LoadLanguage("English.lang");
    AboutFields fields;
    HWND seen = nullptr;
    RunWatched("About Sorvel", [&] { ShowAbout(); },
               [&](HWND dialog) {
                   // Taken while the box is open; the test then expects the handle to be null
                   // again once it has closed.
                   seen = g_state.aboutWindow;
                   fields = ReadAbout(dialog);
                   SaveWindowScreenshot(dialog, "about-dialog.bmp");
                   // Closes by the system menu's command, while the Japanese test uses OK, so both
                   // ways out are covered.
                   PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
               });
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(g_state.aboutWindow, nullptr);
    EXPECT_EQ(fields.product, "Sorvel 2.3 beta 3");
    EXPECT_EQ(fields.copyright, "Copyright (C) 2026 The Sorvel developers");
    EXPECT_EQ(fields.freeware, "This program is freeware.");
    EXPECT_EQ(fields.comments, "English by the Sorvel developers");
    EXPECT_TRUE(fields.icon);
}

TEST_F(DialogTest, AboutShowsTheJapaneseLineForJapaneseLang) {
    AddLanguage("Japanese.lang");
    // The library holds English text, so the Japanese line can come only from the file's name,
    // which has to match in any case.
    snprintf(g_settings.languageFile, sizeof g_settings.languageFile, "japanese.LANG");
    LoadLanguage(g_settings.languageFile);
    AboutFields fields;
    RunWatched("About Sorvel", [&] { ShowAbout(); },
               [&](HWND dialog) {
                   fields = ReadAbout(dialog);
                   PostMessageA(dialog, WM_COMMAND, IDOK, 0);
               });
    // Under code page 932 the text reads back as written.
    EXPECT_EQ(fields.freeware, "\x82\xB1\x82\xCC\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x82\xCD\x83\x74\x83\x8A"
                               "\x81\x5B\x83\x45\x83\x46\x83\x41\x82\xC5\x82\xB7\x81\x42");
}

}  // namespace
