// The label tab: fonts, colours, opacities and the preview of a caption.
#include "settings/PageLabel.h"

#include <algorithm>
#include <memory>

#include "engine/ZTDockLabel.h"
#include "engine/ZTDockWnd.h"
#include "foundation/OptionsTable.h"
#include "foundation/ZTDockOptions.h"
#include "settings/PageControls.h"
#include "SolidFill.h"

namespace {

// Edits the dock's caption settings and previews them on the page. OnInitDialog fills the controls
// from the dock's options; each handler then copies its control's value into a member and the
// options, and where the look changes it updates the dock's label and asks for a repaint. OnPaint
// composes the preview off screen and leaves the text to DrawPreview. Without a dock the page
// stays unfilled, and the handlers check for it before writing options.
constexpr int kLabelImage = 1003;
// Shared by PreviewBackground and RefreshPreview: the repainted area must cover the whole
// background, or old preview pixels would stay at its edges.
constexpr int kPreviewInset = 10;
// The preview frame's caption sits on its top edge: the background starts below it.
constexpr int kPreviewCaptionRoom = 8;

// Where the preview's background lies: inside the frame, below its caption.
RECT PreviewBackground(HWND page, int frameId)
{
    // A frame from 0, 0 to 200, 100 shrinks to 10, 10 to 190, 90, and the caption room then moves
    // the top to 18.
    RECT area = settings::ControlRectInPage(page, frameId);
    ::InflateRect(&area, -kPreviewInset, -kPreviewInset);
    area.top += kPreviewCaptionRoom;
    // In a very low frame the caption room can push the top past the bottom. A frame 24 high gives
    // 10 to 14 and then a top of 18; the bottom follows to 18, so the height is 0 and not
    // negative.
    if (area.bottom < area.top)
        area.bottom = area.top;
    return area;
}

} // namespace

