// The exclusions tab on a real dock: adding through the file dialog seam, the list choice,
// removing, refilling after the dock excluded a program, the scroll bar, the up-downs
// at their range ends and a bad number in a position field.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PageMessages.h"
#include "DockAppEnvironment.h"
#include "PagesSheet.h"
#include "kit/CommonDialogs.h"

namespace {

// Works the exclusions page with the messages that clicks would cause and compares its list box
// with the dock's own exclusion sets. Choice 0 shows the applications set, choice 1 the minimize
// set, and the third choice has no set behind it. An added program travels from g_chosenPath
// through the fake file dialog and the page into the dock's set, and from there into the list. One
// dock serves the whole test program, so the fixture saves both sets and puts them back.
OPENFILENAMEW g_request = {};
// Null makes the fake dialog answer as if it had been cancelled.
const wchar_t* g_chosenPath = nullptr;

BOOL WINAPI FakeOpenFile(OPENFILENAMEW* request)
{
    // Copies the structure but not the strings it points to. The tests read the filter and the
    // default extension after the call, so those must outlive it.
    g_request = *request;
    if (!g_chosenPath)
        return FALSE;
    // Writes at most nMaxFile - 1 characters, 259 for a buffer of 260, and leaves the last one as
    // the caller set it.
    wcsncpy(request->lpstrFile, g_chosenPath, request->nMaxFile - 1);
    return TRUE;
}

std::vector<std::wstring> ListLines(HWND list)
{
    std::vector<std::wstring> lines;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is not told the buffer's size, so a line must stay shorter than MAX_PATH.
        wchar_t text[MAX_PATH] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

// Returns the keys in the set's own order, so comparing them with ListLines checks the order of
// the lines as well as their text.
std::vector<std::wstring> SetLines(const tolvane::ExclusionSet& set)
{
    std::vector<std::wstring> lines;
    for (const auto& entry : set)
        lines.emplace_back(entry.first.GetString());
    return lines;
}

class ExclusionsPage : public testing::Test
{
protected:
    void SetUp() override
    {
        // Copies, not references, so what a test adds or removes cannot reach them.
        applications = DockAppEnvironment::Dock().excludedApplications;
        minimize = DockAppEnvironment::Dock().excludedMinimize;
        previousOpenFile = kit::SetOpenFileFunction(&FakeOpenFile);
        g_chosenPath = nullptr;
        ASSERT_NE(sheet.Open(PagesSheet::kExclusionsTab), nullptr);
        page = sheet.exclusionsPage.m_hWnd;
        ASSERT_NE(page, nullptr);
        list = GetDlgItem(page, CPageExclusions::kListId);
    }
    void TearDown() override
    {
        kit::SetOpenFileFunction(previousOpenFile);
        // The sets are assigned in place. The page holds pointers to these objects and is still
        // alive here, because the sheet is destroyed only after TearDown.
        DockAppEnvironment::Dock().excludedApplications = applications;
        DockAppEnvironment::Dock().excludedMinimize = minimize;
    }

    void Choose(int entry)
    {
        // CB_SETCURSEL does not notify the parent, so the selection change is sent separately;
        // without it the page would keep its former list.
        SendDlgItemMessageW(page, CPageExclusions::kListChoiceId, CB_SETCURSEL, entry, 0);
        PagesSheet::Command(page, CPageExclusions::kListChoiceId, CBN_SELCHANGE);
    }
    void Add(const wchar_t* chosen)
    {
        // The path must be in place before the command, since the page calls the fake dialog while
        // handling it.
        g_chosenPath = chosen;
        PagesSheet::Command(page, CPageExclusions::kAddId, BN_CLICKED);
    }
    void RemoveLine(int index)
    {
        // An index of -1 clears the selection, which is why callers check the index first.
        SendMessageW(list, LB_SETCURSEL, index, 0);
        PagesSheet::Command(page, CPageExclusions::kRemoveId, BN_CLICKED);
    }
    int IndexOf(const wchar_t* line)
    {
        // Starting at -1 searches the whole list. The search ignores case, so spelling in capitals
        // is proved by comparing ListLines instead.
        return static_cast<int>(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(line)));
    }

    tolvane::ExclusionSet applications;
    tolvane::ExclusionSet minimize;
    kit::OpenFileFunction previousOpenFile = nullptr;
    PagesSheet sheet;
    HWND page = nullptr;
    HWND list = nullptr;
};

TEST_F(ExclusionsPage, OpensOnTheLiveApplicationList)
{
    tolvane::ZTDock& dock = DockAppEnvironment::Dock();
    // Compares addresses: the page must work on the dock's live sets and not on copies.
    EXPECT_EQ(sheet.exclusionsPage.excludedApplications, &dock.GetExclusionSet(0));
    EXPECT_EQ(sheet.exclusionsPage.excludedMinimize, &dock.GetExclusionSet(1));
    EXPECT_EQ(SendDlgItemMessageW(page, CPageExclusions::kListChoiceId, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessageW(page, CPageExclusions::kListChoiceId, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(ListLines(list), SetLines(dock.GetExclusionSet(0)));
    // The up-down writes its limits through these two pointers, which works only because control
    // and test share a process.
    int low = 0;
    int high = 0;
    SendDlgItemMessageW(page, CPageExclusions::kNewIconsPositionUpDownId, UDM_GETRANGE32,
                        reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, -1000);
    EXPECT_EQ(high, 1000);
}

TEST_F(ExclusionsPage, AddingTwiceListsTheProgramOnceUpperCaseWithBackslashes)
{
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        Choose(entry);
        // The path comes with a small drive letter and slashes and must be stored as
        // "C:\APPS\TOOL.EXE". Adding it again must then meet the same key.
        Add(L"c:/apps/tool.exe");
        Add(L"c:/apps/tool.exe");
        const tolvane::ExclusionSet& set = DockAppEnvironment::Dock().GetExclusionSet(entry);
        EXPECT_EQ(set.count(CString(L"C:\\APPS\\TOOL.EXE")), 1u);
        const auto lines = ListLines(list);
        EXPECT_EQ(lines, SetLines(set));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), L"C:\\APPS\\TOOL.EXE"), 1);
    }
    EXPECT_EQ(g_request.hwndOwner, page);
    EXPECT_EQ(g_request.Flags, 0x81004u);
    EXPECT_EQ(g_request.nMaxFile, 260u);
    EXPECT_STREQ(g_request.lpstrDefExt, L"exe");
    EXPECT_STREQ(g_request.lpstrFilter, L"EXE Files (*.exe)");
    // A filter is a run of strings, each ended by a null. The first has 17 characters, so the
    // pattern starts at offset 18.
    EXPECT_STREQ(g_request.lpstrFilter + wcslen(L"EXE Files (*.exe)") + 1, L"*.exe");
}

