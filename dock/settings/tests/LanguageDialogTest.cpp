// The language dialog and its folder scan on a fixture "lang/" folder holding a library with
// full version information, one without, one without a Translation entry and the English
// library under a differently cased name.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>

#include "foundation/ZTDockOptions.h"
#include "kit/Module.h"
#include "settings/DlgLanguage.h"
#include "settings/LanguageList.h"

namespace {

// The folder of the test program with '/' separators and a trailing '/'.
CString ProgramFolder()
{
    // A null module handle asks for the path of the running executable.
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    for (wchar_t& ch : text) {
        if (ch == L'\\') {
            ch = L'/';
        }
    }
    // The cut is one past the last '/', so the slash stays: "C:/t/x.exe" gives "C:/t/". Without a
    // slash rfind gives npos, npos + 1 wraps to 0 and the result is empty.
    return CString(text.substr(0, text.rfind(L'/') + 1).c_str());
}

// Keeps a trailing '/', as callers append "lang/" directly.
CString FixtureApp() { return ProgramFolder() + L"language_app/"; }

std::wstring Text(const CString& text) { return std::wstring(text.GetString()); }

TEST(LanguageList, ListsEveryLibraryByVersionNamesOrFileName)
{
    LanguageList list;
    // The current library is given in lower case while the file is TOV_English.lang, so the index
    // found below also shows that case is ignored.
    list.Scan(FixtureApp() + L"lang/", L"tov_english.lang");
    // The search order is not sorted under every system: compare by file name.
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> rows;
    for (const LanguageRow& row : list.Rows()) {
        rows[Text(row.fileName)] = {Text(row.name), Text(row.comments)};
    }
    // Libraries without usable version names show their file name in both columns.
    const std::map<std::wstring, std::pair<std::wstring, std::wstring>> expected = {
        {L"a.lang", {L"Language A", L"First fixture language"}},
        {L"b.lang", {L"b.lang", L"b.lang"}},
        {L"c.lang", {L"c.lang", L"c.lang"}},
        {L"TOV_English.lang", {L"English", L"English (United States)"}},
    };
    EXPECT_EQ(expected, rows);
    // Must stop the test here: -1 cast to size_t would index far outside the rows.
    ASSERT_GE(list.CurrentIndex(), 0);
    EXPECT_EQ(L"TOV_English.lang", Text(list.Rows()[static_cast<size_t>(list.CurrentIndex())].fileName));
}

TEST(LanguageList, MissingFolderOrUnknownCurrentGivesNoCurrentRow)
{
    LanguageList list;
    list.Scan(FixtureApp() + L"lang/", L"gone.lang");
    EXPECT_EQ(4u, list.Rows().size());
    EXPECT_EQ(-1, list.CurrentIndex());
    // Scans with the same object again, so the four rows of the first scan have to go. a.lang
    // exists in the other folder, yet gives no index here.
    list.Scan(FixtureApp() + L"nothing-here/", L"a.lang");
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(-1, list.CurrentIndex());
}

// Runs the dialog against a real resource library. The dialog clears the fixture's pointer when it
// closes, so a null `dialog` is how the tests and TearDown know that it is gone.
class LanguageDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        // Maps the library for its resources only; none of its code runs.
        english = ::LoadLibraryExW(L"tov_english.lang", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(english, nullptr);
        previous = kit::GetModule().SetResourceInstance(english);
        options.appFolder = FixtureApp();
        options.langResource = L"tov_english.lang";
    }
    void TearDown() override
    {
        // Closes the dialog of a test that left it open; a test that closed its own has a null
        // pointer here.
        if (dialog) {
            dialog->OnClose();
        }
        EXPECT_EQ(nullptr, dialog);
        // The old resource instance goes back before the libraries are freed, or the module would
        // keep a handle to an unmapped one.
        kit::GetModule().SetResourceInstance(previous);
        if (loaded) {
            ::FreeLibrary(loaded);
        }
        ::FreeLibrary(english);
    }

    // Stands in for the application's loader: the chosen library becomes the resource instance.
    bool LoadChosen()
    {
        // Counts the call even when loading fails, so that 0 means the dialog never asked for a
        // language.
        ++loads;
        // The path is built from the option, so the dialog has to store the chosen file name
        // before it calls this; otherwise the old library would be loaded again.
        loaded = ::LoadLibraryExW(options.appFolder + L"lang/" + options.langResource, nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE);
        if (loaded) {
            kit::GetModule().SetResourceInstance(loaded);
        }
        return loaded != nullptr;
    }

