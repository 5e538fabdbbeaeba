// The fake dock window of Brindle's tests (see FakeDockWindow.h).
#include "FakeDockWindow.h"

#include <cstring>

namespace {
// Windows calls WindowProc, which finds its object through the window's user data and passes
// messages in the private range to Record. Record copies what the pointers refer to, fills the
// caller's output buffers and appends an entry to messages. Bitmaps queued in imageAnswers are
// handed out from the front, one per image request.
constexpr wchar_t kClassName[] = L"BrindleTestFakeDock";
}

FakeDockWindow::FakeDockWindow() {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // For a second object this fails because the class already exists; the result is ignored and
    // the first registration serves.
    RegisterClassExW(&windowClass);
    m_window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
    // Messages sent during creation arrive before this, so WindowProc finds null and uses the
    // default handling.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FakeDockWindow::~FakeDockWindow() {
    DestroyWindow(m_window);
    DiscardImageAnswers();
}

void FakeDockWindow::DiscardImageAnswers() {
    for (Gdiplus::Bitmap* left : imageAnswers)
        delete left;
    imageAnswers.clear();
}

LRESULT CALLBACK FakeDockWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FakeDockWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message >= WM_ZTDOCK_FIRST && message <= WM_ZTDOCK_LAST)
        return self->Record(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FakeDockWindow::Record(UINT message, WPARAM wParam, LPARAM lParam) {
    DockMessage record;
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    LRESULT result = answer;
    switch (message) {
    case WM_ZTDOCK_SETLABEL:
    case WM_ZTDOCK_SETICON:
        record.text = reinterpret_cast<const char*>(lParam);
        break;
    case WM_ZTDOCK_SHELLMENU: {
        const auto* request = reinterpret_cast<const ZTDockShellMenuRequest*>(lParam);
        record.menu = request->menu;
        record.text = request->path;
        break;
    }
    case WM_ZTDOCK_GETRECT:
        *reinterpret_cast<RECT*>(lParam) = kItemRect;
        break;
    case WM_ZTDOCK_SELECTIMAGE: {
        const auto* request = reinterpret_cast<const ZTDockSelectImageRequest*>(lParam);
        // The copy is shallow: its pointers are the sender's own.
        record.select = *request;
        // The buffer needs 14 bytes: 13 characters and the terminator.
        if (request->outPath != nullptr)
            std::strcpy(request->outPath, kChosenImage);
        break;
    }
    case WM_ZTDOCK_LOADIMAGE:
        record.widePath = reinterpret_cast<const wchar_t*>(lParam);
        // Zero means no image; the default answer, 7, would look like a pointer.
        result = 0;
        if (!imageAnswers.empty()) {
            result = reinterpret_cast<LRESULT>(imageAnswers.front());
            // Once popped, the bitmap belongs to the receiver and DiscardImageAnswers no longer
            // deletes it.
            imageAnswers.pop_front();
        }
        break;
    default:
        break;
    }
    messages.push_back(record);
    return result;
}