TEST_F(ExclusionsPage, CancellingTheFileDialogChangesNothing)
{
    const auto before = ListLines(list);
    Add(nullptr);
    // The fixture's copy from SetUp serves as the state before the command.
    EXPECT_EQ(DockAppEnvironment::Dock().GetExclusionSet(0), applications);
    EXPECT_EQ(ListLines(list), before);
}

TEST_F(ExclusionsPage, RemovingDeletesFromTheSetAndTheList)
{
    tolvane::ZTDock& dock = DockAppEnvironment::Dock();
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        // Goes straight into the dock's set, so the list shows it only once Choose has refilled
        // it.
        dock.AddExclusion(L"C:\\APPS\\GONE.EXE", entry);
        dock.AddExclusion(L"C:\\APPS\\KEPT.EXE", entry);
        Choose(entry);
        const int index = IndexOf(L"C:\\APPS\\GONE.EXE");
        ASSERT_GE(index, 0);
        RemoveLine(index);
        EXPECT_EQ(dock.GetExclusionSet(entry).count(CString(L"C:\\APPS\\GONE.EXE")), 0u);
        EXPECT_EQ(IndexOf(L"C:\\APPS\\GONE.EXE"), LB_ERR);
        EXPECT_EQ(ListLines(list), SetLines(dock.GetExclusionSet(entry)));
    }
    // Without a selected line nothing is removed.
    const auto before = dock.GetExclusionSet(1);
    // Clears the selection that an earlier step may have left.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    PagesSheet::Command(page, CPageExclusions::kRemoveId, BN_CLICKED);
    EXPECT_EQ(dock.GetExclusionSet(1), before);
}