void CPageLabel::FillFontCombo()
{
    Gdiplus::InstalledFontCollection installed;
    const INT count = installed.GetFamilyCount();
    if (count <= 0)
        return;
    std::unique_ptr<Gdiplus::FontFamily[]> families(new Gdiplus::FontFamily[count]);
    INT found = 0;
    installed.GetFamilies(count, families.get(), &found);
    // Only the families actually delivered are read, which may be fewer than the count asked for;
    // one whose name cannot be had is left out.
    for (INT i = 0; i < found; ++i) {
        wchar_t name[LF_FACESIZE] = {};
        if (families[i].GetFamilyName(name, LANG_NEUTRAL) == Gdiplus::Ok)
            ::SendMessageW(fontCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
}

void CPageLabel::SetUpColorButton(WTL::CButtonColorEx& button, int id, COLORREF value, COLORREF automatic)
{
    // The button has to be attached to its dialog control before the colour calls, which act on
    // that window.
    button.SubclassWindow(GetDlgItem(id));
    button.SetAutomaticColor(automatic);
    // A stored colour equal to the default is passed as the automatic choice, so the button shows
    // it as automatic and not as a picked colour.
    button.SetColor(value == automatic ? WTL::ColorAutomatic : value);
    button.SetAutomaticText(static_cast<UINT>(IDS_COLOR_AUTOMATIC));
    button.SetMoreColorsText(static_cast<UINT>(IDS_COLOR_MORE));
}

LRESULT CPageLabel::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    styleCombo = GetDlgItem(IdStyle);
    fontSizeCombo = GetDlgItem(IdFontSize);
    fontCombo = GetDlgItem(IdFont);
    shadowAlphaTrackbar = GetDlgItem(IdShadowAlpha);
    textAlphaTrackbar = GetDlgItem(IdTextAlpha);
    edgeAlphaTrackbar = GetDlgItem(IdEdgeAlpha);
    previewFrame = GetDlgItem(IdPreview);
    dock = settings::FetchDockWindow();
    // The window handles are already set here, but the combos, ranges and colour buttons are left
    // alone.
    if (!dock)
        return TRUE;
    const ZTDockOptions& options = *dock->options;

    FillFontCombo();
    fontName = options.font;
    // The combo must be filled first, since the stored font is looked up among its entries.
    fontSelection = settings::SelectComboName(fontCombo, fontName, 0);

    const OptionRange fontSizes = RangeOf(&ZTDockOptions::fontSize);
    for (int size = fontSizes.minimum; size <= fontSizes.maximum; ++size) {
        CString entry;
        entry.Format(L"%d", size);
        ::SendMessageW(fontSizeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetString()));
    }
    // The entries are consecutive sizes, so the index is the distance from the smallest: with a
    // minimum of 8, size 12 is entry 4. OnFontSizeChanged adds the minimum back, so both rely on
    // the combo keeping the order of insertion.
    fontSizeSelection = options.fontSize - fontSizes.minimum;
    bold = options.bold ? 1 : 0;
    italic = options.italic ? 1 : 0;

    CString style;
    style.LoadString(IDS_LABEL_STYLE);
    ::SendMessageW(styleCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style.GetString()));
    ::SendMessageW(styleCombo, CB_SETCURSEL, 0, 0);

    colorLabel = static_cast<COLORREF>(options.colorLabel);
    colorEdge = static_cast<COLORREF>(options.colorEdge);
    colorShadow = static_cast<COLORREF>(options.colorShadow);
    SetUpColorButton(textColorButton, IdTextColor, colorLabel, TextColorDefault);
    SetUpColorButton(edgeColorButton, IdEdgeColor, colorEdge, EdgeColorDefault);
    SetUpColorButton(shadowColorButton, IdShadowColor, colorShadow, ShadowColorDefault);

    const OptionRange alphas[] = {RangeOf(&ZTDockOptions::alphaLabel), RangeOf(&ZTDockOptions::alphaEdge),
                                  RangeOf(&ZTDockOptions::alphaShadow)};
    const HWND alphaTrackbars[] = {textAlphaTrackbar, edgeAlphaTrackbar, shadowAlphaTrackbar};
    // Both arrays run in the order text, edge, shadow and must stay in step. The message packs the
    // two ends into 16 bits each. The ranges are set before the final DoDataExchange because a
    // trackbar limits a position to the range it has at that moment.
    for (int i = 0; i < 3; ++i)
        ::SendMessageW(alphaTrackbars[i], TBM_SETRANGE, TRUE, MAKELPARAM(alphas[i].minimum, alphas[i].maximum));
    textAlphaPosition = options.alphaLabel;
    edgeAlphaPosition = options.alphaEdge;
    shadowAlphaPosition = options.alphaShadow;
    // These start from the stored opacities, so that OnAlphaDrawn can tell a moved slider from one
    // that is merely being painted.
    appliedTextAlpha = settings::AppliedValue(textAlphaPosition);
    appliedEdgeAlpha = settings::AppliedValue(edgeAlphaPosition);
    appliedShadowAlpha = settings::AppliedValue(shadowAlphaPosition);
    hideLabel = options.hideLabel ? 1 : 0;
    fadeLabel = options.fadeLabel ? 1 : 0;

    labelImage.LoadFor(m_hWnd, IdImagePlace, kLabelImage);
    DoDataExchange(FALSE);
    return TRUE;
}

void CPageLabel::RefreshPreview()
{
    settings::InvalidateControlArea(m_hWnd, IdPreview, kPreviewInset);
}

// Used after changes that affect the caption's size. The caller must have checked dock; the label
// itself may be absent, and then only the preview is refreshed.
void CPageLabel::RemeasureLabel()
{
    if (dock->label) {
        dock->label->Measure();
        dock->label->SetItem(nullptr);
    }
    RefreshPreview();
}

LRESULT CPageLabel::OnFontChanged(WORD, WORD, HWND, BOOL&)
{
    // The old selection is kept before DoDataExchange overwrites it, so choosing the same font
    // again causes no measuring or repainting.
    const int before = fontSelection;
    DoDataExchange(TRUE);
    if (!dock || fontSelection == before || fontSelection < 0)
        return 0;
    fontName = settings::ComboEntryText(fontCombo, fontSelection);
    dock->options->font = fontName;
    RemeasureLabel();
    return 0;
}

LRESULT CPageLabel::OnFontSizeChanged(WORD, WORD, HWND, BOOL&)
{
    const int before = fontSizeSelection;
    DoDataExchange(TRUE);
    if (!dock || fontSizeSelection == before || fontSizeSelection < 0)
        return 0;
    // The entries are the sizes in order.
    dock->options->fontSize = RangeOf(&ZTDockOptions::fontSize).minimum + fontSizeSelection;
    RemeasureLabel();
    return 0;
}

