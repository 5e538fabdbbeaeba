// The "Miniaturing" page: its corner and background rules without a window, and the page
// itself driven by messages with its result checked in the settings store.
#include "ExcludeWindowsDlg.h"
#include "ExclusionListModel.h"
#include "KeyInput.h"
#include "MainDialog.h"
#include "MiniaturePageModel.h"
#include "MiniaturePropertiesDialog.h"
#include "PageIds.h"
#include "SettingsStore.h"
#include "SystemUtils.h"
#include "TempAppData.h"
#include "WindowColorDialog.h"
#include "WindowColorListModel.h"

#include <gtest/gtest.h>

// Checks the miniature page from the inside out: first the corner, exclusion and colour rules as
// plain functions and models, then real dialogs driven by the messages a click would send. The
// window tests share one temporary settings folder and the store behind SettingsStore::Instance(),
// so a value written by one test is still there for the next. Dialogs that would wait for a user
// are replaced by small functions that answer at once. Results are read back from the store or
// from the controls themselves.
TEST(PageModel, CornersFromZonesLaterZoneWins)
{
    // Upper-left belongs to all and desktop: desktop is shown.
    const CornerChoices choices = ChoicesFromZones(kCornerUpperLeft | kCornerLowerRight, kCornerUpperRight,
                                                   kCornerUpperLeft);
    // The three masks are the corners of the all, related and desktop zones, in that order.
    // Upper-left is in the first and the third, and the third wins.
    EXPECT_EQ(choices[kPageUpperLeft], kChoiceDesktop);
    EXPECT_EQ(choices[kPageUpperRight], kChoiceRelated);
    // Lower-left is in none of the three masks.
    EXPECT_EQ(choices[kPageLowerLeft], kChoiceNone);
    EXPECT_EQ(choices[kPageLowerRight], kChoiceAll);
    // Going back loses the overlap: all was given upper-left and lower-right, but upper-left now
    // shows desktop, so lower-right is what remains.
    EXPECT_EQ(ZoneFromChoices(choices, kChoiceAll), kCornerLowerRight);
    // None can be asked for like a zone and gives the corners nobody uses.
    EXPECT_EQ(ZoneFromChoices(choices, kChoiceNone), kCornerLowerLeft);
}

TEST(PageModel, AZoneKeepsOneCorner)
{
    CornerChoices choices = {kChoiceAll, kChoiceNone, kChoiceNone, kChoiceAll};
    // The index names the corner that was just changed. It keeps its choice, and the other corner
    // with the same choice falls back to none.
    ResetDuplicateChoices(choices, kPageUpperLeft);
    EXPECT_EQ(choices, (CornerChoices{kChoiceAll, kChoiceNone, kChoiceNone, kChoiceNone}));
    EXPECT_EQ(FormatZoneCorners(ZoneFromChoices(choices, kChoiceAll)), L"upperleft");
}

TEST(PageModel, BackgroundShowsTheBaseName)
{
    // The folder goes and so does the extension, here in upper case.
    EXPECT_EQ(BackgroundDisplayName(L"C:\\Pictures\\Sunset.BMP"), L"Sunset");
    EXPECT_EQ(BackgroundDisplayName(L""), L"");
}

TEST(ExclusionModel, AddToggleRemove)
{
    // The first list holds the texts not miniaturized, the second those not hidden. Rows are the
    // sorted union, so "a", which is in both, gets one row.
    ExclusionListModel model({L"b", L"a"}, {L"c", L"a"});
    EXPECT_EQ(model.Rows(), (std::vector<std::wstring>{L"a", L"b", L"c"}));

    model.Add(L"New");
    EXPECT_TRUE(model.IsNoMiniature(L"New")) << "a new text shows No in both columns";
    EXPECT_TRUE(model.IsNoHide(L"New"));
    EXPECT_EQ(model.Rows().front(), L"New") << "sorted by code units: upper case first";

    // The toggle touches one set: "New" leaves the miniature list but stays in the hide list, as
    // the later check of NoHideTexts shows.
    model.ToggleNoMiniature(L"New");
    EXPECT_FALSE(model.IsNoMiniature(L"New"));
    EXPECT_EQ(model.NoMiniatureTexts(), (std::vector<std::wstring>{L"a", L"b"}));

    // A row in neither set stays shown until the dialog closes, and is not stored.
    model.ToggleNoHide(L"c");
    // "c" was in the hide set alone, so the toggle leaves it in neither. The rows are still New,
    // a, b and c.
    EXPECT_EQ(model.Rows().size(), 4u);
    EXPECT_EQ(model.NoHideTexts(), (std::vector<std::wstring>{L"New", L"a"}));

    // One call takes the text out of both sets: {a, b} becomes {b} and {New, a} becomes {New}.
    model.Remove(L"a");
    EXPECT_EQ(model.NoMiniatureTexts(), (std::vector<std::wstring>{L"b"}));
    EXPECT_EQ(model.NoHideTexts(), (std::vector<std::wstring>{L"New"}));
}

