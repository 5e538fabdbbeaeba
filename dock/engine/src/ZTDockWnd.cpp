// The dock window: creation, destruction and painting.
#include "engine/ZTDockWnd.h"

#include <algorithm>
#include <cstdlib>

#include "engine/AppLock.h"
#include "engine/MousePollRules.h"
#include "engine/PanelDrawing.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockWndDrag.h"
#include "engine/ZTDockWndText.h"
#include "engine/ZTItemOperation.h"
#include "foundation/Taskbar.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace {
constexpr WORD kProgramIcon = 128;
}

ZTDockWnd::ZTDockWnd(ZTDockOptions* options, ZTDockItemFactory* factory)
    : ZTDock(options, factory), dockMenu(new ZTDockMenu())
{
    rowChanged = [this](int index, int delta) { FollowRowChange(index, delta); };
    dragThresholdX = GetSystemMetrics(SM_CXDRAG);
    dragThresholdY = GetSystemMetrics(SM_CYDRAG);
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The dock never offers its own program as a new application, whatever its file is named.
    if (length > 0 && length < MAX_PATH)
        AddExclusion(path, 0);
}

ZTDockWnd::~ZTDockWnd()
{
    DestroyParts();
    if (IsWindow())
        DestroyWindow();
}

void ZTDockWnd::DestroyParts()
{
    SetShellMenuHandler(2, nullptr);
    SetShellMenuHandler(3, nullptr);
    if (dragDropWindow) {
        RevokeDragDrop(dragDropWindow);
        dragDropWindow = nullptr;
    }
    delete effectWindow;
    effectWindow = nullptr;
    if (itemPropertiesDialog && ::IsWindow(itemPropertiesDialog))
        ::DestroyWindow(itemPropertiesDialog);
    itemPropertiesDialog = nullptr;
    if (taskbarList) {
        taskbarList->Release();
        taskbarList = nullptr;
    }
    delete label;
    label = nullptr;
    delete dragItem;
    dragItem = nullptr;
    delete dockMenu;
    dockMenu = nullptr;
}

void ZTDockWnd::ActivateWindow(HWND hwnd) { ForceForegroundWindow(hwnd); }

void ZTDockWnd::GetScreenRect(RECT* out)
{
    if (!out)
        return;
    if (screenSource) {
        *out = screenSource();
        return;
    }
    // Asked several times a frame and by every mouse poll, and costly to ask the system for
    // (under Wine each query goes to the server); it changes only with the display.
    if (!screenKnown) {
        ::GetWindowRect(::GetDesktopWindow(), &screen);
        screenKnown = true;
    }
    *out = screen;
}

tolvane::ZTDockLabel* ZTDockWnd::CreateLabel() { return new ZTDockWndText(this); }

tolvane::ZTDockDragItem* ZTDockWnd::CreateDragItem() { return new ZTDockWndDrag(this); }

bool ZTDockWnd::Init()
{
    DWORD exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    if (options->alwaysOnTop)
        exStyle |= WS_EX_TOPMOST;
    // The model measured its row against a screen of its own: now against the real one.
    FitRow();
    RECT dockRect;
    GetDockRect(&dockRect);
    // Created hidden and then shown without activation: a window created visible is activated,
    // and the dock, started while the user types in another window, would take the keys.
    CLayeredWindow::Create(nullptr, dockRect, L"Tolvane", WS_POPUP | WS_CLIPSIBLINGS, exStyle);
    if (!IsWindow())
        return false;
    ShowWindow(SW_SHOWNA);

    HICON icon = static_cast<HICON>(::LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    arrowCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);

    // The model's part: the label and the drag item with their windows.
    const bool partsReady = ZTDock::Init();

    effectWindow = new ZTDockWndEffect(this, tolvane::ApplicationLock());
    const bool effectReady = effectWindow->Create();
    if (options->useMinMaxEffect) {
        // From the program's folder: the current folder is wherever the dock was started.
        effectWindow->LoadPlugin(options->appFolder + L"plugins/" + options->minMaxEffect);
    }

    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_ALL, IID_ITaskbarList,
                                   reinterpret_cast<void**>(&taskbarList)))) {
        taskbarList->HrInit();
    } else {
        taskbarList = nullptr;
    }
    ShowTaskbar(!options->hideTaskbar);
    if (SUCCEEDED(RegisterDragDrop(m_hWnd, &dropTarget)))
        dragDropWindow = m_hWnd;

    InitItems();
    Paint(&dockRect);
    SetState(tolvane::StateReveal);
    mousePollTimer = SetTimer(kMousePollTimer, tolvane::kMousePollMs);
    mousePollPeriod = tolvane::kMousePollMs;
    runningScanTimer = SetTimer(kRunningScanTimer, 1000);
    return partsReady && effectReady;
}