    HWND Open()
    {
        // The callback captures the fixture and the dialog holds the address of its field, so the
        // dialog must be closed before the fixture ends.
        dialog = new CDlgLanguage(options, [this] { return LoadChosen(); }, &dialog);
        HWND window = dialog->Create(nullptr);
        // Fetched anew on each opening, since a reopened dialog has a new list window.
        list = ::GetDlgItem(window, 1002);
        return window;
    }

    CString RowText(int row, int column)
    {
        wchar_t text[256] = {};
        ListView_GetItemText(list, row, column, text, 256);
        return CString(text);
    }

    // Finds a row by its first column, because the order of the folder search is not fixed. The
    // comparison respects case; -1 means no such row.
    int RowOf(LPCWSTR name)
    {
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            if (RowText(row, 0) == name) {
                return row;
            }
        }
        return -1;
    }

    // Starting at -1 searches from the first row; the result is -1 when nothing is selected.
    int Selected() { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

    ZTDockOptions options;
    CDlgLanguage* dialog = nullptr;
    HWND list = nullptr;
    HMODULE english = nullptr;
    HMODULE loaded = nullptr;
    HINSTANCE previous = nullptr;
    int loads = 0;
};

TEST_F(LanguageDialog, ShowsRowsCurrentTextAndSelectsCurrentLibraryInAnyCase)
{
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(4, ListView_GetItemCount(list));
    EXPECT_EQ(RowOf(L"English"), Selected());
    // Also rules out that both sides of the check above were -1, as a missing row has no text.
    EXPECT_EQ(CString(L"English (United States)"), RowText(Selected(), 1));
    EXPECT_EQ(CString(L"c.lang"), RowText(RowOf(L"c.lang"), 1));
    wchar_t current[128] = {};
    ::GetDlgItemTextW(window, 1003, current, 128);
    EXPECT_STREQ(L"Tolvane - English", current);
    EXPECT_TRUE(ListView_GetExtendedListViewStyle(list) & LVS_EX_FULLROWSELECT);
}

TEST_F(LanguageDialog, UnknownCurrentLibrarySelectsFirstRow)
{
    options.langResource = L"gone.lang";
    HWND window = Open();
    // The first row is only preselected. The text below names the current language, not the
    // selection, and so ends after the dash.
    EXPECT_EQ(0, Selected());
    wchar_t current[128] = {};
    ::GetDlgItemTextW(window, 1003, current, 128);
    EXPECT_STREQ(L"Tolvane - ", current);
}

TEST_F(LanguageDialog, OkTakesChosenLibraryAndLaterStringsComeFromIt)
{
    HWND window = Open();
    const int row = RowOf(L"Language A");
    ASSERT_GE(row, 0);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    // SendMessageW returns after the dialog has handled OK, so the field is already null without
    // pumping messages.
    EXPECT_EQ(nullptr, dialog);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CString(L"a.lang"), options.langResource);
    EXPECT_EQ(1, loads);
    CString text;
    // The string is read through the resource instance that LoadChosen has just set, which shows
    // that the switch took effect.
    text.LoadString(170);
    EXPECT_EQ(CString(L"Sprache A"), text);
}

TEST_F(LanguageDialog, CancelAndOkWithoutSelectionTakeNoLanguage)
{
    HWND window = Open();
    ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(nullptr, dialog);

    window = Open();
    // Index -1 addresses all rows; state 0 under the selected mask clears the selection made at
    // opening.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(nullptr, dialog);
    EXPECT_EQ(CString(L"tov_english.lang"), options.langResource);
    // Covers both closings: neither Cancel nor OK without a selection called the loader.
    EXPECT_EQ(0, loads);
}

TEST_F(LanguageDialog, EmptyLanguageFolderListsNothingAndOkChangesNothing)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // CreateDirectoryW makes one level at a time and RemoveDirectoryW takes only empty folders, so
    // the parent is made first and removed last.
    const CString app = CString(temp) + L"language_dialog_empty/";
    ::CreateDirectoryW(app, nullptr);
    ::CreateDirectoryW(app + L"lang", nullptr);
    options.appFolder = app;
    HWND window = Open();
    EXPECT_EQ(0, ListView_GetItemCount(list));
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(CString(L"tov_english.lang"), options.langResource);
    EXPECT_EQ(0, loads);
    ::RemoveDirectoryW(app + L"lang");
    ::RemoveDirectoryW(app);
}

TEST_F(LanguageDialog, CloseFromOwnerDestroysAndClearsField)
{
    HWND window = Open();
    // Closes by a direct call instead of a command; TearDown then finds null and does not close
    // again.
    dialog->OnClose();
    EXPECT_EQ(nullptr, dialog);
    EXPECT_FALSE(::IsWindow(window));
}

} // namespace
