// The settings sheet in-process on the virtual display, with English.lang loaded as a
// data file: applying, cancelling, the tray box, the window page with and without a
// preview record, the menu page's Windows 2000 rule and the exclusions page's finder.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "GdiplusFlat.h"
#include "HookBinding.h"
#include "MainWindow.h"
#include "Seams.h"
#include "Settings.h"
#include "SettingsSheet.h"
#include "ShadowEvents.h"
#include "ShadowRecords.h"
#include "State.h"
#include "TestSupport.h"
#include "Tray.h"
#include "WindowFilter.h"

namespace {

const std::string kEnglish = WindowsPath(SORVEL_OUT_DIR "/Languages/English.lang");
// The recorders below append here, in call order. Tests clear it after opening the sheet when only
// later calls matter.
std::vector<std::string> g_calls;
std::string g_error;
// A COLORREF holds red in its lowest byte, so this is red 0x40, green 0x80 and blue 0xFF.
COLORREF g_chosenColor = 0x00FF8040;

// Takes the place of UpdateTrayIcon during a test: it notes the action number and answers success
// without touching the real notification area.
BOOL RecordTray(HWND, int action, HICON, const char*) {
    g_calls.push_back("tray(" + std::to_string(action) + ")");
    return TRUE;
}
void __cdecl RecordDialogStatus(int sheet, int language) {
    g_calls.push_back("setDialogStatus(" + std::to_string(sheet) + ", " + std::to_string(language) + ")");
}
// Keeps only the latest message, so a test that expects a second report has to clear g_error in
// between.
void RecordError(HWND, const char* text) { g_error = text; }
// Answers as if the user had picked g_chosenColor and pressed OK, so no modal dialog stops the
// test.
BOOL WINAPI ChooseFixedColor(CHOOSECOLORA* choice) {
    choice->rgbResult = g_chosenColor;
    return TRUE;
}

// The control that moved wins. With 1012 at 25 and the fifth number at 20, the fifth rises to 25.
// With 1015 the fifth is the one that moved, so at 10 it cuts 20 and 30 down to 10 and leaves -5.
// An offset of 12 under 20 changes nothing.
TEST(WindowPageRulesTest, OffsetsStayConsistent) {
    struct Case {
        ShadowLook before;
        int control;
        ShadowLook after;
    } cases[] = {
        {{100, 25, 10, 10, 20, 0}, 1012, {100, 25, 10, 10, 25, 0}},
        {{100, 5, 28, 10, 20, 0}, 1006, {100, 5, 28, 10, 28, 0}},
        {{100, 5, 10, 12, 20, 0}, 1009, {100, 5, 10, 12, 20, 0}},
        {{100, 20, 30, -5, 10, 0}, 1015, {100, 10, 10, -5, 10, 0}},
    };
    for (Case& c : cases) {
        // Edits the structure in place, which is why the loop takes the cases by non-const
        // reference.
        KeepOffsetsConsistent(c.before, c.control);
        EXPECT_EQ(memcmp(&c.before, &c.after, sizeof c.after), 0) << c.control;
    }
    // The limit lies between an average of 150 and 151: grey 151 wants black, grey 150 does not.
    EXPECT_TRUE(SwatchWantsBlack(RGB(151, 151, 151)));
    EXPECT_FALSE(SwatchWantsBlack(RGB(150, 150, 150)));
    EXPECT_TRUE(SwatchWantsBlack(RGB(255, 255, 0)));  // average 170
}

// Runs the real sheet against the program's global state. SetUp rebuilds that state for each test
// and puts recorders in place of the tray, error and colour calls. The tests then drive the sheet
// with window messages and compare g_sheetSettings, the copy being edited, with g_settings, the
// live values.
class SheetTest : public ::testing::Test {
protected:
    // Runs once per suite, and the derived ExclusionPageTest inherits it. In a full run these
    // steps are therefore done twice in one process and must stand repetition.
    static void SetUpTestSuite() {
        ASSERT_TRUE(StartGdiplus());
        InitCommonControls();
        RegisterPlainClasses({"FinderTarget", "OtherClass", "Progman"}, true);
    }
    TempFolder folder{"sheet"};
    HWND sheet = nullptr;