TEST(ColorModel, TitlesAreUniqueIgnoringCase)
{
    WindowColorListModel model({{L"Editor", 1, 2, 3}, {L"Mail", 4, 5, 6}});
    EXPECT_FALSE(model.Add({L"EDITOR", 9, 9, 9})) << "asks again";
    EXPECT_EQ(model.Colors().size(), 2u);
    EXPECT_TRUE(model.Add({L"", 7, 7, 7})) << "an empty title is accepted";

    // An edit compares the new title with the other rows, not with the row being edited. Otherwise
    // a change of case or colour alone would be refused.
    EXPECT_TRUE(model.Edit(0, {L"editor", 10, 20, 30})) << "its own title in another case";
    EXPECT_EQ(model.Colors()[0].title, L"editor");
    EXPECT_EQ(model.Colors()[0].r, 10);
    // "mail" matches the title of row 1, so the edit is refused and row 0 keeps its values.
    EXPECT_FALSE(model.Edit(0, {L"mail", 0, 0, 0}));
    EXPECT_EQ(model.Colors()[0].title, L"editor");

    // Three entries are left by the accepted add, so removing one gives two. Index 5 is past the
    // end and is ignored.
    model.Remove(1);
    EXPECT_EQ(model.Colors().size(), 2u);
    model.Remove(5);
    EXPECT_EQ(model.Colors().size(), 2u);
}

// Gives each test a fresh parent window, while the settings folder lasts for the whole suite. A
// page declared in a test body is destroyed before TearDown destroys its parent.
class Page : public ::testing::Test
{
protected:
    // Pages are child dialogs: they need a parent.
    void SetUp() override
    {
        host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPED, 0, 0, 600, 500, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }
    void TearDown() override { DestroyWindow(host); }
    HWND host = nullptr;

    static void SetUpTestSuite()
    {
        // The file has to be in place before a test first uses the shared store, because the
        // loading test expects these values. Upper-left is put in two zones on purpose, to show
        // which one the page displays.
        s_appData = new TempAppData();
        suite::test::WriteBytes(s_appData->ConfigPath(),
            "nqhotzone=lowerright:upperleft\nnqdesktophotzone=upperleft\n"
            "nqhotkey=65:6\nbgkind=2\nminiaturebg=C:\\Pictures\\Sunset.BMP\n"
            "grad1=1;2;3\ngrad2=4;5;6\nprefetch=true\n");
    }
    static void TearDownTestSuite() { delete s_appData; }
    static TempAppData* s_appData;
};
TempAppData* Page::s_appData = nullptr;

