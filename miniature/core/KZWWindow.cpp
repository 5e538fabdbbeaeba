// KZWWindow: class registration and creation, the shared window procedure, the focus-left
// test and the message loop with its idle step.
#include "KZWWindow.h"

#include "GdiOwners.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace
{
// Ties window handles to KZWWindow objects through this list. Create registers a class, makes the
// window and lists it; from then on the window procedure finds the object by its handle and
// Dispatch calls the virtual handlers. Close destroys the window while it is still listed, so that
// its WM_DESTROY posts the WM_QUIT that ends RunMessageLoop. A handle not in the list gets default
// handling.
std::list<KZWWindow*> g_windows;
// One flag for the whole process: it decides whether message loops poll and run idle steps or
// block until a message comes.
bool g_animating = false;

HINSTANCE ProgramInstance()
{
    return GetModuleHandleW(nullptr);
}

bool IsListed(const KZWWindow* window)
{
    return std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end();
}

// Calls `action` on every window listed now that is still listed when its turn comes.
template <class Action>
void ForEachListed(Action action)
{
    // An action may close or create windows and so change the list, hence the copy. IsListed
    // compares pointers without following them, so an entry whose object is gone is simply
    // skipped.
    const std::vector<KZWWindow*> snapshot(g_windows.begin(), g_windows.end());
    for (KZWWindow* window : snapshot)
        if (IsListed(window))
            action(window);
}
} // namespace

std::wstring KZWWindow::FreeClassName()
{
    // The lowest number no live framework window uses: windows alive together get
    // consecutive numbers, and a name whose windows are gone is taken again instead of a
    // new one each time (the class of every closed window is unregistered).
    for (int number = 0;; ++number)
    {
        wchar_t name[32];
        std::swprintf(name, 32, L"KZWWindow%i", number);
        // With the numbers 0, 1 and 3 in use, the new window gets 2.
        const bool used = std::any_of(g_windows.begin(), g_windows.end(),
                                      [&](const KZWWindow* w) { return w->className_ == name; });
        if (!used)
            return name;
    }
}

KZWWindow::KZWWindow(KZWWindow* owner, std::wstring title, int width, int height)
    : owner(owner), title(std::move(title)), width(width), height(height)
{
}

KZWWindow::~KZWWindow()
{
    // Leave the list first: messages sent during destruction then get DefWindowProcW
    // instead of reaching a half-destroyed object.
    Unlist();
    if (window)
    {
        // The window is unlisted by now, so its WM_DESTROY does not reach Dispatch and posts no
        // WM_QUIT, unlike in Close.
        DestroyWindow(window);
        window = nullptr;
    }
    UnregisterOwnClass();
}

void KZWWindow::Create()
{
    className_ = FreeClassName();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK; the other two repaint the whole
    // window when its size changes.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ProgramInstance();
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    // With this brush the system does not erase the background, so OnPaint has to cover the whole
    // client area.
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = className_.c_str();
    windowClass.hIconSm = LoadIconW(nullptr, MAKEINTRESOURCEW(32517)); // IDI_WINLOGO
    // A class the system kept (its unregistration failed) serves again: it is the same one.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    {
        created = false;
        className_.clear();
        return;
    }
    window = CreateWindowExW(exStyle, className_.c_str(), title.c_str(), style, x, y, width, height,
                             owner ? owner->window : nullptr, nullptr, ProgramInstance(), nullptr);
    created = window != nullptr;
    if (!created)
    {
        // A null handle in the list would match thread messages and count as "inside".
        UnregisterOwnClass();
        return;
    }
    // Messages sent while CreateWindowExW runs arrive before this line and get default handling.
    // OnCreated is therefore the place for set-up: the handle is valid and the window is listed,
    // but this method has not shown it yet.
    g_windows.push_back(this);
    OnCreated();
    ShowWindow(window, SW_SHOWNORMAL);
}

// The order counts. The window is destroyed while listed, so Dispatch sees WM_DESTROY; the handle
// must be null before the class is unregistered, and RunMessageLoop recognises its end by that
// null handle. A second call finds nothing left to do.
void KZWWindow::Close()
{
    if (window)
        DestroyWindow(window);
    Unlist();
    window = nullptr;
    closed = true;
    UnregisterOwnClass();
}

// Queues the request, so the close runs later from the message loop through OnClose, which a
// derived class may override.
void KZWWindow::PostClose()
{
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
}

HWND KZWWindow::GetControl(int id) const
{
    return GetDlgItem(window, id);
}

void KZWWindow::FocusControl(int id)
{
    if (HWND control = GetControl(id))
        SetFocus(control);
}

int KZWWindow::CreateControl(const wchar_t* className, const wchar_t* text, DWORD controlStyle,
                             DWORD controlExStyle, int cx, int cy, int w, int h)
{
    const int id = nextControlId;
    // Position and size are given in half pixels: 10, 20, 100, 12 becomes 20, 40, 200, 24.
    HWND control = CreateWindowExW(controlExStyle, className, text, controlStyle | WS_CHILD, 2 * cx,
                                   2 * cy, 2 * w, 2 * h, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ProgramInstance(), nullptr);
    if (!control)
        return -1;
    ShowWindow(control, SW_SHOW);
    UpdateWindow(control);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    // The id is used up only on success; after a failure the next control gets the same one.
    ++nextControlId;
    return id;
}

int KZWWindow::CreateLabel(const wchar_t* text, int lx, int ly, int w, int h, int alignment)
{
    const DWORD align = alignment == 1 ? SS_RIGHT : (alignment == 2 ? SS_CENTER : SS_LEFT);
    return CreateControl(L"STATIC", text, align, 0, lx, ly, w, h);
}

