// CColorPicker: the popup window, its modal loop, painting and keyboard.
#include "settings/ColorPicker.h"

#include <commctrl.h>

#include "SolidFill.h"
#include "kit/CommonDialogs.h"
#include "settings/ButtonColor.h"

namespace WTL {

namespace {

// The structure size SPI_GETNONCLIENTMETRICS gets on both builds: the form without the
// padded border, which every system version accepts.
constexpr UINT kNonClientMetricsSize = 500;

SIZE TextExtent(HDC dc, const CString& text) noexcept
{
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    return size;
}

} // namespace

// The owner may be null: Open replaces it anyway, and ButtonColor answers ColorAutomatic while
// there is none.
CColorPicker::CColorPicker(CButtonColorEx* owner) noexcept : button(owner) {}

CColorPicker::~CColorPicker()
{
    FreeResources();
}

// Each handle is cleared once deleted, so repeated calls are harmless: Track frees on its way out
// and the destructor calls this again.
void CColorPicker::FreeResources() noexcept
{
    if (font) {
        DeleteObject(font);
        font = nullptr;
    }
    if (palette) {
        DeleteObject(palette);
        palette = nullptr;
    }
}

COLORREF CColorPicker::ButtonColor() const noexcept
{
    return button ? button->GetColor() : ColorAutomatic;
}

// Prepares everything Track needs: colours, font, palette, window and geometry, in that order. The
// window is created without WS_VISIBLE, so this call does not show it. Returns null without a
// button or when creation fails; the font and palette made by then stay until Track or the
// destructor frees them.
HWND CColorPicker::Open(HWND parent, CButtonColorEx* owner)
{
    button = owner;
    if (!button) {
        return nullptr;
    }
    if (!parent) {
        parent = button->m_hWnd;
    }
    // Preset in case the query fails; OnPaint then draws the raised edge.
    flatMenus = FALSE;
    SystemParametersInfoW(SPI_GETFLATMENU, 0, &flatMenus, 0);

    backColor = GetSysColor(COLOR_MENU);
    borderColor = GetSysColor(COLOR_HIGHLIGHT);
    hotFillColor = GetSysColor(COLOR_MENUHILIGHT);
    hotTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    textColor = GetSysColor(COLOR_MENUTEXT);
    // Mixed from the two colours above, so it has to follow them.
    pickedFillColor = ColorPickerPickedFill(backColor, borderColor);

    marginLeft = marginRight = GetSystemMetrics(SM_CXEDGE);
    marginTop = marginBottom = GetSystemMetrics(SM_CYEDGE);
    cellCount = StandardColorCount;
    hotCell = pickedCell = CELL_NONE;
    pickedColor = ButtonColor();
    // Must start as FALSE: when the loop ends without Finish, such as by losing the capture, Track
    // returns this value.
    accepted = FALSE;

    // The font has to exist before Layout, which measures the labels with it.
    CreatePopupFont();
    BuildPalette();

    RECT buttonRect = {};
    ::GetWindowRect(button->m_hWnd, &buttonRect);
    // The size is provisional, but the top left corner counts: Layout reads it back from the
    // window and places the popup from there, directly under the button.
    RECT place = {buttonRect.left, buttonRect.bottom, buttonRect.left + ColorPickerMetrics::kCreatedSize,
                  buttonRect.bottom + ColorPickerMetrics::kCreatedSize};
    HWND window = Create(parent, place, L"", WS_POPUP, 0);
    if (window) {
        Layout();
    }
    return window;
}

void CColorPicker::CreatePopupFont()
{
    if (font) {
        DeleteObject(font);
        font = nullptr;
    }
    NONCLIENTMETRICSW metrics = {};
    static_assert(sizeof(metrics) >= kNonClientMetricsSize);
    metrics.cbSize = kNonClientMetricsSize;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0)) {
        font = CreateFontIndirectW(&metrics.lfMessageFont);
    }
    // Reached when either the query or the font creation failed.
    if (!font) {
        LOGFONTW fallback = {};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(fallback), &fallback);
        font = CreateFontIndirectW(&fallback);
    }
}