TEST_F(Page, LoadsEditsAndSaves)
{
    MiniaturePropertiesDialog page;
    ASSERT_TRUE(page.Create(host));
    // Load copies the stored values into the controls, so it comes after Create has made them.
    page.Load();
    EXPECT_EQ(page.m_upperLeftCombo.CurSel(), kChoiceDesktop) << "a corner in two zones shows the later zone";
    EXPECT_EQ(page.m_lowerRightCombo.CurSel(), kChoiceAll);
    // The stored text is 65:6. 65 is the key code of the letter A, and 6 stands for Ctrl and Shift
    // together.
    EXPECT_EQ(page.m_allHotkeyButton.Text(), L"Ctrl+Shift+A");
    EXPECT_EQ(page.m_relatedHotkeyButton.Text(), L"[None]");
    EXPECT_EQ(page.m_backgroundFileEdit.Text(), L"Sunset");
    EXPECT_TRUE(page.m_gradientRadio.IsChecked()) << "bgkind other than 1";
    EXPECT_FALSE(page.m_fileRadio.IsChecked());
    EXPECT_TRUE(page.m_prefetchCheck.IsChecked());

    // "All" on upper-left while lower-right shows "All": lower-right goes back to "None".
    page.m_upperLeftCombo.SetCurSel(kChoiceAll);
    // Selecting an entry by code sends no CBN_SELCHANGE, so the test sends the notification a
    // user's choice would cause. The page clears duplicate corners in response to it.
    SendMessageW(page.Handle(), WM_COMMAND, MAKEWPARAM(IDC_PAGE_UPPERLEFT, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(page.m_upperLeftCombo.Handle()));
    EXPECT_EQ(page.m_lowerRightCombo.CurSel(), kChoiceNone);
    page.m_fileRadio.SetCheck(true);
    page.m_gradientRadio.SetCheck(false);
    page.m_prefetchCheck.SetCheck(false);
    page.Save();
    SettingsStore& store = SettingsStore::Instance();
    EXPECT_EQ(store.Get("nqhotzone").text, L"upperleft");
    // Upper-left was the desktop zone's one corner and now shows all, so the desktop zone is saved
    // as empty text.
    EXPECT_EQ(store.Get("nqdesktophotzone").text, L"");
    EXPECT_EQ(store.Get("nqhotkey").text, L"65:6");
    // 1 means a background file. The file held 2, so this value comes from the radio buttons.
    EXPECT_EQ(store.Get("bgkind").text, L"1");
    EXPECT_EQ(store.Get("prefetch").text, L"false");
}

TEST_F(Page, ChoosersWriteAtOnceAndCancelKeepsValues)
{
    MiniaturePropertiesDialog page;
    ASSERT_TRUE(page.Create(host));
    page.Load();
    SettingsStore& store = SettingsStore::Instance();
    // Read from the store instead of written out here, so the check does not depend on what
    // earlier tests saved.
    const std::wstring grad1 = store.Get("grad1").text, grad2 = store.Get("grad2").text;
    // Returning false is how the chooser reports Cancel.
    SetColorDialogForTesting([](CHOOSECOLORW&) { return false; });
    // The bare id is enough: a high word of 0 is BN_CLICKED.
    SendMessageW(page.Handle(), WM_COMMAND, IDC_PAGE_GRAD1BUTTON, 0);
    SendMessageW(page.Handle(), WM_COMMAND, IDC_PAGE_GRAD2BUTTON, 0);
    EXPECT_EQ(store.Get("grad1").text, grad1);
    EXPECT_EQ(store.Get("grad2").text, grad2);

    SetColorDialogForTesting([](CHOOSECOLORW& choose) {
        choose.rgbResult = RGB(10, 20, 30);
        return true;
    });
    SendMessageW(page.Handle(), WM_COMMAND, IDC_PAGE_GRAD2BUTTON, 0);
    // The text is red;green;blue in decimal. It is in the store although Save was not called.
    EXPECT_EQ(store.Get("grad2").text, L"10;20;30");
    // The replacement is not tied to this page and would stay in force for later tests. The file
    // chooser below belongs to the page object and goes with it.
    SetColorDialogForTesting(nullptr);

    page.m_chooseFile = [](HWND, std::wstring& path) {
        path = L"D:\\Walls\\Night sky.bmp";
        return true;
    };
    SendMessageW(page.Handle(), WM_COMMAND, IDC_PAGE_BROWSE, 0);
    // The store keeps the full path, while the edit box shows the base name, spaces included.
    EXPECT_EQ(store.Get("miniaturebg").text, L"D:\\Walls\\Night sky.bmp");
    EXPECT_EQ(page.m_backgroundFileEdit.Text(), L"Night sky");
}

TEST_F(Page, MainDialogShowsThePageInTheMiniaturingTab)
{
    MainDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND tab = GetDlgItem(dialog.Handle(), 1042);
    EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 1);
    wchar_t text[50] = {};
    TCITEMW item = {};
    // The mask names the wanted field. The caller lends the buffer and tells its size in
    // characters.
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 50;
    SendMessageW(tab, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"Miniaturing");
    // #32770 is the system's window class for dialogs. FindWindowExW looks at direct children, so
    // the page must be a child of the main dialog and not of the tab control.
    HWND page = FindWindowExW(dialog.Handle(), nullptr, L"#32770", nullptr);
    ASSERT_TRUE(page);
    // The page's own style bit is tested. IsWindowVisible would also depend on whether the main
    // dialog is shown.
    EXPECT_TRUE(GetWindowLongPtrW(page, GWL_STYLE) & WS_VISIBLE);
    // The page lies inside the tab control's display area.
    RECT pageRect = {}, tabRect = {};
    // Both rectangles are in screen coordinates. Their intersection equals the page's rectangle
    // exactly when no part of the page sticks out.
    GetWindowRect(page, &pageRect);
    GetWindowRect(tab, &tabRect);
    RECT inside = {};
    IntersectRect(&inside, &pageRect, &tabRect);
    EXPECT_TRUE(EqualRect(&inside, &pageRect));

    // Apply saves the page's controls through the main dialog.
    SendMessageW(GetDlgItem(page, IDC_PAGE_UPPERRIGHT), CB_SETCURSEL, kChoiceRelated, 0);
    // As above, the selection made by code has to be announced by hand.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_PAGE_UPPERRIGHT, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PAGE_UPPERRIGHT)));
    dialog.Apply();
    EXPECT_EQ(SettingsStore::Instance().Get("nqrelhotzone").text, L"upperright");
}