TEST_F(ExclusionsPage, TheThirdEntryShowsAnEmptyListAndChangesNoSet)
{
    tolvane::ZTDock& dock = DockAppEnvironment::Dock();
    // The same path is put into the list box by hand further down. If removing that line also
    // touched a set, this entry would vanish from the minimize set.
    dock.AddExclusion(L"C:\\APPS\\ONE.EXE", 1);
    const auto applicationsBefore = dock.GetExclusionSet(0);
    const auto minimizeBefore = dock.GetExclusionSet(1);
    Choose(2);
    EXPECT_TRUE(ListLines(list).empty());
    Add(L"c:/apps/other.exe");
    EXPECT_TRUE(ListLines(list).empty());
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"C:\\APPS\\ONE.EXE"));
    RemoveLine(0);
    EXPECT_TRUE(ListLines(list).empty()) << "the line goes from the list box only";
    EXPECT_EQ(dock.GetExclusionSet(0), applicationsBefore);
    EXPECT_EQ(dock.GetExclusionSet(1), minimizeBefore);
}

TEST_F(ExclusionsPage, FillListShowsWhatTheDockExcludedMeanwhile)
{
    // As after the dock menu's exclude command with this tab shown.
    DockAppEnvironment::Dock().AddExclusion(L"C:\\Tools\\Excluded.exe", 0);
    sheet.exclusionsPage.FillList();
    EXPECT_GE(IndexOf(L"C:\\TOOLS\\EXCLUDED.EXE"), 0);

    // A page that was never shown has no window and stays as it is.
    CPageExclusions neverShown;
    // Must return without touching the null list window or choosing a list.
    neverShown.FillList();
    EXPECT_EQ(neverShown.chosenList, -1);
    EXPECT_EQ(neverShown.listWindow, nullptr);
}

// Whether the list shows its horizontal scroll bar now.
bool ShowsHorizontalScrollBar(HWND list)
{
    SCROLLBARINFO info = {};
    // GetScrollBarInfo fails unless the size is set beforehand.
    info.cbSize = sizeof(info);
    if (!GetScrollBarInfo(list, OBJID_HSCROLL, &info))
        return false;
    // The style bit and the bar's own state must agree; rgstate[0] describes the bar as a whole.
    return (GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) != 0 && (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
}

// The width of a line in the list's own font.
int LineWidthInListFont(HWND list, const std::wstring& line)
{
    HDC dc = GetDC(list);
    // A context from GetDC starts with the system font, which would give other widths than those
    // the list draws with. The former font goes back before the release.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(list, dc);
    return size.cx;
}

TEST_F(ExclusionsPage, TheScrollBarShowsOnlyWhenTheLongestPathDoesNotFit)
{
    ShowWindow(sheet, SW_SHOWNA);
    RECT client = {};
    GetClientRect(list, &client);
    // A path that the list's font just fits into the list.
    const std::wstring folders = L"SAMPLE TOOLS\\";
    std::wstring fitting = L"C:\\";
    // Adds one character at a time while the path, the next character and ".EXE" stay more than 6
    // pixels under the client width. The length picks the character: "C:\" has 3, so the first one
    // added is folders[3], a "P". The test comes before the append, so the finished path fits.
    while (LineWidthInListFont(list, fitting + folders[fitting.size() % folders.size()] + L".EXE") < client.right - 6)
        fitting += folders[fitting.size() % folders.size()];
    fitting += L".EXE";
    // Drops the "C:\" and puts another folder in front. The 14 extra characters take the path past
    // the width that the loop had almost reached.
    const std::wstring tooLong = L"C:\\LONGER FOLDER\\" + fitting.substr(3);

    tolvane::ZTDock& dock = DockAppEnvironment::Dock();
    // Longer paths already in the set would bring up the scroll bar on their own. TearDown
    // restores them.
    dock.excludedApplications.clear();
    dock.AddExclusion(L"C:\\A\\B.EXE", 0);
    dock.AddExclusion(fitting.c_str(), 0);
    Choose(0);
    ASSERT_GE(IndexOf(fitting.c_str()), 0);
    PagesSheet::PumpPending();
    EXPECT_FALSE(ShowsHorizontalScrollBar(list)) << "every path fits: " << LineWidthInListFont(list, fitting)
                                                  << " of " << client.right << " pixels";
    // An extent no wider than the client area leaves nothing to scroll.
    EXPECT_LE(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), client.right);

    dock.AddExclusion(tooLong.c_str(), 0);
    sheet.exclusionsPage.FillList();
    PagesSheet::PumpPending();
    EXPECT_TRUE(ShowsHorizontalScrollBar(list)) << "the longest path does not fit";
    EXPECT_GE(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), LineWidthInListFont(list, tooLong));

    Choose(2);
    PagesSheet::PumpPending();
    // A list box does not shrink its extent when lines go, so the page has to reset it for the
    // empty list.
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 0);
    EXPECT_FALSE(ShowsHorizontalScrollBar(list));
}