bool ZTDockWnd::Show(bool show)
{
    // Appearing never takes the keyboard from the user's window.
    return IsWindow() && ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void ZTDockWnd::DrawBackground(Gdiplus::Graphics& graphics, int x, int y, int W, int H)
{
    if (theme)
        tolvane::DrawPanel(graphics, *theme, x, y, W, H);
}

void ZTDockWnd::Render(Gdiplus::Graphics& graphics, int w, int h)
{
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
    const int grow = HalfGrowthRoom();
    const int along = rowEnd - rowStart;
    const int across = zoomSize + edgeInset;

    // The strip where items can be: alpha 1, invisible but it takes the mouse.
    if (fillMouseStrip) {
        const Gdiplus::CompositingMode oldMode = graphics.GetCompositingMode();
        const Gdiplus::CompositingQuality oldQuality = graphics.GetCompositingQuality();
        graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
        const int start = rowStart + grow;
        switch (position / 3) {
        case 0: graphics.FillRectangle(backgroundBrush, start, 0, along, across); break;
        case 1: graphics.FillRectangle(backgroundBrush, start, h - across, along, across); break;
        case 2: graphics.FillRectangle(backgroundBrush, 0, start, across, along); break;
        case 3: graphics.FillRectangle(backgroundBrush, w - across, start, across, along); break;
        default: break;
        }
        graphics.SetCompositingMode(oldMode);
        graphics.SetCompositingQuality(oldQuality);
    }

    // The panel: one unrotated background for every edge.
    const int panelStart = grow + rowStart - startInset;
    const int panelLength = startInset + rowEnd + endInset - rowStart;
    switch (position / 3) {
    case 0: DrawBackground(graphics, panelStart, 0, panelLength, normalThickness); break;
    case 1: DrawBackground(graphics, panelStart, h - normalThickness, panelLength, normalThickness); break;
    case 2: DrawBackground(graphics, 0, panelStart, normalThickness, panelLength); break;
    case 3: DrawBackground(graphics, w - normalThickness, panelStart, normalThickness, panelLength); break;
    default: break;
    }

    if (position / 3 < 0 || position / 3 > 3)
        return; // other positions draw no items
    graphics.SetInterpolationMode(static_cast<Gdiplus::InterpolationMode>(options->qualityMode));
    const RECT painted{0, 0, w, h};
    for (ZTDockItem* item : items) {
        const RECT at = tolvane::ItemPaintRect(*this, *item);
        item->Draw(&graphics, &painted, at.left, at.top, at.right - at.left, at.bottom - at.top);
    }
}

const tolvane::FrameSurface* ZTDockWnd::RenderFrame(int width, int height)
{
    return painter.Compose(*this, width, height, fillMouseStrip);
}

bool ZTDockWnd::Paint(const RECT* dockRect)
{
    if (!dockRect || !IsWindow())
        return true;
    const int w = std::abs(dockRect->right - dockRect->left);
    const int h = std::abs(dockRect->bottom - dockRect->top);
    const tolvane::FrameSurface* frame = RenderFrame(w, h);
    if (!frame) {
        DrawLayered(*dockRect, [this](Gdiplus::Graphics& graphics, int width, int height) {
            Render(graphics, width, height);
        });
        shown = false;
        return true;
    }
    ShowFrame(*frame, *dockRect);
    return true;
}

void ZTDockWnd::ShowFrame(const tolvane::FrameSurface& frame, const RECT& dockRect)
{
    const RECT& changed = painter.Changed();
    const bool samePlace = shown && EqualRect(&dockRect, &shownRect);
    if (samePlace && IsRectEmpty(&changed))
        return; // the window shows this very frame already
    UpdateLayeredPart(frame.Dc(), dockRect, samePlace ? &changed : nullptr);
    shownRect = dockRect;
    shown = true;
}

Gdiplus::Bitmap* ZTDockWnd::CaptureWindow(HWND window)
{
    if (!window)
        window = m_hWnd;
    RECT rect;
    if (!::GetWindowRect(window, &rect))
        return nullptr;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    HDC windowDc = ::GetDCEx(window, nullptr, DCX_WINDOW);
    HDC memoryDc = ::CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP surface = CreateSurface(w, h, &bits);
    Gdiplus::Bitmap* result = nullptr;
    if (surface) {
        HGDIOBJ old = ::SelectObject(memoryDc, surface);
        ::BitBlt(memoryDc, 0, 0, w, h, windowDc, 0, 0, SRCCOPY);
        ::SelectObject(memoryDc, old);
        result = Gdiplus::Bitmap::FromHBITMAP(surface, nullptr);
        ::DeleteObject(surface);
    }
    ::DeleteDC(memoryDc);
    ::ReleaseDC(window, windowDc);
    return result;
}

int ZTDockWnd::GetText(CString& text, HWND window)
{
    if (!window)
        window = m_hWnd;
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) {
        text.Empty();
        return 0;
    }
    const int copied = ::GetWindowTextW(window, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer(copied);
    return copied;
}

int ZTDockWnd::GetClassName(CString& name, HWND window)
{
    if (!window)
        window = m_hWnd;
    const int copied = ::GetClassNameW(window, name.GetBuffer(4096), 4096);
    name.ReleaseBuffer(copied);
    return copied;
}

LRESULT ZTDockWnd::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT ps;
    BeginPaint(&ps);
    EndPaint(&ps);
    return 0;
}

