// The label tab on a running dock: automatic colours, alpha trackbars applied once, the
// size entries, and the preview that hiding the label empties and that draws the caption
// as the dock's label does.
#include "SheetFixture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/ZTDockLabel.h"

namespace {

class LabelPage : public TabFixture<3, false>
{
protected:
    void SendColorAccepted(WTL::CButtonColorEx& button)
    {
        WTL::ColorButtonNotify record = {};
        record.hdr.hwndFrom = button.m_hWnd;
        record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(button.m_hWnd));
        record.hdr.code = WTL::COLORBN_ACCEPTED;
        record.color = button.GetColor();
        record.valid = TRUE;
        SendMessageW(page, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    }

    void Click(int id, bool checked)
    {
        CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }

    // Paints the page on top of everything; answers the preview's inside in page
    // coordinates: inside the frame, below its caption.
    RECT RepaintPreview()
    {
        SetWindowPos(sheet->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT frame = {};
        GetClientRect(GetDlgItem(page, CPageLabel::IdPreview), &frame);
        MapWindowPoints(GetDlgItem(page, CPageLabel::IdPreview), page, reinterpret_cast<POINT*>(&frame), 2);
        InflateRect(&frame, -12, -12);
        frame.top += 10;
        // Raised over everything, the page may be shown afresh before its paint is seen: wait
        // until the preview's corner shows the desktop colour it is always painted on.
        EXPECT_TRUE(PumpUntil([&] {
            HDC dc = GetDC(page);
            const COLORREF corner = GetPixel(dc, frame.left, frame.top);
            ReleaseDC(page, dc);
            return corner == GetSysColor(COLOR_DESKTOP);
        })) << "the preview never showed its background";
        return frame;
    }

    // The preview's inside as the screen shows it, every second pixel.
    std::vector<COLORREF> PreviewPixels()
    {
        const RECT frame = RepaintPreview();
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(page);
        for (int y = frame.top; y < frame.bottom; y += 2) {
            for (int x = frame.left; x < frame.right; x += 2)
                pixels.push_back(GetPixel(dc, x, y));
        }
        ReleaseDC(page, dc);
        return pixels;
    }

    // Pixels of the preview that differ from its background (its first pixel, a corner).
    int DrawnPreviewPixels()
    {
        const std::vector<COLORREF> pixels = PreviewPixels();
        int drawn = 0;
        for (COLORREF pixel : pixels)
            drawn += pixel != pixels.front() ? 1 : 0;
        return drawn;
    }

    // The leftmost and rightmost columns of the preview's inside whose pixels lie near the
    // colour; {-1, -1} when none does.
    std::pair<int, int> ColumnsNear(COLORREF colour, int tolerance)
    {
        const RECT frame = RepaintPreview();
        std::pair<int, int> columns{-1, -1};
        HDC dc = GetDC(page);
        for (int y = frame.top; y < frame.bottom; ++y) {
            for (int x = frame.left; x < frame.right; ++x) {
                if (Distance(GetPixel(dc, x, y), colour) >= tolerance)
                    continue;
                columns.first = columns.first < 0 ? x : std::min(columns.first, x);
                columns.second = std::max(columns.second, x);
            }
        }
        ReleaseDC(page, dc);
        return columns;
    }

    static int Distance(COLORREF a, COLORREF b)
    {
        return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
    }
};

TEST_F(LabelPage, AutomaticStoresEachButtonsDefault)
{
    options->colorLabel = 0x123456;
    options->colorEdge = 0x123456;
    options->colorShadow = 0x123456;
    CPageLabel& label = sheet->labelPage;
    struct Case
    {
        WTL::CButtonColorEx* button;
        int ZTDockOptions::*option;
        int expected;
    };
    for (const Case& c : {Case{&label.textColorButton, &ZTDockOptions::colorLabel, 0xFFFFFF},
                          Case{&label.edgeColorButton, &ZTDockOptions::colorEdge, 0},
                          Case{&label.shadowColorButton, &ZTDockOptions::colorShadow, 0}}) {
        c.button->SetColor(WTL::ColorAutomatic);
        SendColorAccepted(*c.button);
        EXPECT_EQ(options->*c.option, c.expected);
    }
    label.textColorButton.SetColor(RGB(1, 2, 3));
    SendColorAccepted(label.textColorButton);
    EXPECT_EQ(options->colorLabel, static_cast<int>(RGB(1, 2, 3)));
    EXPECT_EQ(dock->label->textColor & 0xFFFFFF, 0x010203u) << "the label takes the new colour";
}

TEST_F(LabelPage, AnAlphaChangeAppliesOnce)
{
    SendDlgItemMessageW(page, CPageLabel::IdTextAlpha, TBM_SETPOS, FALSE, 100);
    SendTrackbarDrawn(page, CPageLabel::IdTextAlpha);
    EXPECT_EQ(options->alphaLabel, 100);
    EXPECT_EQ(dock->label->textColor >> 24, 100u);
    options->alphaLabel = 7;
    SendTrackbarDrawn(page, CPageLabel::IdTextAlpha);
    EXPECT_EQ(options->alphaLabel, 7) << "a repaint without a change applies nothing";
}

TEST_F(LabelPage, ASizeEntrySetsTheFontSize)
{
    HWND sizes = GetDlgItem(page, CPageLabel::IdFontSize);
    EXPECT_EQ(SendMessageW(sizes, CB_GETCOUNT, 0, 0), 65);
    EXPECT_EQ(SendMessageW(sizes, CB_GETCURSEL, 0, 0), options->fontSize - 7);
    SendMessageW(sizes, CB_SETCURSEL, 10, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CPageLabel::IdFontSize, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
    EXPECT_EQ(options->fontSize, 17);
}

TEST_F(LabelPage, HidingTheLabelEmptiesThePreview)
{
    EXPECT_GT(DrawnPreviewPixels(), 20);
    Click(CPageLabel::IdHideLabel, true);
    EXPECT_TRUE(options->hideLabel);
    EXPECT_EQ(DrawnPreviewPixels(), 0);
    Click(CPageLabel::IdHideLabel, false);
    EXPECT_GT(DrawnPreviewPixels(), 20);
}

TEST_F(LabelPage, ThePreviewShowsTheTextItsOutlineAndShadowOnADesktopBackground)
{
    // As shipped: white text with a black outline and shadow.
    ASSERT_EQ(options->colorLabel, 0xFFFFFF);
    ASSERT_EQ(options->colorEdge, 0);
    const std::vector<COLORREF> pixels = PreviewPixels();
    ASSERT_FALSE(pixels.empty());
    const COLORREF background = pixels.front();
    EXPECT_GE(Distance(background, RGB(255, 255, 255)), 150) << std::hex << background;
    EXPECT_GE(Distance(background, RGB(0, 0, 0)), 150) << std::hex << background;
    int text = 0;
    int outline = 0;
    for (COLORREF pixel : pixels) {
        text += Distance(pixel, RGB(255, 255, 255)) < 30 ? 1 : 0;
        outline += Distance(pixel, RGB(0, 0, 0)) < 90 ? 1 : 0;
    }
    EXPECT_GT(text, 10);
    EXPECT_GT(outline, 10);
}

// The text lies on its outline and shadow as on the dock: its letters as wide as theirs
// (the outline spans 2 pixels more, the shadow 3 to the right), in plain and bold type.
TEST_F(LabelPage, ThePreviewDrawsTheTextAsWideAsItsOutline)
{
    ASSERT_EQ(options->colorLabel, 0xFFFFFF);
    ASSERT_EQ(options->colorEdge, 0);
    for (bool bold : {false, true}) {
        Click(CPageLabel::IdBold, bold);
        const std::pair<int, int> text = ColumnsNear(RGB(255, 255, 255), 60);
        const std::pair<int, int> outline = ColumnsNear(RGB(0, 0, 0), 90);
        ASSERT_GE(text.first, 0) << "bold " << bold;
        ASSERT_GE(outline.first, 0) << "bold " << bold;
        EXPECT_LE(text.first - outline.first, 4) << "bold " << bold;
        EXPECT_LE(outline.second - text.second, 5) << "bold " << bold << ": the outline runs past the text";
        EXPECT_LE(text.second - outline.second, 1) << "bold " << bold;
    }
}

} // namespace