namespace
{

// Reads one cell through the list view's own message. The buffer starts zeroed, so a cell that
// cannot be read gives empty text, and longer texts are cut at 99 characters.
std::wstring CellText(HWND list, int row, int column)
{
    wchar_t text[100] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 100;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

} // namespace

TEST_F(Page, ExclusionDialogAddsRemovesAndStoresOnClose)
{
    SettingsStore& store = SettingsStore::Instance();
    store.SetWindowExcludes({L"Alpha"});
    store.SetDesktopExcludes({L"Beta"});
    {
        ExcludeWindowsDlg dialog(nullptr);
        // Stands in for the text prompt: it answers "Gamma" and reports OK.
        dialog.m_askText = [](HWND, std::wstring& text) {
            text = L"Gamma";
            return true;
        };
        ASSERT_TRUE(dialog.Create(nullptr));
        HWND list = dialog.List().Handle();
        SendMessageW(dialog.Handle(), WM_COMMAND, 3, 0);
        // The rows are sorted, so Alpha is row 0, Beta row 1 and Gamma row 2. The row numbers
        // below rely on this.
        ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(CellText(list, 2, 0), L"Gamma");
        EXPECT_EQ(CellText(list, 2, 1) + CellText(list, 2, 2), L"NoNo");
        // Alpha is in the window list alone: No for miniature, Yes for hide.
        EXPECT_EQ(CellText(list, 0, 1) + CellText(list, 0, 2), L"NoYes"); // Alpha
        // The model is changed behind the dialog's back, so Refill is needed before the cells show
        // it.
        dialog.Model().ToggleNoMiniature(L"Gamma");
        dialog.Refill();
        EXPECT_EQ(CellText(list, 2, 1), L"Yes");
        // Remove the selected "Alpha" from both lists.
        LVITEMW state = {};
        // stateMask says which bits to change and state gives their new values. Both need the
        // flag, or the selection stays as it was.
        state.stateMask = state.state = LVIS_SELECTED;
        SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
        SendMessageW(dialog.Handle(), WM_COMMAND, 4, 0);
        // The store still has Alpha although the model has dropped it. The dialog keeps its edits,
        // so the OK sent next stores them.
        SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(store.Get("wexcludes").text, L"Alpha") << "Escape stores nothing";
        SendMessageW(dialog.Handle(), WM_COMMAND, IDOK, 0);
    }
    // Alpha was removed and Gamma was switched to Yes for miniature, so nobody is left in the
    // window list. Gamma stays in the desktop list beside Beta.
    EXPECT_EQ(store.GetWindowExcludes(), std::vector<std::wstring>{});
    EXPECT_EQ(store.GetDesktopExcludes(), (std::vector<std::wstring>{L"Beta", L"Gamma"}));
}

TEST_F(Page, ColourDialogAsksAgainAndShowsTheColour)
{
    SettingsStore& store = SettingsStore::Instance();
    store.SetWindowColors({{L"Editor", 255, 0, 0}, {L"Mail", 0, 0, 255}});
    WindowColorDialog dialog(nullptr);
    std::vector<WindowColor> asked;
    int reports = 0;
    dialog.m_askEntry = [&](HWND, WindowColor& entry) {
        // Noted before it is overwritten, so asked[1] holds what the dialog passed in the second
        // time.
        asked.push_back(entry);
        if (asked.size() == 1)
            entry = {L"EDITOR", 1, 2, 3};
        else if (asked.size() == 2)
            entry = {L"Browser", 0, 200, 0};
        else
            return false;
        return true;
    };
    dialog.m_reportDuplicate = [&](HWND) { ++reports; };
    ASSERT_TRUE(dialog.Create(nullptr));
    // SendMessageW returns after the whole exchange: the first answer clashes with "Editor", is
    // reported and asked again, and "Browser" is accepted. The third branch answers Cancel, so a
    // further question would end the exchange.
    SendMessageW(dialog.Handle(), WM_COMMAND, 3, 0);
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, L"EDITOR") << "asked again with the values entered";
    EXPECT_EQ(asked[1].g, 2);
    ASSERT_EQ(dialog.Model().Colors().size(), 3u);