    void SetUp() override {
        ResetProgramState();
        snprintf(g_state.programPath, MAX_PATH, "%s", folder.File("Sorvel.exe").c_str());
        snprintf(g_state.settingsPath, MAX_PATH, "%s", folder.File("Sorvel.ini").c_str());
        // The folder holds no settings file yet, so this gives the defaults. Tests that need other
        // values change g_settings before calling Open.
        ReadSettings(g_state.settingsPath);
        g_state.instance = GetModuleHandleA(nullptr);
        // Loaded as data only: its resources can be used, but none of its code runs.
        g_state.resourceModule = LoadLibraryExA(kEnglish.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(g_state.resourceModule);
        StartShadowWindows();
        ClearHookBinding();
        g_hooks.setDialogStatus = RecordDialogStatus;
        UpdateTrayIcon = RecordTray;
        ShowError = RecordError;
        ChooseShadowColor = ChooseFixedColor;
        // Cleared last, so calls made while the windows start do not count towards the test.
        g_calls.clear();
        g_error.clear();
    }
    void TearDown() override {
        // A test may end with the sheet still open. It has to close before the main window is
        // destroyed and the language library is freed.
        if (g_state.settingsSheet)
            SendMessageA(g_state.settingsSheet, WM_COMMAND, IDCANCEL, 0);
        // Goes through every slot, used or not, so a record that a test allocated does not reach
        // the next one.
        for (int i = 0; i < kShadowCapacity; ++i)
            ReleaseShadow(i);
        DestroyWindow(g_state.mainWindow);
        FreeLibrary(g_state.resourceModule);
        g_state.resourceModule = nullptr;
        UpdateTrayIcon = ShellUpdateTrayIcon;
        ShowError = DefaultShowError;
        ClearHookBinding();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Open() {
        OpenSettingsSheet(g_state.mainWindow);
        sheet = g_state.settingsSheet;
        ASSERT_TRUE(sheet);
        PumpMessagesFor(100);
    }
    // A property sheet creates a page when it is first shown, so the page must be selected before
    // its window can be asked for.
    HWND Page(int index) {
        SendMessageA(sheet, PSM_SETCURSEL, index, 0);
        PumpMessagesFor(50);
        return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    // BM_CLICK makes the button notify its parent as a mouse click would, so the page's own
    // command handling runs.
    static void Click(HWND page, int id) { SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0); }
    // Sends the page the message an up-down control sends to its parent. The position travels in
    // the high 16 bits of wParam and the control's handle in lParam.
    static void Scroll(HWND page, int id, int position) {
        SendMessageA(page, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }
    static int Position(HWND page, int id) { return static_cast<int>(SendDlgItemMessageA(page, id, UDM_GETPOS32, 0, 0)); }
    // 12321 is the id of the sheet's Apply button. The tests also send it as a command to apply.
    bool ApplyEnabled() { return IsWindowEnabled(GetDlgItem(sheet, 12321)) != FALSE; }
    // Looks at the sheet's direct children and counts exact caption matches, hidden ones included,
    // so a box added twice shows up as 2.
    int TrayBoxes() {
        int count = 0;
        for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char text[128] = "";
            GetWindowTextA(child, text, sizeof text);
            count += strcmp(text, "Show icon in the notification area") == 0;
        }
        return count;
    }
};

// The access letter of a caption ("&Apply" -> 'a'), 0 for none; "&&" is a plain "&".
char AccessLetter(const char* text) {
    // After "&&" the search goes on two characters later, so the second sign cannot start a
    // letter: "A && &B" gives 'b'. A lone "&" at the end stops the loop, which also keeps at + 2
    // within the string.
    for (const char* at = strchr(text, '&'); at && at[1]; at = strchr(at + 2, '&')) {
        if (at[1] != '&')
            return static_cast<char>(tolower(static_cast<unsigned char>(at[1])));
    }
    return 0;
}

// Alt and a letter reaches one control only: on each page, the page's controls and the
// sheet's own buttons and tray box (Apply is "&Apply") never share an access letter.
TEST_F(SheetTest, EachPageGivesEveryAccessLetterOnce) {
    Open();
    for (int index = 0; index < 4; ++index) {
        HWND page = Page(index);
        ASSERT_TRUE(page);
        // Starts empty for each page: two pages may use the same letter, because only one of them
        // is shown at a time.
        std::vector<std::pair<char, std::string>> letters;
        auto collect = [&](HWND parent) {
            for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                char text[256] = "";
                GetWindowTextA(child, text, sizeof text);
                if (char letter = AccessLetter(text))
                    letters.emplace_back(letter, text);
            }
        };
        // The sheet's own buttons are gathered again for each page, so they are compared with the
        // controls of each one.
        collect(sheet);
        collect(page);
        // With no letters at all the loops below would compare nothing and the test would pass.
        ASSERT_FALSE(letters.empty());
        for (size_t i = 0; i < letters.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a letter with itself.
            for (size_t j = i + 1; j < letters.size(); ++j) {
                EXPECT_NE(letters[i].first, letters[j].first)
                    << "page " << index << ": \"" << letters[i].second << "\" and \"" << letters[j].second << "\"";
            }
        }
    }
}

TEST_F(SheetTest, CancelAfterEditsLeavesSettingsAndFileUntouched) {
    // Writes a file first, so there is text to compare after the cancel.
    ASSERT_TRUE(WriteSettings(g_state.settingsPath));
    std::string file = ReadFileText(g_state.settingsPath);
    ShadowSettings live = g_settings;
    Open();
    HWND page = Page(0);
    // The edits below go into g_sheetSettings. Cancel throws that copy away, and neither
    // g_settings nor the file may have changed.
    Scroll(page, 1012, 25);
    Click(page, 1025);
    EXPECT_TRUE(ApplyEnabled());
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(sheet));
    EXPECT_EQ(memcmp(&live, &g_settings, sizeof live), 0);
    EXPECT_EQ(ReadFileText(g_state.settingsPath), file);
    EXPECT_EQ(g_state.settingsSheetOpen, 0);
    EXPECT_EQ(g_state.previewWindow, nullptr);
}

TEST_F(SheetTest, ApplyWritesOnlyAfterAChangeAndOkCloses) {
    Open();
    EXPECT_EQ(g_state.settingsSheetOpen, 1);
    EXPECT_FALSE(ApplyEnabled());
    // Nothing has been edited, so even a direct Apply command must not create the file.
    SendMessageA(sheet, WM_COMMAND, 12321, 0);
    EXPECT_EQ(GetFileAttributesA(g_state.settingsPath), INVALID_FILE_ATTRIBUTES);

    // The live bottom offset is now 20 while the sheet's copy still has the default 30. Apply
    // copies the whole structure, so 20 is overwritten, which the memcmp below proves.
    g_settings.active.bottomOffset = 20;  // live only: the copy is edited below
    HWND page = Page(0);
    Scroll(page, 1012, 25);
    EXPECT_EQ(g_sheetSettings.active.topOffset, 25);
    SendMessageA(sheet, WM_COMMAND, 12321, 0);
    EXPECT_EQ(g_settings.active.topOffset, 25);
    EXPECT_EQ(memcmp(&g_settings, &g_sheetSettings, sizeof g_settings), 0);
    EXPECT_EQ(GetPrivateProfileIntA("WINDOW_ACTIVE", "TOP_OFFSET", 0, g_state.settingsPath), 25u);
    EXPECT_FALSE(ApplyEnabled());

    // Drops the calls made so far, so the status call found below must come from OK closing the
    // sheet.
    g_calls.clear();
    SendMessageA(sheet, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(sheet));
    EXPECT_EQ(g_state.settingsSheetOpen, 0);
    EXPECT_EQ(g_state.settingsSheet, nullptr);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "setDialogStatus(0, 0)"), g_calls.end());
}