TEST_F(ExclusionsPage, UpDownsKeepThePositionsInRangeAtTheirEnds)
{
    struct Case
    {
        int upDown;
        int position;
        int delta;
        int expected;
    };
    // A step beyond either end is held there, so 1000 + 1 stays 1000, while 4 + 1 gives 5 as
    // usual.
    const Case cases[] = {
        {CPageExclusions::kMinimizePositionUpDownId, 1000, 1, 1000},
        {CPageExclusions::kMinimizePositionUpDownId, -1000, -1, -1000},
        {CPageExclusions::kMinimizePositionUpDownId, 4, 1, 5},
        {CPageExclusions::kNewIconsPositionUpDownId, 1000, 1, 1000},
        {CPageExclusions::kNewIconsPositionUpDownId, -1000, -1, -1000},
        {CPageExclusions::kNewIconsPositionUpDownId, 0, -1, -1},
    };
    ZTDockOptions& options = DockAppEnvironment::Options();
    // The fixture restores only the exclusion sets, so this test saves the two options itself. The
    // loop uses no ASSERT, which would return before they are put back.
    const int minimizeBefore = options.minimizePosition;
    const int newIconsBefore = options.newIconsPosition;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upDown << " " << c.position << " " << c.delta);
        settings::test::SendUpDown(page, c.upDown, c.position, c.delta);
        const bool minimized = c.upDown == CPageExclusions::kMinimizePositionUpDownId;
        EXPECT_EQ(minimized ? options.minimizePosition : options.newIconsPosition, c.expected);
    }
    options.minimizePosition = minimizeBefore;
    options.newIconsPosition = newIconsBefore;
}

TEST_F(ExclusionsPage, BadNumberTakesTheFocusAndTheListIsFilledAllTheSame)
{
    ShowWindow(sheet, SW_SHOW);
    // GetFocus reports a window only while this thread has the focus, so the sheet is shown and
    // brought to the front.
    SetForegroundWindow(sheet);
    SetDlgItemTextW(page, CPageExclusions::kMinimizePositionId, L"abc");
    DockAppEnvironment::Dock().AddExclusion(L"C:\\LATE\\ARRIVAL.EXE", 0);
    // Read after the bad text is set, so the final check covers only what FillList does.
    const int optionBefore = DockAppEnvironment::Options().minimizePosition;
    sheet.exclusionsPage.FillList();
    // The refill has to do both: move the focus to the field that holds no number, and still show
    // the new line.
    EXPECT_EQ(GetFocus(), GetDlgItem(page, CPageExclusions::kMinimizePositionId));
    EXPECT_GE(IndexOf(L"C:\\LATE\\ARRIVAL.EXE"), 0);
    EXPECT_EQ(DockAppEnvironment::Options().minimizePosition, optionBefore) << "a refill of the list sets no option";
}

} // namespace