void CColorPicker::BuildPalette()
{
    if (palette) {
        DeleteObject(palette);
        palette = nullptr;
    }
    // LOGPALETTE declares a single entry at its end; this struct has the same head with room for
    // the whole colour table, which is what makes the cast below work.
    struct
    {
        WORD version;
        WORD count;
        PALETTEENTRY entries[StandardColorCount];
    } logical = {0x300, StandardColorCount, {}};
    for (int i = 0; i < StandardColorCount; ++i) {
        COLORREF color = StandardColorTable[i].color;
        logical.entries[i] = {GetRValue(color), GetGValue(color), GetBValue(color), 0};
    }
    palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical));
}

// Takes the larger width and the larger height of the two labels, so both text rows get the same
// size, then leaves all placement to ColorPickerGeometry::Compute. CellRect and CellAt give useful
// answers only after this has run.
void CColorPicker::Layout()
{
    SIZE extent = {0, 0};
    bool hasAutomatic = !automaticText.IsEmpty();
    bool hasMore = !moreColorsText.IsEmpty();
    if (hasAutomatic || hasMore) {
        HDC dc = ::GetDC(m_hWnd);
        // The same font DrawCell uses, or the labels would not fit their rows. The old one goes
        // back before the DC is released.
        HGDIOBJ old = SelectObject(dc, font);
        SIZE automatic = TextExtent(dc, automaticText);
        SIZE more = TextExtent(dc, moreColorsText);
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        extent = {automatic.cx > more.cx ? automatic.cx : more.cx, automatic.cy > more.cy ? automatic.cy : more.cy};
    }
    RECT current = {};
    GetWindowRect(&current);
    RECT buttonRect = {};
    if (button) {
        ::GetWindowRect(button->m_hWnd, &buttonRect);
    }
    // Rounds up so that a partly filled last row counts: with 8 columns, 40 cells make 5 rows and
    // 41 make 6.
    rows = (cellCount + columns - 1) / columns;
    geometry = ColorPickerGeometry::Compute(extent, hasAutomatic, hasMore, {current.left, current.top},
                                            buttonRect.bottom - buttonRect.top,
                                            {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                                            {marginLeft, marginTop}, cellCount);
    MoveWindow(&geometry.window, TRUE);
}

int CColorPicker::IndexOfColor(COLORREF color) const noexcept
{
    return ColorPickerIndexOfColor(color, !automaticText.IsEmpty(), !moreColorsText.IsEmpty());
}

// Registers one tool per grid cell, with the cell index as its id; the two text entries get none.
// The rectangles come from the geometry, so Layout must have run. The tools do not subclass the
// popup, so the tips see the mouse only through the messages Track relays. Returns null on
// failure, and Track then runs without tips.
HWND CColorPicker::AddCellTips()
{
    HWND tips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    if (!tips) {
        return nullptr;
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        TOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = static_cast<UINT_PTR>(cell);
        tool.lpszText = const_cast<LPWSTR>(StandardColorTable[cell].name);
        CellRect(cell, &tool.rect);
        ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return tips;
}

// Runs the popup as a modal loop after Open. The mouse capture is the loop's condition: Finish
// releases it to end the loop, and another window taking it ends the loop too, with accepted still
// FALSE. The result is applied to the button only after the popup is destroyed. Returns whether a
// colour was set.
BOOL CColorPicker::Track()
{
    HWND popup = m_hWnd;
    if (!popup) {
        // Open failed to create the window but may already have made the font and palette.
        FreeResources();
        return FALSE;
    }
    HWND tips = AddCellTips();
    // Has to precede the first paint below, which highlights this cell as the current colour.
    pickedCell = IndexOfColor(ButtonColor());

    // Let the popup paint before the loop; bounded, in case another window of the
    // thread never validates.
    MSG message;
    bool quit = false;
    for (int i = 0; i < 64 && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
        // PeekMessageW returns WM_QUIT whatever the message filter says, so it can turn up among
        // the paint messages.
        if (message.message == WM_QUIT) {
            // A pending quit ends the picker before it starts; it stays for the outer loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            quit = true;
            break;
        }
        DispatchMessageW(&message);
    }

    ::SetCapture(popup);
    while (!quit && ::GetCapture() == popup) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) {
            break;
        }
        if (!got) {
            // GetMessageW has taken the WM_QUIT out of the queue, so it is posted again for the
            // outer loop to end as well.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (tips) {
            ::SendMessageW(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
        }
        // Dropped, because the focused button would otherwise receive releases of keys whose
        // presses went to the popup.
        if (message.message == WM_KEYUP) {
            continue;
        }
        // The focus stays on the button while the popup shows without activation: every
        // key press belongs to the popup, whichever window it was addressed to.
        if (message.message == WM_KEYDOWN) {
            message.hwnd = popup;
        }
        DispatchMessageW(&message);
    }
    // The breaks above leave the loop with the capture still held.
    if (::GetCapture() == popup) {
        ReleaseCapture();
    }
    if (tips) {
        ::DestroyWindow(tips);
    }
    ::DestroyWindow(popup);

    if (accepted && button) {
        // SetHot leaves pickedColor alone for this entry, so the hot cell, not the colour, tells
        // that the dialog is wanted.
        if (hotCell == CELL_MORE_COLORS) {
            // Only now, with the popup gone, does the colour dialog open.
            CHOOSECOLORW request = {};
            request.lStructSize = sizeof(request);
            request.hwndOwner = GetActiveWindow();
            request.rgbResult = ButtonColor();
            request.Flags = CC_FULLOPEN | CC_ANYCOLOR;
            if (kit::ChooseColor(&request)) {
                button->SetColor(request.rgbResult, true);
            } else {
                // Cancelling the dialog counts as cancelling the picker: the button keeps its
                // colour and Track returns FALSE.
                accepted = FALSE;
            }
        } else {
            button->SetColor(pickedColor, true);
        }
    }
    FreeResources();
    return accepted;
}

// Moves the highlight and repaints just the two cells concerned, straight to the window's DC
// without waiting for WM_PAINT. pickedColor follows the highlight, so Finish needs no colour from
// its caller.
void CColorPicker::SetHot(int cell)
{
    if (cell >= cellCount) {
        cell = CELL_MORE_COLORS;
    }
    HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
    int old = hotCell;
    // Set before drawing, since DrawCell compares against it: the old cell then loses the
    // highlight and the new one gains it.
    hotCell = cell;
    if (dc) {
        if (old != cell) {
            DrawCell(dc, old);
        }
        DrawCell(dc, cell);
        ::ReleaseDC(m_hWnd, dc);
    }
    // "More colors" and CELL_NONE have no colour of their own and leave pickedColor as it was.
    if (cell == CELL_AUTOMATIC) {
        pickedColor = ColorAutomatic;
    } else if (cell >= 0) {
        pickedColor = StandardColorTable[cell].color;
    }
}

// Releasing the capture makes the loop in Track stop at its next check; accepted is read only
// after that. With takeButtonColor the colour of the last hot cell is replaced by the button's
// own.
void CColorPicker::Finish(BOOL accept, bool takeButtonColor)
{
    if (takeButtonColor) {
        pickedColor = ButtonColor();
    }
    ReleaseCapture();
    accepted = accept;
}

LRESULT CColorPicker::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // With the capture held the pointer may be left of or above the popup. The casts keep the
    // sign: 0xFFFB becomes -5, not 65531.
    int cell = CellAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    if (cell != hotCell) {
        SetHot(cell);
    }
    return 0;
}

