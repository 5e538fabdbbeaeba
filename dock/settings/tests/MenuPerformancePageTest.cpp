// The menu and performance tabs on a real dock: the caption field's enabling and writing,
// the check boxes, the quality choice and the two magnification speeds.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "PageMessages.h"
#include "DockAppEnvironment.h"
#include "PagesSheet.h"

namespace {

// Restores the options the tests change.
class OptionsGuard
{
public:
    // The copy is taken at construction, so a test declares its guard before it changes an option.
    // Declared ahead of the sheet, the guard is also destroyed after it, and it restores even when
    // an ASSERT leaves the test early.
    OptionsGuard() : saved(Copy(DockAppEnvironment::Options())) {}
    ~OptionsGuard() { Restore(DockAppEnvironment::Options(), saved); }

private:
    // Only these fields are brought back. A test that changes another option needs it added here,
    // in Copy and in Restore, or the change leaks into later tests through the shared options.
    struct Saved
    {
        bool showInExplorer, hideFileExtension, onlyRegistered, showSettingsAllItems;
        CString showInExplorerLabel, quality;
        int qualityMode, magnifyTransitionIn, magnifyTransitionOut;
    };
    static Saved Copy(const ZTDockOptions& o)
    {
        // Fills the struct by position, so the order must match the declaration; two swapped bools
        // would still compile.
        return {o.showInExplorer, o.hideFileExtension, o.onlyRegistered, o.showSettingsAllItems, o.showInExplorerLabel,
                o.quality, o.qualityMode, o.magnifyTransitionIn, o.magnifyTransitionOut};
    }
    static void Restore(ZTDockOptions& o, const Saved& s)
    {
        o.showInExplorer = s.showInExplorer;
        o.hideFileExtension = s.hideFileExtension;
        o.onlyRegistered = s.onlyRegistered;
        o.showSettingsAllItems = s.showSettingsAllItems;
        o.showInExplorerLabel = s.showInExplorerLabel;
        o.quality = s.quality;
        o.qualityMode = s.qualityMode;
        o.magnifyTransitionIn = s.magnifyTransitionIn;
        o.magnifyTransitionOut = s.magnifyTransitionOut;
    }
    Saved saved;
};

bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

TEST(MenuPage, OpeningWritesNoOptionAndShowsThem)
{
    OptionsGuard guard;
    ZTDockOptions& options = DockAppEnvironment::Options();
    options.showInExplorer = true;
    options.showInExplorerLabel = L"Show in Explorer";
    options.onlyRegistered = true;
    // Filling the edit field raises a change notification. Writing the same text back would leave
    // the value equal, so the buffer's address is compared instead.
    const wchar_t* labelBuffer = options.showInExplorerLabel.GetString();

    PagesSheet sheet;
    ASSERT_NE(sheet.Open(PagesSheet::kMenuTab), nullptr);
    HWND page = sheet.menuPage.m_hWnd;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(sheet.menuPage.initialized);
    EXPECT_EQ(options.showInExplorerLabel.GetString(), labelBuffer) << "the field's own fill wrote the option";
    wchar_t text[64] = {};
    GetDlgItemTextW(page, CPageMenu::kShowInExplorerLabelId, text, 64);
    EXPECT_STREQ(text, L"Show in Explorer");
    EXPECT_EQ(IsDlgButtonChecked(page, CPageMenu::kShowInExplorerId), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, CPageMenu::kOnlyRegisteredId), BST_CHECKED);
    EXPECT_TRUE(Enabled(page, CPageMenu::kShowInExplorerLabelId));
    EXPECT_TRUE(Enabled(page, CPageMenu::kLabelCaptionId));
}

