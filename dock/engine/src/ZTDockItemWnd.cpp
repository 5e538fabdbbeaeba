// The minimized-window item (see ZTDockItemWnd.h).
#include "engine/ZTDockItemWnd.h"

#include <cstdlib>
#include <memory>

#include "brindle/BrindleMessages.h"
#include "brindle/DockRequest.h"
#include "dock-resources/ResourceIds.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockMenu.h"
#include "foundation/BitmapScale.h"
#include "foundation/ZTDockOptions.h"

namespace {
// The side of the picture without a dock.
constexpr int kDefaultSide = 128;
} // namespace

ZTDockItemWnd::ZTDockItemWnd(tolvane::ZTDock* dock) : ZTDockItem(dock)
{
    type = 2;
    poofs = false;
    // The window comes back when the dock ends: the item list never holds it, and the list
    // writer skips it altogether rather than leaving an empty line in its place.
    savable = false;
}

ZTDockItemWnd::ZTDockItemWnd(const ZTDockItemWnd& other)
    : ZTDockItem(other),
      taskbarList(other.taskbarList),
      savedRect(other.savedRect),
      dockWindow(other.dockWindow),
      minimizedWindow(other.minimizedWindow),
      wasMaximized(other.wasMaximized)
{
    CopyBitmap(&snapshot, other.snapshot);
}

ZTDockItemWnd::~ZTDockItemWnd()
{
    delete snapshot;
}

ZTDockItem* ZTDockItemWnd::Clone()
{
    return new ZTDockItemWnd(*this);
}

bool ZTDockItemWnd::Draw(Gdiplus::Graphics* graphics, const RECT* painted, int x, int y, int width, int height)
{
    return ZTDockItem::Draw(graphics, painted, x, y, width, height);
}

void ZTDockItemWnd::SaveToStream(std::wostream&)
{
    // A window minimized into the dock is not kept in the item list.
}

void ZTDockItemWnd::SetSnapshot(Gdiplus::Bitmap* bitmap)
{
    if (bitmap == snapshot)
        return;
    delete snapshot;
    snapshot = bitmap;
}

void ZTDockItemWnd::SetMinimizedWindow(HWND hwnd)
{
    minimizedWindow = hwnd;
    savedRect = RECT{};
    if (hwnd)
        GetWindowRect(hwnd, &savedRect);
}

Gdiplus::Bitmap* ZTDockItemWnd::MakeImage(Gdiplus::Bitmap* capture)
{
    if (!capture)
        return nullptr;
    int side = dock ? dock->MagnifiedSize() : 0;
    if (side <= 0)
        side = kDefaultSide;
    auto picture = std::make_unique<Gdiplus::Bitmap>(side, side, PixelFormat32bppARGB);
    if (picture->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    const int w = static_cast<int>(capture->GetWidth());
    const int h = static_cast<int>(capture->GetHeight());
    int larger = w > h ? w : h;
    if (larger <= 0)
        larger = 1;
    const int room = side - 4;
    const int drawnWidth = w * room / larger;
    const int drawnHeight = room * h / larger;
    if (drawnWidth > 0 && drawnHeight > 0) {
        Gdiplus::Graphics graphics(picture.get());
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        // A window is shrunk many times over: averaged, its title bar and frame stay visible.
        const std::unique_ptr<Gdiplus::Bitmap> shrunk =
            drawnWidth < w && drawnHeight < h ? ShrinkByAverage(*capture, drawnWidth, drawnHeight) : nullptr;
        Gdiplus::Bitmap* drawn = shrunk ? shrunk.get() : capture;
        graphics.DrawImage(drawn, side / 2 - drawnWidth / 2, side / 2 - drawnHeight / 2, drawnWidth, drawnHeight);
    }
    return picture.release();
}

void ZTDockItemWnd::AddAppIcon(Gdiplus::Bitmap* icon)
{
    std::unique_ptr<Gdiplus::Bitmap> owned(icon);
    if (!owned || !image)
        return;
    const int width = static_cast<int>(image->GetWidth());
    const int corner = width * 3 / 8;
    Gdiplus::Graphics graphics(image);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(owned.get(), width - corner, width - corner, corner, corner);
}

bool ZTDockItemWnd::HideWindow()
{
    if (dock)
        dock->ActivateWindow(dockWindow);
    ShowOwnedPopups(minimizedWindow, FALSE);
    const LONG_PTR style = GetWindowLongPtrW(minimizedWindow, GWL_STYLE);
    wasMaximized = (style & WS_MAXIMIZE) != 0;
    SetWindowLongPtrW(minimizedWindow, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_MAXIMIZE)) | WS_MINIMIZE);
    const BOOL moved = SetWindowPos(minimizedWindow, nullptr, -32000, -32000, GetSystemMetrics(SM_CXMINIMIZED),
                                    GetSystemMetrics(SM_CYMINIMIZED),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW |
                                        SWP_NOCOPYBITS | SWP_NOOWNERZORDER | SWP_DEFERERASE);
    if (taskbarList && minimizedWindow)
        taskbarList->DeleteTab(minimizedWindow);
    if (dock)
        dock->SetWindowToActivate(nullptr);
    return moved != FALSE;
}