// A settings file that cannot be written (a folder stands in its place) is reported
// with its path; Apply stays enabled and OK keeps the sheet open, so nothing looks saved.
TEST_F(SheetTest, FailedWriteIsReportedAndApplyStaysEnabled) {
    ASSERT_TRUE(CreateDirectoryA(g_state.settingsPath, nullptr));
    Open();
    HWND page = Page(0);
    Scroll(page, 1012, 25);
    SendMessageA(sheet, WM_COMMAND, 12321, 0);
    EXPECT_EQ(g_error, std::string("The settings could not be saved to ") + g_state.settingsPath + ".");
    EXPECT_TRUE(ApplyEnabled());
    g_error.clear();
    // OK tries to save again. The message was cleared just before, so a filled one here is a
    // second report.
    SendMessageA(sheet, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(sheet)) << "OK keeps the sheet while its changes are unsaved";
    EXPECT_FALSE(g_error.empty());
    EXPECT_TRUE(ApplyEnabled());

    ASSERT_TRUE(RemoveDirectoryA(g_state.settingsPath));
    g_error.clear();
    // No new edit is made: the change from before is still pending, and once the folder is out of
    // the way it is written as it is.
    SendMessageA(sheet, WM_COMMAND, 12321, 0);
    EXPECT_TRUE(g_error.empty());
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(GetPrivateProfileIntA("WINDOW_ACTIVE", "TOP_OFFSET", 0, g_state.settingsPath), 25u);
}