TEST(MenuPage, CaptionFieldFollowsTheCheckBoxAndWritesItsText)
{
    OptionsGuard guard;
    ZTDockOptions& options = DockAppEnvironment::Options();
    options.showInExplorer = true;
    options.showInExplorerLabel = L"Open folder";
    PagesSheet sheet;
    ASSERT_NE(sheet.Open(PagesSheet::kMenuTab), nullptr);
    HWND page = sheet.menuPage.m_hWnd;

    // BM_CLICK toggles the box and notifies the page before it returns, so the option can be
    // checked at once.
    SendDlgItemMessageW(page, CPageMenu::kShowInExplorerId, BM_CLICK, 0, 0);
    EXPECT_FALSE(options.showInExplorer);
    EXPECT_FALSE(Enabled(page, CPageMenu::kShowInExplorerLabelId));
    EXPECT_FALSE(Enabled(page, CPageMenu::kLabelCaptionId));
    // Switching the entry off only disables the field; the caption is kept for when it is switched
    // on again.
    EXPECT_STREQ(options.showInExplorerLabel, L"Open folder");
    SendDlgItemMessageW(page, CPageMenu::kShowInExplorerId, BM_CLICK, 0, 0);
    EXPECT_TRUE(options.showInExplorer);
    EXPECT_TRUE(Enabled(page, CPageMenu::kShowInExplorerLabelId));

    // Setting the text makes the edit control notify the page, which writes the option at once.
    // The empty caption is stored as it is, with no default put in its place.
    for (const wchar_t* caption : {L"Reveal", L""}) {
        SetDlgItemTextW(page, CPageMenu::kShowInExplorerLabelId, caption);
        EXPECT_STREQ(options.showInExplorerLabel, caption);
    }
}

TEST(MenuPage, EachCheckBoxWritesItsOption)
{
    OptionsGuard guard;
    struct Case
    {
        int id;
        // A pointer to member lets one loop set and check a different option for each box.
        bool ZTDockOptions::*option;
    };
    const Case cases[] = {
        {CPageMenu::kHideFileExtensionId, &ZTDockOptions::hideFileExtension},
        {CPageMenu::kOnlyRegisteredId, &ZTDockOptions::onlyRegistered},
        {CPageMenu::kShowSettingsAllItemsId, &ZTDockOptions::showSettingsAllItems},
    };
    ZTDockOptions& options = DockAppEnvironment::Options();
    // Cleared before the sheet opens, so each box starts unchecked and its first click must set
    // the option.
    for (const Case& c : cases)
        options.*c.option = false;
    PagesSheet sheet;
    ASSERT_NE(sheet.Open(PagesSheet::kMenuTab), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SendDlgItemMessageW(sheet.menuPage, c.id, BM_CLICK, 0, 0);
        EXPECT_TRUE(options.*c.option);
        for (const Case& other : cases) {
            // The cases lie in one array, so a higher address means a later case, not yet clicked.
            // After the first click both others must still be false; after the third none is left
            // to check. Earlier ones are already true and are skipped.
            if (&other > &c) {
                EXPECT_FALSE(options.*other.option) << other.id;
            }
        }
    }
    // A second click has to clear the option again, so the page stores the box's state and does
    // not just set true.
    SendDlgItemMessageW(sheet.menuPage, cases[0].id, BM_CLICK, 0, 0);
    EXPECT_FALSE(options.*cases[0].option);
}

TEST(PerformancePage, QualityChoiceSetsTheModeAndTheText)
{
    OptionsGuard guard;
    PagesSheet sheet;
    ASSERT_NE(sheet.Open(PagesSheet::kPerformanceTab), nullptr);
    HWND page = sheet.performancePage.m_hWnd;
    ASSERT_NE(page, nullptr);
    ZTDockOptions& options = DockAppEnvironment::Options();
    struct Case
    {
        int entry;
        const wchar_t* text;
        int mode;
    };
    for (const Case& c : {Case{1, L"High", 2}, Case{0, L"Normal", 3}}) {
        // CB_SETCURSEL sends the parent no notification, so the selection change is sent by hand
        // on the next line.
        SendDlgItemMessageW(page, CPagePerformance::kQualityId, CB_SETCURSEL, c.entry, 0);
        PagesSheet::Command(page, CPagePerformance::kQualityId, CBN_SELCHANGE);
        EXPECT_EQ(options.qualityMode, c.mode) << c.text;
        EXPECT_STREQ(options.quality, c.text);
    }
}