bool ZTDockItemWnd::Restore()
{
    // Sent with a time limit: a hung program must not freeze the dock or keep it from ending.
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(minimizedWindow, WM_SYSCOMMAND, wasMaximized ? SC_MAXIMIZE : SC_RESTORE, 0,
                        SMTO_ABORTIFHUNG, kRestoreTimeoutMs, &answer);
    bool shown = true;
    RECT now{};
    if (GetWindowRect(minimizedWindow, &now) && EqualRect(&now, &savedRect)) {
        shown = SetWindowPos(minimizedWindow, nullptr, savedRect.left, savedRect.top,
                             std::abs(savedRect.right - savedRect.left), std::abs(savedRect.bottom - savedRect.top),
                             SWP_SHOWWINDOW | SWP_FRAMECHANGED) != FALSE;
        if (wasMaximized)
            ShowWindow(minimizedWindow, SW_SHOWMAXIMIZED);
        ShowWindow(minimizedWindow, SW_SHOW);
    }
    if (shown) {
        ShowOwnedPopups(minimizedWindow, TRUE);
        if (taskbarList && minimizedWindow)
            taskbarList->AddTab(minimizedWindow);
    }
    if (dock) {
        dock->SetWindowToActivate(window);
        dock->ActivateWindow(window);
    }
    return true;
}

bool ZTDockItemWnd::GetMessagePoint(POINT* point)
{
    const DWORD position = GetMessagePos();
    if (point) {
        // Signed both ways: a monitor above or left of the primary one has negative coordinates.
        point->x = static_cast<SHORT>(LOWORD(position));
        point->y = static_cast<SHORT>(HIWORD(position));
    }
    return true;
}

bool ZTDockItemWnd::OnMouseEvent(int event, int x, int y, int* handled)
{
    if (event != 0)
        return ZTDockItem::OnMouseEvent(event, x, y, handled);
    if (handled)
        *handled = 0;
    visible = false;
    // Announced: the dock takes removal requests only from its own process.
    const LRESULT removed = brindle::SendDockRequest(dockWindow, WM_ZTDOCK_REMOVEITEM, 1, index);
    if (removed == 0)
        visible = true;
    return removed != 0;
}

bool ZTDockItemWnd::OnRemove()
{
    if (dock && dock->IsDragging())
        return false;
    return Restore();
}

bool ZTDockItemWnd::Unload()
{
    // While the dock runs the window stays in it; at shut-down it comes back.
    if (dock && dock->active)
        return true;
    return OnRemove();
}

bool ZTDockItemWnd::BuildContextMenu(HMENU menu)
{
    HMENU system = GetSystemMenu(minimizedWindow, FALSE);
    if (!IsMenu(system))
        system = GetSystemMenu(window, FALSE);
    EnableMenuItem(system, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(system, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
    CopyMenu(menu, system);
    ZTDockMenu* menus = dock ? dock->GetDockMenu() : nullptr;
    CopyMenu(menu, menus ? menus->GetMinimizedItemMenu() : nullptr);
    return true;
}

LRESULT ZTDockItemWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM)
{
    // A system-menu command chosen in the item's menu acts on the window itself.
    if (message == WM_COMMAND && LOWORD(wParam) != ID_DOCK_EXIT)
        PostMessageW(window, WM_SYSCOMMAND, LOWORD(wParam), static_cast<LPARAM>(GetMessagePos()));
    return 0;
}

bool ZTDockItemWnd::OwnsWindow(HWND hwnd)
{
    return hwnd == minimizedWindow || hwnd == window;
}

void ZTDockItemWnd::AddOperation(tolvane::ZTItemOperation* operation, int kind, bool lock)
{
    ZTDockItem::AddOperation(operation, kind, lock);
    idle = true; // stays pressable while it bounces
}

Gdiplus::Image* ZTDockItemWnd::EffectParty::EffectSnapshot()
{
    return item->snapshot;
}

void ZTDockItemWnd::EffectParty::EffectTarget(int target[4])
{
    tolvane::RowRect place{};
    item->GetScreenRect(place);
    target[0] = place.left;
    target[1] = place.top;
    target[2] = place.width;
    target[3] = place.height;
}