TEST_F(SheetTest, TrayBoxRemovesAndAddsTheIcon) {
    Open();
    // Opening the sheet may record calls of its own, and the checks below look at the first entry.
    g_calls.clear();
    HWND box = g_sheet.trayCheckBox;
    ASSERT_TRUE(box);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageA(sheet, WM_COMMAND, 12321, 0);
    // Action 2 is NIM_DELETE, and the 0 expected further down is NIM_ADD.
    EXPECT_EQ(g_calls.front(), "tray(2)");
    EXPECT_EQ(g_settings.onTray, 0);
    g_calls.clear();
    SendMessageA(box, BM_CLICK, 0, 0);
    SendMessageA(sheet, WM_COMMAND, 12321, 0);
    EXPECT_EQ(g_calls.front(), "tray(0)");
}

TEST_F(SheetTest, NoLanguageLibraryOpensNothing) {
    FreeLibrary(g_state.resourceModule);
    g_state.resourceModule = nullptr;
    OpenSettingsSheet(g_state.mainWindow);
    EXPECT_EQ(g_state.settingsSheet, nullptr);
    EXPECT_EQ(g_state.settingsSheetOpen, 0);
    // Neither the tray nor the hook's dialog status may be touched when the sheet cannot open.
    EXPECT_TRUE(g_calls.empty());
    // Loaded again so that TearDown has a library to free.
    g_state.resourceModule = LoadLibraryExA(kEnglish.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

TEST_F(SheetTest, OpeningTwiceGivesOneTrayBoxEachTime) {
    for (int round = 0; round < 2; ++round) {
        Open();
        // Hiding and showing sends the sheet through its show handling a second time, which must
        // not add another tray box.
        ShowWindow(sheet, SW_HIDE);
        ShowWindow(sheet, SW_SHOW);
        EXPECT_EQ(TrayBoxes(), 1) << round;
        OpenSettingsSheet(g_state.mainWindow);  // brings the open one forward
        EXPECT_EQ(g_state.settingsSheet, sheet);
        SendMessageA(sheet, WM_SYSCOMMAND, SC_CLOSE, 0);
        // Lets the close finish, so the next round opens a new sheet instead of bringing this one
        // forward.
        PumpMessagesFor(100);
        EXPECT_FALSE(IsWindow(sheet));
    }
}

TEST_F(SheetTest, EveryWindowPageControlRunsWithoutAPreviewRecord) {
    Open();
    HWND page = Page(0);
    // No shadow was allocated for the preview window, so each handler used below has to cope with
    // a record of -1.
    ASSERT_EQ(PreviewRecord(), -1);
    // 1002 switches to the inactive set and 1001 back to the active one, so the colour picked
    // through 1003 goes into the active set. The ids listed twice are clicked on and off again.
    for (int id : {1002, 1001, 1004, 1004, 1003, 1024, 1025, 1025, 1026, 1026})
        Click(page, id);
    for (int id : {1012, 1006, 1009, 1015, 1022, 1018})
        Scroll(page, id, 10);
    RECT swatch;
    GetWindowRect(GetDlgItem(page, 1020), &swatch);
    // Takes a point just inside the swatch. The rectangle is in screen coordinates and the mouse
    // message needs the page's own, hence the conversion below.
    POINT corner{swatch.left + 3, swatch.top + 3};
    ScreenToClient(page, &corner);
    SendMessageA(page, WM_LBUTTONDOWN, 0, MAKELPARAM(corner.x, corner.y));
    EXPECT_EQ(g_state.editedSetActive, 0);  // outside the preview: the inactive set
    EXPECT_EQ(g_sheetSettings.active.color, static_cast<int>(g_chosenColor));
}

TEST_F(SheetTest, WindowPageShowsTheEditedSetAndRestylesThePreview) {
    Open();
    HWND page = Page(0);
    // Allocates the preview's shadow by hand, so PreviewRecord finds a record here, unlike in the
    // test above.
    int record = AllocateShadow(g_state.previewWindow, 1, KIND_WINDOW, 0);
    ASSERT_EQ(PreviewRecord(), record);
    LayoutShadow(record, 1, 0, 1, 1);
    Click(page, 1003);
    EXPECT_EQ(g_sheetSettings.active.color, static_cast<int>(g_chosenColor));
    // The picked colour 0x00FF8040 is split into its bytes: red from the lowest, blue from the
    // third.
    EXPECT_EQ(g_shadows[record].red, 0x40);
    EXPECT_EQ(g_shadows[record].blue, 0xFF);
    EXPECT_EQ(g_settings.active.color, 0);  // live untouched until applied
    PumpMessagesFor(200);
    SaveWindowScreenshot(sheet, "sheet-window-page.bmp");

    Click(page, 1002);
    // Choosing the other set has to move the up-down controls to that set's values, or the next
    // edit would start from the wrong numbers.
    EXPECT_EQ(Position(page, 1012), g_sheetSettings.inactive.topOffset);
    EXPECT_EQ(Position(page, 1022), g_sheetSettings.inactive.alpha);
    EXPECT_EQ(IsDlgButtonChecked(page, 1002), BST_CHECKED);
}

TEST_F(SheetTest, Windows2000TurnsTheStartMenuOptionsOff) {
    // Set after SetUp has reset the state and before the page is created.
    g_state.windows2000 = 1;
    Open();
    HWND page = Page(1);
    for (int id : {1013, 1014}) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
        EXPECT_EQ(IsDlgButtonChecked(page, id), BST_UNCHECKED) << id;
    }
    // The sheet's copy is switched off as well as the boxes, so applying would store both options
    // as 0.
    EXPECT_EQ(g_sheetSettings.visualStyleStartMenuShadow, 0);
    EXPECT_EQ(g_sheetSettings.startMenuNoTransparent, 0);
}

// Adds a visible top-level window for the finder to pick. It belongs to the test process, so the
// program the finder should report is the test's own path.
class ExclusionPageTest : public SheetTest {
protected:
    HWND target = nullptr;
    char ownPath[MAX_PATH] = "";
    void SetUp() override {
        SheetTest::SetUp();
        GetModuleFileNameA(nullptr, ownPath, sizeof ownPath);
        target = CreateWindowExA(0, "FinderTarget", "finder target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 100, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
        PumpMessagesFor(100);
    }
    void TearDown() override {
        // Destroyed before the base TearDown takes down the sheet and the main window.
        DestroyWindow(target);
        SheetTest::TearDown();
    }
    // Appends without looking at the capacity, so callers must stay within 32 entries. The count
    // is taken by reference and moves with the list.
    void Entry(ListEntry* list, int& count, const char* className, const char* program) {
        snprintf(list[count].className, 256, "%s", className);
        snprintf(list[count].program, 256, "%s", program);
        ++count;
    }
    // Presses a finder, moves the cursor over the window and lets go.
    void FindOver(HWND page, HWND window, int finder = 1028) {
        SendMessageA(page, WM_COMMAND, finder, 0);
        RECT rect;
        GetWindowRect(window, &rect);
        // Really moves the cursor, because the messages below carry no position: the page has to
        // ask where the cursor is. The window must be visible at its centre for the finder to hit
        // it.
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMessageA(page, WM_MOUSEMOVE, 0, 0);
        SendMessageA(page, WM_LBUTTONUP, 0, 0);
    }
    int Rows(HWND page, int list) { return static_cast<int>(SendDlgItemMessageA(page, list, LVM_GETITEMCOUNT, 0, 0)); }
};

TEST_F(ExclusionPageTest, FinderAddsTheWindowsClassAndProgram) {
    Open();
    HWND page = Page(3);
    FindOver(page, target);
    ASSERT_EQ(g_sheetSettings.excludeCount, 1);
    EXPECT_STREQ(g_sheetSettings.exclude[0].className, "FinderTarget");
    // Compared through SameProgram, since two spellings of one path, such as upper and lower case,
    // count as the same program.
    EXPECT_TRUE(SameProgram(g_sheetSettings.exclude[0].program, ownPath)) << g_sheetSettings.exclude[0].program;
    EXPECT_EQ(Rows(page, 1033), 1);
    EXPECT_TRUE(ApplyEnabled());
    PumpMessagesFor(100);
    SaveWindowScreenshot(sheet, "sheet-exclusions-page.bmp");

    // 1030 is the finder of the include list, while the default 1028 fills the exclude list.
    FindOver(page, target, 1030);
    EXPECT_EQ(g_sheetSettings.includeCount, 1);
}

TEST_F(ExclusionPageTest, RefusedWindowsAddNothing) {
    HWND desktop = CreateWindowExA(0, "Progman", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 400, 200, 150, nullptr,
                                   nullptr, nullptr, nullptr);
    // A child of the desktop looks like a window of its own on screen, but its WS_CHILD style
    // makes the finder refuse it.
    HWND child = CreateWindowExA(0, "OtherClass", "", WS_CHILD | WS_VISIBLE, 700, 600, 200, 150, GetDesktopWindow(),
                                 nullptr, nullptr, nullptr);
    Open();
    HWND page = Page(3);
    for (HWND window : {sheet, desktop, child})
        FindOver(page, window);
    EXPECT_EQ(g_sheetSettings.excludeCount, 0);
    // A refusal is not a change, so there must be nothing to apply.
    EXPECT_FALSE(ApplyEnabled());
    DestroyWindow(child);
    DestroyWindow(desktop);
}

TEST_F(ExclusionPageTest, FullListAndDuplicatesAreReported) {
    // Filled in the live settings before Open, because the sheet takes its copy from them.
    for (int i = 0; i < 32; ++i)
        Entry(g_settings.exclude, g_settings.excludeCount, ("C" + std::to_string(i)).c_str(), "*");
    std::string upper = ownPath;
    // The upper-case path makes the duplicate below differ in case only, and it still has to be
    // recognised.
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Entry(g_settings.include, g_settings.includeCount, "FinderTarget", upper.c_str());
    // Has the target's program but another class, so this row does not make the target a
    // duplicate.
    Entry(g_settings.include, g_settings.includeCount, "Another", ownPath);
    Open();
    HWND page = Page(3);
    FindOver(page, target);
    EXPECT_EQ(g_error, "A list holds at most 32 entries.");
    EXPECT_EQ(g_sheetSettings.excludeCount, 32);
    FindOver(page, target, 1030);
    EXPECT_EQ(g_error, "The window class FinderTarget is already in the list with this program.");
    EXPECT_EQ(g_sheetSettings.includeCount, 2);

    HWND other = CreateWindowExA(0, "OtherClass", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 500, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    PumpMessagesFor(100);
    FindOver(page, other, 1030);
    // OtherClass runs the same program as both rows already there. Its class alone makes it a new
    // entry.
    EXPECT_EQ(g_sheetSettings.includeCount, 3);
    EXPECT_STREQ(g_sheetSettings.include[2].className, "OtherClass");
    DestroyWindow(other);
}

TEST_F(ExclusionPageTest, RemovingTheLastRowLeavesNoSelection) {
    Entry(g_settings.exclude, g_settings.excludeCount, "One", "*");
    Entry(g_settings.exclude, g_settings.excludeCount, "Two", "");
    Open();
    HWND page = Page(3);
    HWND list = GetDlgItem(page, 1033);
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED;
    // wParam is the row index, so this selects the second row, "Two".
    SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    // NM_CLICK is negative while the code field of NMHDR is unsigned, hence the cast.
    NMHDR click{list, 1033, static_cast<UINT>(NM_CLICK)};
    SendMessageA(page, WM_NOTIFY, 1033, reinterpret_cast<LPARAM>(&click));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 1034)));
    SendMessageA(page, WM_COMMAND, 1034, 0);
    EXPECT_EQ(g_sheetSettings.excludeCount, 1);
    EXPECT_STREQ(g_sheetSettings.exclude[0].className, "One");
    // -1 means that no row is selected. The remove button depends on a selection, so it has to be
    // disabled again below.
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1034)));
}