int KZWWindow::CreateEdit(int ex, int ey, int w, int h)
{
    return CreateControl(L"EDIT", L"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, ex, ey, w, h);
}

void KZWWindow::OnPaint(HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    SelectedObject pen(dc, GetStockObject(NULL_PEN));
    SelectedObject brush(dc, GetSysColorBrush(COLOR_BTNFACE));
    // With the null pen a rectangle comes out one pixel smaller at the right and bottom, so a
    // client width of 200 needs 201.
    Rectangle(dc, client.left, client.top, client.right + 1, client.bottom + 1);
}

// Adds the corner of the whole window, frame and caption included, so the input must be relative
// to that corner and not to the client area.
void KZWWindow::WindowToScreen(int& px, int& py)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    px += rect.left;
    py += rect.top;
}

// Runs until this window is closed or quitLoop is set. Closing takes two passes: one dispatches
// the message whose handler calls Close, which posts WM_QUIT, and a later one fetches that message
// and finds the member handle null. A WM_QUIT from another window's destruction finds this handle
// still set, and the loop goes on.
void KZWWindow::RunMessageLoop()
{
    quitLoop = false;
    while (!quitLoop)
    {
        MSG message{};
        bool polledEmpty = false;
        if (g_animating)
        {
            message.message = 0;
            polledEmpty = !PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
            // Clears the message, so that the dispatch part below is skipped.
            if (polledEmpty)
                message = MSG{};
        }
        else
        {
            // The result is not used: it is 0 for any WM_QUIT, also one that another window
            // caused.
            GetMessageW(&message, nullptr, 0, 0);
        }
        // The WM_QUIT posted when this window was destroyed carries a null handle, which is
        // this window's handle only once it is closed.
        if (message.message == WM_QUIT && message.hwnd == window)
            quitLoop = true;
        if (message.message != 0)
        {
            KZWWindow* target = message.hwnd ? FromHandle(message.hwnd) : nullptr;
            // Child controls are not listed themselves, so a key pressed in an edit field is
            // offered to its parent before the field gets it. Sent messages bypass this loop and
            // do not reach OnChildMessage here.
            if (!target && message.hwnd)
                target = FromHandle(GetParent(message.hwnd));
            if (target)
                target->OnChildMessage(message.message, message.wParam, message.lParam);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Both conditions are needed: a handler may have switched animation off or on during this
        // pass, and idle steps must wait until the queue is empty.
        if (g_animating && polledEmpty)
            ForEachListed([](KZWWindow* w) { w->OnIdle(); });
    }
}

void KZWWindow::SetAnimating(bool animating)
{
    // A loop already blocked in GetMessageW notices the change only after its next message.
    g_animating = animating;
}

bool KZWWindow::IsAnimating()
{
    return g_animating;
}

const std::list<KZWWindow*>& KZWWindow::Windows()
{
    return g_windows;
}

KZWWindow* KZWWindow::FromHandle(HWND handle)
{
    if (!handle)
        return nullptr;
    for (KZWWindow* w : g_windows)
        if (w->window == handle)
            return w;
    return nullptr;
}

void KZWWindow::Unlist()
{
    g_windows.remove(this);
}

void KZWWindow::UnregisterOwnClass()
{
    // Every activation registers new classes; without this the atoms would run out.
    if (!className_.empty() && !window)
    {
        UnregisterClassW(className_.c_str(), ProgramInstance());
        className_.clear();
    }
}

void KZWWindow::FocusLeft(HWND receiving)
{
    // A control counts as inside through its root window, so moving the focus from a framework
    // window to a button in another one notifies nobody. A null receiver counts as outside.
    const bool inside = receiving && (FromHandle(receiving) || FromHandle(GetAncestor(receiving, GA_ROOT)));
    if (!inside)
        ForEachListed([](KZWWindow* w) { w->OnApplicationDeactivated(); });
}

LRESULT CALLBACK KZWWindow::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    KZWWindow* self = FromHandle(handle);
    if (!self)
        return DefWindowProcW(handle, message, wParam, lParam);
    // An exception must not leave a window procedure and pass through the system's code that
    // called it; the message gets default handling instead.
    try
    {
        return self->Dispatch(message, wParam, lParam);
    }
    catch (...)
    {
        return DefWindowProcW(handle, message, wParam, lParam);
    }
}

LRESULT KZWWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may call Close, which clears the member, while the default handling at the end
    // still needs the handle.
    const HWND handle = window;
    const int mouseX = static_cast<int>(static_cast<uint16_t>(LOWORD(lParam)));
    const int mouseY = static_cast<int>(static_cast<uint16_t>(HIWORD(lParam)));
    // Cases that return 0 replace the default handling; those that break get it after their
    // handler has run.
    switch (message)
    {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(handle, &paint);
        OnPaint(dc);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_KILLFOCUS:
        // The window's own handler runs before the others can learn that the focus has left them
        // all.
        OnKillFocus();
        FocusLeft(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<int>(wParam));
        break;
    case WM_COMMAND:
        // Both handlers get the same control id, this one first; the notification code in the high
        // word is not passed on.
        OnCommand(LOWORD(wParam));
        OnCommandNotify(LOWORD(wParam));
        break;
    case WM_TIMER:
        OnTimer();
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(mouseX, mouseY);
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(mouseX, mouseY);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(mouseX, mouseY);
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(mouseX, mouseY);
        break;
    case WM_MOUSEWHEEL:
        // The cast to short keeps the sign: a high word of 0xFF88 becomes -120.
        OnMouseWheel(static_cast<short>(HIWORD(wParam)));
        break;
    default:
        break;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}