LRESULT CPageLabel::OnStyleClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (!dock)
        return 0;
    dock->options->bold = bold != 0;
    dock->options->italic = italic != 0;
    // The label gets its new style before RemeasureLabel, because measuring earlier would use the
    // old style's widths.
    if (dock->label)
        dock->label->UpdateFontStyle();
    RemeasureLabel();
    return 0;
}

LRESULT CPageLabel::OnHideLabelClicked(WORD, WORD, HWND, BOOL&)
{
    // Only this check box is read, so the page's other members keep their values.
    DoDataExchange(TRUE, IdHideLabel);
    if (dock)
        dock->options->hideLabel = hideLabel != 0;
    // Here the whole frame is repainted, edge included, not just the inset area of RefreshPreview.
    // The rectangle comes in screen coordinates and is mapped into the page.
    RECT frame = {};
    ::GetWindowRect(previewFrame, &frame);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    InvalidateRect(&frame, TRUE);
    return 0;
}

LRESULT CPageLabel::OnFadeLabelClicked(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE, IdFadeLabel);
    if (dock)
        dock->options->fadeLabel = fadeLabel != 0;
    return 0;
}

LRESULT CPageLabel::OnColorAccepted(int id, LPNMHDR, BOOL&)
{
    if (!dock)
        return 0;
    ZTDockOptions& options = *dock->options;
    // Each branch keeps the member that DrawPreview uses equal to the option that the dock uses.
    // Ids other than text and edge fall to the shadow colour.
    switch (id) {
    case IdTextColor:
        colorLabel = textColorButton.GetEffectiveColor();
        options.colorLabel = static_cast<int>(colorLabel);
        break;
    case IdEdgeColor:
        colorEdge = edgeColorButton.GetEffectiveColor();
        options.colorEdge = static_cast<int>(colorEdge);
        break;
    default:
        colorShadow = shadowColorButton.GetEffectiveColor();
        options.colorShadow = static_cast<int>(colorShadow);
        break;
    }
    // A colour does not alter the caption's size, so updating the colours is enough and nothing is
    // measured.
    if (dock->label)
        dock->label->UpdateColors();
    RefreshPreview();
    return 0;
}

LRESULT CPageLabel::OnAlphaDrawn(int id, LPNMHDR, BOOL&)
{
    DoDataExchange(TRUE);
    if (!dock)
        return CDRF_DODEFAULT;
    ZTDockOptions& options = *dock->options;
    // The shadow's targets are the starting choice, and the text and edge ids replace all three
    // together, so value, option and trackbar belong to the same slider.
    settings::AppliedValue* applied = &appliedShadowAlpha;
    int* option = &options.alphaShadow;
    HWND trackbar = shadowAlphaTrackbar;
    if (id == IdTextAlpha) {
        applied = &appliedTextAlpha;
        option = &options.alphaLabel;
        trackbar = textAlphaTrackbar;
    } else if (id == IdEdgeAlpha) {
        applied = &appliedEdgeAlpha;
        option = &options.alphaEdge;
        trackbar = edgeAlphaTrackbar;
    }
    const int position = static_cast<int>(::SendMessageW(trackbar, TBM_GETPOS, 0, 0));
    // This notification comes whenever the trackbar draws itself, not only when it moves. Stopping
    // when the position is not taken as new avoids needless label updates and repaints.
    if (!applied->Take(position))
        return CDRF_DODEFAULT;
    *option = position;
    if (dock->label) {
        dock->label->UpdateColors();
        dock->label->SetItem(nullptr);
    }
    RefreshPreview();
    return CDRF_DODEFAULT;
}