LRESULT CColorPicker::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    int cell = CellAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    if (cell != hotCell) {
        SetHot(cell);
    }
    // A release outside every entry closes the picker too, as a cancel.
    Finish(cell != CELL_NONE, false);
    return 0;
}

LRESULT CColorPicker::OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&)
{
    Finish(FALSE, false);
    return 0;
}

LRESULT CColorPicker::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    switch (wParam) {
    case VK_RETURN:
    case VK_SPACE:
        // With nothing highlighted there is nothing to accept, so Enter and Space act like Escape.
        Finish(hotCell != CELL_NONE, hotCell == CELL_NONE);
        break;
    case VK_ESCAPE:
        Finish(FALSE, true);
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        SetHot(ColorPickerNavigate(hotCell, static_cast<UINT>(wParam), !automaticText.IsEmpty(),
                                   !moreColorsText.IsEmpty(), cellCount));
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CColorPicker::OnQueryNewPalette(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    Invalidate();
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CColorPicker::OnPaletteChanged(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    LRESULT result = DefWindowProc(message, wParam, lParam);
    // The popup's own RealizePalette in DrawCell can cause this message; repainting for it would
    // realize the palette again and could go on without end.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd) {
        Invalidate();
    }
    return result;
}

LRESULT CColorPicker::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    if (!dc) {
        return 0;
    }
    RECT client;
    GetClientRect(&client);
    if (flatMenus) {
        // A system brush, owned by Windows: it is not deleted here.
        HBRUSH frame = GetSysColorBrush(COLOR_GRAYTEXT);
        FrameRect(dc, &client, frame);
    } else {
        DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    }
    if (!automaticText.IsEmpty()) {
        DrawCell(dc, CELL_AUTOMATIC);
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        DrawCell(dc, cell);
    }
    if (!moreColorsText.IsEmpty()) {
        DrawCell(dc, CELL_MORE_COLORS);
    }
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

// Paints one entry from the outside in, shrinking r after each layer. OnPaint and SetHot both call
// it, so it leaves the DC's font, colours and palette as it found them. A cell without a
// rectangle, such as CELL_NONE, draws nothing.
void CColorPicker::DrawCell(HDC dc, int cell)
{
    RECT r;
    if (!CellRect(cell, &r)) {
        return;
    }
    bool textEntry = cell < 0;
    if ((cell == CELL_AUTOMATIC && automaticText.IsEmpty()) || (cell == CELL_MORE_COLORS && moreColorsText.IsEmpty())) {
        return;
    }
    int border = textEntry ? ColorPickerMetrics::kTextBorder : ColorPickerMetrics::kCellBorder;
    int margin = textEntry ? ColorPickerMetrics::kTextMargin : 0;
    bool isHot = cell == hotCell;
    // Hot wins over picked when a cell is both; the fill is used only for highlighted cells.
    COLORREF fill = isHot ? hotFillColor : pickedFillColor;
    COLORREF text = isHot ? hotTextColor : textColor;
    bool highlighted = isHot || cell == pickedCell;

    HPALETTE oldPalette = nullptr;
    if (!textEntry && palette && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) {
        oldPalette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    if (highlighted) {
        if (margin > 0) {
            FillSolid(dc, r, backColor);
            InflateRect(&r, -margin, -margin);
        }
        FillSolid(dc, r, borderColor);
        InflateRect(&r, -1, -1);
        FillSolid(dc, r, fill);
        // The outline took 1 pixel, so border - 1 remain. Both branches thus shrink r by border +
        // margin in total, and the label or swatch does not move when the highlight changes.
        InflateRect(&r, -(border - 1), -(border - 1));
    } else {
        FillSolid(dc, r, backColor);
        InflateRect(&r, -(border + margin), -(border + margin));
    }
    if (textEntry) {
        const CString& label = cell == CELL_AUTOMATIC ? automaticText : moreColorsText;
        HGDIOBJ oldFont = SelectObject(dc, font);
        COLORREF oldColor = SetTextColor(dc, text);
        int oldMode = SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, label.GetString(), label.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        SetBkMode(dc, oldMode);
        SetTextColor(dc, oldColor);
        SelectObject(dc, oldFont);
    } else {
        FillSolid(dc, r, GetSysColor(COLOR_BTNSHADOW));
        InflateRect(&r, -1, -1);
        FillSolid(dc, r, StandardColorTable[cell].color);
    }
    // GDI cannot delete a palette while it is selected into a DC, so it is taken out before
    // FreeResources gets to it.
    if (oldPalette) {
        SelectPalette(dc, oldPalette, FALSE);
    }
}

} // namespace WTL
