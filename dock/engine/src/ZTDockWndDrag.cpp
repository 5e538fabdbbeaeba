// The drag picture's window and the poof thread.
#include "engine/ZTDockWndDrag.h"

#include <windowsx.h>

#include <cstdlib>

#include "brindle/BrindleMessages.h"
#include "engine/ZTDock.h"
#include "engine/WorkerWait.h"
#include "foundation/ThreadProc.h"
#include "foundation/ZTDockTheme.h"

namespace {

// What one poof owns: its own copies, so that a new drag may replace the drag picture and
// the theme may change while it plays.
struct PoofJob {
    ZTDockWndDrag* owner;
    HWND window;
    BLENDFUNCTION blend;
    RECT rect;
    Gdiplus::Bitmap* picture;
    Gdiplus::Bitmap* poofImage;
    DWORD frameDelayMs;
};

} // namespace

ZTDockWndDrag::ZTDockWndDrag(tolvane::ZTDock* dock) : ZTDockDragItem(dock) {}

ZTDockWndDrag::~ZTDockWndDrag()
{
    WaitForWorkers(kWorkerWaitMs);
    if (IsWindow())
        DestroyWindow();
}

bool ZTDockWndDrag::Init()
{
    RECT empty{};
    CLayeredWindow::Create(dock->GetWindowHandle(), empty, nullptr, WS_POPUP | WS_DISABLED,
                           WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    return IsWindow() != FALSE;
}

bool ZTDockWndDrag::Show(bool on)
{
    if (!IsWindow())
        return false;
    return ShowWindow(on ? SW_SHOW : SW_HIDE) != FALSE;
}

void ZTDockWndDrag::GetRect(RECT* out)
{
    if (out && !GetWindowRect(out))
        *out = RECT{};
}

void ZTDockWndDrag::Render(HWND window, const BLENDFUNCTION& blend, Gdiplus::Bitmap* picture, const RECT& rect)
{
    const int w = std::abs(rect.right - rect.left);
    const int h = std::abs(rect.bottom - rect.top);
    if (w == 0 || h == 0)
        return;
    Gdiplus::Bitmap frame(w, h, PixelFormat32bppARGB);
    if (picture) {
        Gdiplus::Graphics graphics(&frame);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.DrawImage(picture, Gdiplus::Rect(0, 0, w, h), 0, 0, static_cast<INT>(picture->GetWidth()),
                           static_cast<INT>(picture->GetHeight()), Gdiplus::UnitPixel);
    }
    HBITMAP bitmap = nullptr;
    if (frame.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &bitmap) != Gdiplus::Ok || !bitmap)
        return;
    HDC memoryDc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(memoryDc, bitmap);
    POINT position{rect.left, rect.top};
    SIZE size{w, h};
    POINT source{0, 0};
    BLENDFUNCTION copy = blend;
    ::UpdateLayeredWindow(window, nullptr, &position, &size, memoryDc, &source, 0, &copy, ULW_ALPHA);
    ::ValidateRect(window, nullptr);
    ::SelectObject(memoryDc, old);
    ::DeleteDC(memoryDc);
    ::DeleteObject(bitmap);
}

bool ZTDockWndDrag::Update(const RECT& rect)
{
    Render(m_hWnd, blend, dragPicture, rect);
    return true;
}

bool ZTDockWndDrag::MoveTo(int x, int y)
{
    const LPARAM packed = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    return SendMessage(WM_MOUSEMOVE, 0, packed) != 0;
}

LRESULT ZTDockWndDrag::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    RECT now;
    if (active && IsWindow() && GetWindowRect(&now)) {
        const int w = now.right - now.left;
        const int h = now.bottom - now.top;
        if (w != 0 && h != 0)
            Update(RECT{x - grabX, y - grabY, x - grabX + w, y - grabY + h});
    }
    return 0;
}

bool ZTDockWndDrag::Vanish()
{
    if (addDockletDialog && ::IsWindow(addDockletDialog))
        ::SendMessageW(addDockletDialog, WM_ZTDOCK_RESCANDOCKLETS, 0, reinterpret_cast<LPARAM>(clone));
    if (!CanPoof())
        return false;
    Gdiplus::Bitmap* poof = dock->theme->poofBitmap.get();
    auto* job = new PoofJob{this, m_hWnd, blend, {}, nullptr, nullptr, poofFrameDelayMs};
    GetRect(&job->rect);
    if (dragPicture)
        job->picture = dragPicture->Clone(0, 0, static_cast<INT>(dragPicture->GetWidth()),
                                          static_cast<INT>(dragPicture->GetHeight()), PixelFormat32bppARGB);
    job->poofImage = poof->Clone(0, 0, static_cast<INT>(poof->GetWidth()), static_cast<INT>(poof->GetHeight()),
                                 PixelFormat32bppARGB);
    ++workers;
    if (!CThreadProc::StartSelfDeleting(PoofThread, job, THREAD_PRIORITY_NORMAL)) {
        --workers;
        delete job->picture;
        delete job->poofImage;
        delete job;
        Show(false);
        return false;
    }
    return true;
}

unsigned ZTDockWndDrag::PoofThread(void* data)
{
    auto* job = static_cast<PoofJob*>(data);
    try {
        tolvane::ZTDockDragItem::PlayPoof(job->poofImage, job->picture, job->frameDelayMs,
                                          [job] { Render(job->window, job->blend, job->picture, job->rect); });
    } catch (...) {
    }
    ::ShowWindow(job->window, SW_HIDE);
    ZTDockWndDrag* owner = job->owner;
    delete job->picture;
    delete job->poofImage;
    delete job;
    // The last touch of the window object by this thread.
    --owner->workers;
    return 0;
}

bool ZTDockWndDrag::WaitForWorkers(DWORD timeoutMs)
{
    return tolvane::WaitForWorkersPumping(workers, timeoutMs);
}