LRESULT CPageLabel::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(&paint);
    labelImage.Draw(m_hWnd, dc, IdImagePlace);
    // The label is seen over the desktop, not over the page: a white caption with its dark
    // outline and shadow shows on the desktop's colour, where it would vanish on the page's.
    const RECT background = PreviewBackground(m_hWnd, IdPreview);
    const int width = background.right - background.left;
    const int height = background.bottom - background.top;
    // The caption is drawn into a picture first, as the dock's label draws it: text drawn
    // straight onto the screen in an opaque colour loses its bold weight and comes out
    // narrower than its outline and shadow.
    Gdiplus::Bitmap picture(std::max(width, 1), std::max(height, 1), PixelFormat32bppARGB);
    // GDI+ cannot make a bitmap of zero size, hence the minimum of 1 above; the real size is
    // tested here, and an empty area or a failed bitmap gets a plain fill instead.
    if (width > 0 && height > 0 && picture.GetLastStatus() == Gdiplus::Ok) {
        {
            // The inner block ends this drawing object before the picture is copied to the screen,
            // so its drawing is complete by then.
            Gdiplus::Graphics graphics(&picture);
            const COLORREF desktop = ::GetSysColor(COLOR_DESKTOP);
            graphics.Clear(Gdiplus::Color(255, GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)));
            if (!hideLabel && dock && dock->label) {
                // DrawPreview works in page coordinates while the picture starts at 0, 0. With the
                // background at 30, 58, a caption centred at 130, 100 lands at 100, 42 in the
                // picture.
                graphics.TranslateTransform(static_cast<Gdiplus::REAL>(-background.left),
                                            static_cast<Gdiplus::REAL>(-background.top));
                graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
                graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
                DrawPreview(graphics);
            }
        }
        Gdiplus::Graphics screen(dc);
        // The picture goes to the screen in one step, so background and caption appear together
        // without flicker between them.
        screen.DrawImage(&picture, background.left, background.top, width, height);
    } else {
        WTL::FillSolid(dc, background, ::GetSysColor(COLOR_DESKTOP));
    }
    EndPaint(&paint);
    return 0;
}

// Draws at page coordinates, so the caller shifts the graphics to suit its target. It needs dock
// and its label, which OnPaint checks before calling.
void CPageLabel::DrawPreview(Gdiplus::Graphics& graphics)
{
    const RECT frame = settings::ControlRectInPage(m_hWnd, IdPreview);
    // The centre is that of the whole frame, not of the background, which starts lower because of
    // the caption room.
    const int centreX = frame.left + (frame.right - frame.left) / 2;
    const int centreY = frame.top + (frame.bottom - frame.top) / 2;
    const auto x = static_cast<Gdiplus::REAL>(centreX);
    const auto y = static_cast<Gdiplus::REAL>(centreY);

    // The positions are read from the trackbars themselves, so the preview follows a slider even
    // before the members are exchanged.
    const int textAlpha = static_cast<int>(::SendMessageW(textAlphaTrackbar, TBM_GETPOS, 0, 0));
    const int edgeAlpha = static_cast<int>(::SendMessageW(edgeAlphaTrackbar, TBM_GETPOS, 0, 0));
    const int shadowAlpha = static_cast<int>(::SendMessageW(shadowAlphaTrackbar, TBM_GETPOS, 0, 0));
    Gdiplus::SolidBrush textBrush{Gdiplus::Color(tolvane::ZTDockLabel::ToArgb(static_cast<int>(colorLabel), textAlpha))};
    Gdiplus::SolidBrush edgeBrush{Gdiplus::Color(tolvane::ZTDockLabel::ToArgb(static_cast<int>(colorEdge), edgeAlpha))};
    Gdiplus::SolidBrush shadowBrush{Gdiplus::Color(tolvane::ZTDockLabel::ToArgb(static_cast<int>(colorShadow), shadowAlpha))};

    CString sample;
    sample.LoadString(IDS_LABEL_SAMPLE);
    // CreateFont hands over a font that is freed here after the last draw call.
    std::unique_ptr<Gdiplus::Font> font(dock->label->CreateFont());
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    auto draw = [&](Gdiplus::REAL dx, Gdiplus::REAL dy, const Gdiplus::Brush& brush) {
        graphics.DrawString(sample, sample.GetLength(), font.get(), Gdiplus::PointF(x + dx, y + dy), &format, &brush);
    };
    // Outline four times, then the shadow, then the text on top.
    draw(0, 0, edgeBrush);
    draw(2, 2, edgeBrush);
    draw(0, 2, edgeBrush);
    draw(2, 0, edgeBrush);
    draw(3, 3, shadowBrush);
    draw(1, 1, textBrush);
}