TEST(PerformancePage, StoredQualitySelectsByPrefixInAnyCase)
{
    OptionsGuard guard;
    struct Case
    {
        const wchar_t* stored;
        LRESULT selected;
    };
    // "high" finds High in spite of its case and "NOR" finds Normal as its beginning. "Ultra"
    // begins no entry, so nothing is selected and the combo box answers CB_ERR.
    for (const Case& c : {Case{L"high", 1}, Case{L"Normal", 0}, Case{L"NOR", 0}, Case{L"Ultra", CB_ERR}}) {
        DockAppEnvironment::Options().quality = c.stored;
        // A new sheet for each text, because the stored quality is turned into a selection when
        // the page opens.
        PagesSheet sheet;
        ASSERT_NE(sheet.Open(PagesSheet::kPerformanceTab), nullptr);
        EXPECT_EQ(SendDlgItemMessageW(sheet.performancePage, CPagePerformance::kQualityId, CB_GETCURSEL, 0, 0),
                  c.selected)
            << c.stored;
    }
}

TEST(PerformancePage, MovedTrackbarSetsTheDocksStepsAndRepaintsApplyNothing)
{
    OptionsGuard guard;
    ZTDockWnd& dock = DockAppEnvironment::Dock();
    ZTDockOptions& options = DockAppEnvironment::Options();
    PagesSheet sheet;
    ASSERT_NE(sheet.Open(PagesSheet::kPerformanceTab), nullptr);
    HWND page = sheet.performancePage.m_hWnd;
    // With 1 as the lowest position, the division that gives the step never divides by zero.
    EXPECT_EQ(SendDlgItemMessageW(page, CPagePerformance::kTransitionInId, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageW(page, CPagePerformance::kTransitionOutId, TBM_GETRANGEMAX, 0, 0), 32);
    EXPECT_EQ(SendDlgItemMessageW(page, CPagePerformance::kTransitionInId, TBM_GETPOS, 0, 0),
              options.magnifyTransitionIn);

    // Setting a position by message sends the page no scroll notification. The page picks the
    // position up when the trackbar draws, so the test sends that notification itself and need not
    // wait for a real paint.
    auto drawn = [page](int id) { settings::test::SendTrackbarDrawn(page, id); };
    struct Case
    {
        int id;
        int position;
    };
    // For each trackbar every position differs from the one before it (32, 1, 5 in and 3, 32 out),
    // since an unchanged position applies nothing.
    const Case cases[] = {{CPagePerformance::kTransitionInId, 32}, {CPagePerformance::kTransitionInId, 1},
                          {CPagePerformance::kTransitionOutId, 3}, {CPagePerformance::kTransitionOutId, 32},
                          {CPagePerformance::kTransitionInId, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.position);
        const bool in = c.id == CPagePerformance::kTransitionInId;
        SendDlgItemMessageW(page, c.id, TBM_SETPOS, TRUE, c.position);
        drawn(c.id);
        // The step is the small icon size divided by the position, in whole numbers and at least
        // 1. A size of 48 gives 9 at position 5 and 1 at position 32; a size of 16 at position 32
        // would give 0 and is raised to 1.
        const int expected = std::max(1, options.smallSize / c.position);
        EXPECT_EQ(in ? dock.magnifyInStep : dock.magnifyOutStep, expected);
        EXPECT_EQ(in ? options.magnifyTransitionIn : options.magnifyTransitionOut, c.position);

        // A repaint with the trackbar where it was applies nothing.
        dock.magnifyInStep = dock.magnifyOutStep = -7;
        drawn(c.id);
        // A computed step is at least 1, so -7 can only be the value planted above: the second
        // drawing left the dock alone.
        EXPECT_EQ(in ? dock.magnifyInStep : dock.magnifyOutStep, -7);
    }
    // The loop leaves both steps at -7, and the guard restores options but not the dock. This call
    // computes usable steps from the last positions, 5 in and 32 out, for the tests that share the
    // dock.
    dock.SetTransitionSpeeds(options.magnifyTransitionIn, options.magnifyTransitionOut);
}

} // namespace