LRESULT ZTDockWnd::OnDisplayChange(UINT, WPARAM, LPARAM, BOOL&)
{
    screenKnown = false;
    ApplySettings(-1, false);
    return 0;
}

POINT ZTDockWnd::MessagePoint()
{
    // While a left press is held, the capture brings the dock every move of it, and the poll
    // keeps to where that input put the pointer (GetMessagePos), in step with the moves the
    // drag handles. Otherwise it reads where the pointer is now: under Wine on an X display
    // without a virtual desktop, a pointer that leaves the dock for a spot where no Wine window
    // lies sends no message at all, and the dock would stay hovered and magnified (or never
    // hide) until the pointer came over a Wine window again.
    POINT p{};
    if (messagePosSource)
        p = messagePosSource();
    else if (pressedIndex >= 0 || IsDragging() || !pointerSource)
        p = InputPoint();
    else
        p = pointerSource();
    ScreenToClient(&p);
    return p;
}

POINT ZTDockWnd::InputPoint()
{
    if (messagePosSource)
        return messagePosSource();
    const DWORD packed = GetMessagePos();
    return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

POINT ZTDockWnd::CursorPoint()
{
    POINT p = pointerSource ? pointerSource() : POINT{};
    ScreenToClient(&p);
    return p;
}

HWND ZTDockWnd::WindowAt(POINT screen)
{
    return windowFromPointSource ? windowFromPointSource(screen) : ::WindowFromPoint(screen);
}

HWND ZTDockWnd::Foreground() { return foregroundSource ? foregroundSource() : ::GetForegroundWindow(); }

void ZTDockWnd::FollowRowChange(int index, int delta)
{
    DockWindowIndices::OnRowChanged(index, delta);
    // The dragged item's slot moves with the row too.
    if (dragItem && dragItem->clone && dragItem->inDock) {
        const int dragged = dragItem->GetIndex();
        if (delta < 0 && dragged == index)
            dragItem->inDock = false; // its gap went
        else if (dragged >= 0 && (dragged > index || (delta > 0 && dragged == index)))
            dragItem->SetIndex(dragged + delta);
    }
}