// A row chosen with the keyboard (arrow keys move the selection, no click) can be removed
// too: the list's selection change enables its remove button, in either list.
TEST_F(ExclusionPageTest, ARowChosenWithoutAClickCanBeRemoved) {
    Entry(g_settings.exclude, g_settings.excludeCount, "One", "*");
    Entry(g_settings.include, g_settings.includeCount, "Two", "*");
    Open();
    HWND page = Page(3);
    for (int id : {1033, 1037}) {
        // Each list has its own remove button: 1034 for the exclude list 1033, and 1038 for the
        // include list 1037.
        int button = id == 1033 ? 1034 : 1038;
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, button)));
        LVITEMA state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        // Sets the selection directly and sends no click, so the button can only react to the
        // list's change notification.
        SendDlgItemMessageA(page, id, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, button))) << id;
    }
    // Row 0 of the include list is still selected from the loop, so this removes "Two" and leaves
    // that list empty.
    SendMessageA(page, WM_COMMAND, 1038, 0);
    EXPECT_EQ(g_sheetSettings.includeCount, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1038)));
}

// The image an image list holds, drawn onto black, as pixels.
std::vector<DWORD> ImagePixels(HIMAGELIST images, int index) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // At 32 bits a pixel is one DWORD, so 16 by 16 gives the 256 values copied below. The positive
    // height stores rows bottom up, which does not matter as both images are read the same way.
    info.bmiHeader = {sizeof info.bmiHeader, 16, 16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ImageList_Draw(images, index, memory, 0, 0, ILD_NORMAL);
    // GDI may hold drawing calls back in a batch. They must be finished before the bits are read
    // directly.
    GdiFlush();
    // Copied out here, because the bits belong to the bitmap and go away with it.
    std::vector<DWORD> pixels(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + 256);
    // A bitmap must not be deleted while it is selected into a device context.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST_F(ExclusionPageTest, AnyProgramEntryShowsTheGenericIcon) {
    Entry(g_settings.exclude, g_settings.excludeCount, "Star", "*");
    Open();
    HWND page = Page(3);
    auto shown = reinterpret_cast<HIMAGELIST>(SendDlgItemMessageA(page, 1033, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    ASSERT_TRUE(shown);
    HIMAGELIST reference = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
    HICON generic = static_cast<HICON>(LoadImageA(g_state.instance, MAKEINTRESOURCEA(50004), IMAGE_ICON, 16, 16, 0));
    // The image list keeps its own copy, so the icon still has to be destroyed separately.
    ImageList_AddIcon(reference, generic);
    // The two lists have different handles, so only the drawn pixels can show that the icon is the
    // same.
    EXPECT_EQ(ImagePixels(shown, 0), ImagePixels(reference, 0));
    DestroyIcon(generic);
    ImageList_Destroy(reference);
}

std::vector<HICON> g_givenIcons;
ProgramIconFn g_shellProgramIcon = nullptr;
HICON RecordProgramIcon(const char* path) {
    // Passes the call on to the real function, so the icons noted here are ones that really need
    // destroying.
    HICON icon = g_shellProgramIcon(path);
    if (icon)
        g_givenIcons.push_back(icon);
    return icon;
}
DWORD NoPlatform() { return 0; }

// Hovering windows whose program cannot be read leaves no icon behind: once the finder
// is let go, every icon it was given has been destroyed.
TEST_F(ExclusionPageTest, HoveringWindowsWithoutAProgramLeaksNoIcon) {
    HWND other = CreateWindowExA(0, "OtherClass", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 500, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    Open();
    HWND page = Page(3);
    // Saved before the recorder is put in, otherwise RecordProgramIcon would end up calling itself
    // without end.
    g_shellProgramIcon = ProgramIcon;
    ProgramIcon = RecordProgramIcon;
    PlatformIdFn realPlatform = PlatformId;
    PlatformId = NoPlatform;  // no window's program can be read
    g_givenIcons.clear();
    SendMessageA(page, WM_COMMAND, 1028, 0);
    // Moving back and forth between two windows makes each move a change of window, so an icon
    // left behind by a change would add up over ten moves.
    for (int pass = 0; pass < 5; ++pass) {
        for (HWND window : {target, other}) {
            RECT rect;
            GetWindowRect(window, &rect);
            SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            SendMessageA(page, WM_MOUSEMOVE, 0, 0);
            EXPECT_EQ(GetDlgItemTextA(page, 1032, nullptr, 0), 0);
        }
    }
    SendMessageA(page, WM_LBUTTONUP, 0, 0);
    // Both functions are put back before the checks, so the following tests get the real ones.
    ProgramIcon = g_shellProgramIcon;
    PlatformId = realPlatform;
    ICONINFO info{};
    for (HICON icon : g_givenIcons) {
        // GetIconInfo fails for a destroyed icon. When it succeeds it creates two bitmaps that the
        // caller has to delete, which the branch below does.
        bool alive = GetIconInfo(icon, &info) != FALSE;
        if (alive) {
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        EXPECT_FALSE(alive) << icon;
    }
    DestroyWindow(other);
}

}  // namespace