    // The "Color" cell of each row shows its colour.
    HWND list = dialog.List().Handle();
    UpdateWindow(dialog.Handle());
    RECT window = {};
    GetWindowRect(list, &window);
    // The whole window is measured, borders included, because PrintWindow draws those too. Bitmap
    // position 0,0 is thus the window's upper-left corner.
    const int width = window.right - window.left, height = window.bottom - window.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's device context: a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ASSERT_TRUE(PrintWindow(list, memory, 0));
    const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 200, 0)};
    for (int row = 0; row < 3; ++row)
    {
        RECT cell = {};
        // The message takes its input in the rectangle: left says which part is wanted and top is
        // the column. The reply overwrites both, so they are set anew for each row.
        cell.left = LVIR_BOUNDS;
        cell.top = 1;
        SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        POINT centre = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        // The cell is in client coordinates and the bitmap in window ones, so the point goes by
        // way of the screen. With the window at 100 and a border of 1, client x 50 becomes 151 and
        // then 51 in the bitmap.
        MapWindowPoints(list, nullptr, &centre, 1);
        EXPECT_EQ(GetPixel(memory, centre.x - window.left, centre.y - window.top), expected[row]) << row;
    }
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

namespace
{
// The height a check box's text needs when it wraps within the control, in the control's font.
int NeededTextHeight(HWND box)
{
    wchar_t text[200] = {};
    GetWindowTextW(box, text, 200);
    RECT client = {};
    GetClientRect(box, &client);
    // The box and the gap beside it take this much of the width.
    client.right -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
    HDC dc = GetDC(box);
    // Without this the text would be measured in the context's default font, not in the one the
    // box draws with.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing. With DT_WORDBREAK it keeps to the width and moves the bottom down
    // to fit the lines.
    DrawTextW(dc, text, -1, &client, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    return client.bottom - client.top;
}
} // namespace

TEST_F(Page, AdvancedCheckBoxesShowTheirWholeText)
{
    MainDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND page = FindWindowExW(dialog.Handle(), nullptr, L"#32770", nullptr);
    ASSERT_TRUE(page);
    RECT pageRect = {};
    GetWindowRect(page, &pageRect);
    RECT previous = {};
    // The order matters: each box is compared with the one before it, from top to bottom.
    for (const int id : {IDC_PAGE_LIVEUPDATE, IDC_PAGE_ZOOM, IDC_PAGE_PREFETCH})
    {
        SCOPED_TRACE(id);
        HWND box = GetDlgItem(page, id);
        ASSERT_TRUE(box);
        RECT client = {}, rect = {};
        GetClientRect(box, &client);
        GetWindowRect(box, &rect);
        const int needed = NeededTextHeight(box);
        // A client rectangle starts at 0, so its bottom is the height.
        EXPECT_GE(client.bottom, needed) << "needs " << needed << " pixels";
        EXPECT_GE(rect.top, previous.bottom) << "below the one before";
        EXPECT_LE(rect.bottom, pageRect.bottom);
        previous = rect;
    }
}
