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

// The poof's own window: a plain layered popup, closed by the poof thread when it ends, so
// that a drag started meanwhile keeps the drag window to itself.
constexpr wchar_t kPoofClass[] = L"ZTDockPoofClass";

// Null means no poof window, and Vanish then only hides the drag picture. The window starts hidden
// because WS_VISIBLE is absent, so it can get its first picture before it is shown.
HWND CreatePoofWindow(HWND owner, const RECT& rect)
{
    // The class is registered on the first call and the answer kept for the life of the process:
    // after a failed registration, later calls return null without trying again.
    static const ATOM registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kPoofClass;
        return RegisterClassExW(&windowClass);
    }();
    if (!registered)
        return nullptr;
    return CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kPoofClass, nullptr, WS_POPUP | WS_DISABLED, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// What one poof owns: its own copies and its own window, so that a new drag may replace the
// drag picture and show the drag window, and the theme may change, while it plays.
struct PoofJob {
    // Used only to lower the worker count at the end; the drawing needs nothing but the fields
    // below.
    ZTDockWndDrag* owner;
    HWND window;
    BLENDFUNCTION blend;
    RECT rect;
    // May be null when there was no drag picture; Render then shows a fully transparent frame.
    Gdiplus::Bitmap* picture;
    Gdiplus::Bitmap* poofImage;
    DWORD frameDelayMs;
};

} // namespace

ZTDockWndDrag::ZTDockWndDrag(tolvane::ZTDock* dock) : ZTDockDragItem(dock) {}

ZTDockWndDrag::~ZTDockWndDrag()
{
    // Must come first: a running poof thread still has to lower the worker count stored in this
    // object.
    WaitForWorkers(kWorkerWaitMs);
    if (IsWindow())
        DestroyWindow();
}

bool ZTDockWndDrag::Init()
{
    // The window starts empty and hidden; its size and place come with the first Update, through
    // Render.
    RECT empty{};
    CLayeredWindow::Create(dock->GetWindowHandle(), empty, nullptr, WS_POPUP | WS_DISABLED,
                           WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    return IsWindow() != FALSE;
}

bool ZTDockWndDrag::Show(bool on)
{
    // The result is ShowWindow's: whether the window was visible before, not whether the call
    // worked. A first Show(true) on the hidden window therefore returns false.
    if (!IsWindow())
        return false;
    // Shown without activation: the keyboard stays with the user's window.
    return ShowWindow(on ? SW_SHOWNA : SW_HIDE) != FALSE;
}

void ZTDockWndDrag::GetRect(RECT* out)
{
    if (out && !GetWindowRect(out))
        *out = RECT{};
}

// Scales the picture to the rectangle and hands pixels, place and size to the layered window in
// one call. It uses no member, so the dock's thread and a poof thread can both call it, each for
// its own window.
void ZTDockWndDrag::Render(HWND window, const BLENDFUNCTION& blend, Gdiplus::Bitmap* picture, const RECT& rect)
{
    const int w = std::abs(rect.right - rect.left);
    const int h = std::abs(rect.bottom - rect.top);
    // An empty rectangle, such as GetRect gives on failure, leaves the window as it was.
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
    // UpdateLayeredWindow takes a non-const pointer, so it gets a copy of the caller's blend.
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
    // Each coordinate travels as 16 bits and is sign-extended by the handler: x = -5 is packed as
    // 0xFFFB and read back as -5, which a monitor left of the primary one needs.
    const LPARAM packed = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    return SendMessage(WM_MOUSEMOVE, 0, packed) != 0;
}

// Keeps the grabbed point under the pointer and the window's present size: pointer (500, 300),
// grab (20, 10) and a 64 by 64 window give the rectangle 480, 290, 544, 354. A window still
// without a size is not moved.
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

// Returns true only when a poof thread has started. The dialog gets its message first, so it is
// told even when no poof follows.
bool ZTDockWndDrag::Vanish()
{
    if (addDockletDialog && ::IsWindow(addDockletDialog))
        ::SendMessageW(addDockletDialog, WM_ZTDOCK_RESCANDOCKLETS, 0, reinterpret_cast<LPARAM>(clone));
    if (!CanPoof())
        return false;
    Gdiplus::Bitmap* poof = dock->theme->poofBitmap.get();
    RECT rect{};
    GetRect(&rect);
    HWND poofWindow = CreatePoofWindow(dock->GetWindowHandle(), rect);
    if (!poofWindow) {
        Show(false);
        return false;
    }
    // The picture moves over into the poof's window, where the poof plays.
    Render(poofWindow, blend, dragPicture, rect);
    ::SetWindowPos(poofWindow, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Hidden only after the poof's window shows the same picture, so that there is no gap between
    // the two.
    Show(false);
    auto* job = new PoofJob{this, poofWindow, blend, rect, nullptr, nullptr, poofFrameDelayMs};
    if (dragPicture)
        job->picture = dragPicture->Clone(0, 0, static_cast<INT>(dragPicture->GetWidth()),
                                          static_cast<INT>(dragPicture->GetHeight()), PixelFormat32bppARGB);
    job->poofImage = poof->Clone(0, 0, static_cast<INT>(poof->GetWidth()), static_cast<INT>(poof->GetHeight()),
                                 PixelFormat32bppARGB);
    // Counted before the start: a short-lived thread could otherwise lower the count before it was
    // raised, and a waiter could see zero while the thread still runs.
    ++workers;
    // From a successful start on, the job, its images and the closing of the window belong to the
    // thread; the job must not be touched here again.
    if (!CThreadProc::StartSelfDeleting(PoofThread, job, THREAD_PRIORITY_NORMAL)) {
        --workers;
        delete job->picture;
        delete job->poofImage;
        delete job;
        ::DestroyWindow(poofWindow);
        return false;
    }
    return true;
}

unsigned ZTDockWndDrag::PoofThread(void* data)
{
    auto* job = static_cast<PoofJob*>(data);
    // An exception ends only the animation; the clean-up and the count below still have to run.
    try {
        tolvane::ZTDockDragItem::PlayPoof(job->poofImage, job->picture, job->frameDelayMs,
                                          [job] { Render(job->window, job->blend, job->picture, job->rect); });
    } catch (...) {
    }
    // Closed by the thread that made it, the dock window's (DefWindowProc destroys it).
    ::PostMessageW(job->window, WM_CLOSE, 0, 0);
    // Saved before the job is deleted, because the count is lowered last.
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
