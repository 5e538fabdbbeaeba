// The position tab on a running dock: centred positions disable the margin, the current
// radio applies nothing, a position command from the dock's menu checks its radio, and
// the dock's mark lies on the pictured screen.
#include "SheetFixture.h"

#include <algorithm>

#include "settings/PositionPreview.h"

namespace {

// Drives the position tab as a user would and then compares places that must agree: the page's
// controls, the stored options and the dock itself. The helpers first set a control and then
// deliver its notification, because setting a control from code does not tell the page. TabFixture
// supplies the page, sheet, options and dock used here. The last test leaves the controls alone
// and reads pixels of the loaded screen picture.
class PositionPage : public TabFixture<1, true>
{
protected:
    void ClickRadio(int position)
    {
        const int id = settings::PositionRadioIds[position];
        // CheckRadioButton moves the mark without sending WM_COMMAND, so the click has to be sent
        // separately, after the mark is in place.
        CheckRadioButton(page, CPagePosition::IdFirstRadio, CPagePosition::IdLastRadio, id);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }

    bool MarginEnabled()
    {
        bool all = true;
        bool any = false;
        for (int id : {static_cast<int>(CPagePosition::IdMargin), 1019, 1020, 1021}) {
            const bool enabled = IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
            all = all && enabled;
            any = any || enabled;
        }
        // The two flags are equal only if the four controls are all enabled or all disabled; a
        // mixed state fails here.
        EXPECT_EQ(all, any) << "the margin and its companions go together";
        return all;
    }

};

TEST_F(PositionPage, OpeningChecksTheDocksRadioAndHidesThePlaceholderForThePicture)
{
    EXPECT_EQ(IsDlgButtonChecked(page, settings::PositionRadioIds[options->position]), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(sheet->positionPage.screenImage.IsLoaded());
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, CPagePosition::IdPreview)));
}

TEST_F(PositionPage, ACentredPositionDisablesTheMarginAndKeepsIt)
{
    // TBM_SETPOS moves the thumb without notifying the parent; the option changes through the draw
    // notification sent next.
    SendDlgItemMessageW(page, CPagePosition::IdMargin, TBM_SETPOS, FALSE, 30);
    SendTrackbarDrawn(page, CPagePosition::IdMargin);
    EXPECT_EQ(options->positionMargin, 30);
    ClickRadio(3);
    EXPECT_EQ(options->position, 3);
    EXPECT_EQ(dock->position, 3);
    EXPECT_EQ(dock->positionMargin, 30) << "the margin counts for the new position";
    EXPECT_TRUE(MarginEnabled());

    ClickRadio(7);
    EXPECT_EQ(options->position, 7);
    EXPECT_FALSE(MarginEnabled());
    EXPECT_EQ(options->positionMargin, 30);

    ClickRadio(11);
    EXPECT_TRUE(MarginEnabled());
    // The dock holds the margin with a sign: the 30 kept through the centred position reaches it
    // as -30 at position 11, but as 30 at position 3.
    EXPECT_EQ(dock->positionMargin, -30);
}

TEST_F(PositionPage, TheCurrentRadioAppliesNothing)
{
    // With the file gone, a click that applied and saved something would show by creating it
    // again.
    DeleteAppFile(L"Tolvane.conf");
    ClickRadio(options->position);
    EXPECT_FALSE(FileExists(L"Tolvane.conf"));
}

TEST_F(PositionPage, APositionCommandChecksItsRadio)
{
    // SendMessageW returns after the dock has handled the command, so the page can be checked at
    // once without pumping messages.
    SendMessageW(dock->m_hWnd, WM_COMMAND, ID_POSITION_TOP_LEFT, 0);
    EXPECT_EQ(options->position, 0);
    EXPECT_EQ(IsDlgButtonChecked(page, settings::PositionRadioIds[0]), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(page, settings::PositionRadioIds[4]), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_TRUE(MarginEnabled());
}

// The mark of every position lies on the pictured desktop, never on the dark frame around it.
TEST_F(PositionPage, EveryDockMarkLiesOnThePicturedDesktop)
{
    Gdiplus::Bitmap* picture = sheet->positionPage.screenImage.Get();
    ASSERT_NE(picture, nullptr);
    const int width = static_cast<int>(picture->GetWidth());
    const int height = static_cast<int>(picture->GetHeight());
    // A frame as large as the picture puts the picture's origin at (0, 0), so the marks come out
    // in the bitmap's own coordinates.
    const settings::PreviewLayout layout = settings::ComputePreviewLayout({0, 0, width, height}, width, height);
    for (int position = 0; position < settings::PositionCount; ++position) {
        const RECT mark = settings::ComputeDockMark(position, layout.screenArea).rect;
        // The outline covers the mark's right and bottom lines too.
        for (const POINT corner : {POINT{mark.left, mark.top}, POINT{mark.right, mark.top},
                                   POINT{mark.left, mark.bottom}, POINT{mark.right, mark.bottom}}) {
            SCOPED_TRACE(testing::Message() << "position " << position << " at " << corner.x << "," << corner.y);
            Gdiplus::Color pixel;
            ASSERT_EQ(picture->GetPixel(corner.x - layout.imageOrigin.x, corner.y - layout.imageOrigin.y, &pixel),
                      Gdiplus::Ok);
            EXPECT_EQ(pixel.GetA(), 255);
            // One channel above 0x60 is enough, so a strongly coloured pixel passes even when its
            // other channels are dark.
            EXPECT_GT(static_cast<int>(std::max({pixel.GetR(), pixel.GetG(), pixel.GetB()})), 0x60) << "the frame's dark grey";
        }
    }
}

} // namespace
