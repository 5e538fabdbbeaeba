// The hidden message window Brindle makes for a docklet, in the docklet's own instance,
// and its destruction together with the docklet's other windows on the same thread.
#include <cwchar>

#include "BrindleModule.h"
#include "brindle/Brindle.h"
#include "brindle/BrindleMessages.h"

namespace {

// Gives docklet windows one class name and one procedure, BrindleWndProc, which answers the
// in-send question itself and passes other messages to the procedure BrindleCreate stored in the
// window. BrindleDestroy accepts a window by that class name, sweeps the thread's top-level
// windows of the same module, then destroys the window itself.
constexpr wchar_t kDockletClass[] = L"ZTDockDockletClassVo";
constexpr int kProcedureSlot = 0;  // the docklet's window procedure, in the extra window bytes

LRESULT CALLBACK BrindleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window))
        return 0;
    if (message == WM_VODOCKLET_ISINSEND)
        return InSendMessage();
    // Null until BrindleCreate fills the slot, so creation messages such as WM_CREATE go to
    // DefWindowProcW and don't reach the docklet.
    auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, kProcedureSlot));
    if (procedure != nullptr)
        return procedure(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Lives on BrindleDestroy's stack, which is enough because EnumWindows returns only after its last
// callback.
struct SiblingSearch {
    HWND window;
    DWORD thread;
    const std::wstring* modulePath;
};

BOOL CALLBACK BrindleDestroySiblingsProc(HWND candidate, LPARAM lParam) {
    const auto* search = reinterpret_cast<const SiblingSearch*>(lParam);
    if (candidate == search->window || GetWindowThreadProcessId(candidate, nullptr) != search->thread)
        return TRUE;
    wchar_t modulePath[brindle::kMaxPath + 1] = {};
    const UINT length = GetWindowModuleFileNameW(candidate, modulePath, brindle::kMaxPath);
    // The length test matters when the docklet's path could not be read: an empty path would
    // otherwise equal an unreadable candidate's.
    if (length != 0 && *search->modulePath == std::wstring(modulePath, length))
        DestroyWindow(candidate);
    return TRUE;
}

}  // namespace

HWND __cdecl BrindleCreate(HINSTANCE docklet, HWND /*ignored*/, WNDPROC proc) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = BrindleWndProc;
    // Room for the one pointer at kProcedureSlot; without it the later SetWindowLongPtrW would
    // fail.
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = docklet;
    windowClass.lpszClassName = kDockletClass;
    RegisterClassExW(&windowClass);  // already registered by an earlier window: fine

    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOPARENTNOTIFY, kDockletClass, L"FennickWnd",
                                  WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 1, 1, HWND_MESSAGE, nullptr, docklet,
                                  nullptr);
    if (window == nullptr)
        return nullptr;
    SetWindowLongPtrW(window, kProcedureSlot, reinterpret_cast<LONG_PTR>(proc));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                     SWP_FRAMECHANGED);
    ShowWindow(window, SW_HIDE);
    return window;
}

int __cdecl BrindleDestroy(HINSTANCE docklet, HWND window) {
    return brindle::NoThrow(0, [&] {
        wchar_t className[brindle::kMaxPath + 1] = {};
        if (GetClassNameW(window, className, brindle::kMaxPath) == 0)
            return 0;
        if (std::wcscmp(className, kDockletClass) != 0)
            return 1;  // not one of ours: leave it alone

        const std::wstring modulePath = brindle::ModulePath(docklet);
        SiblingSearch search{window, GetWindowThreadProcessId(window, nullptr), &modulePath};
        // EnumWindows doesn't list message-only windows, so the docklet's own window is destroyed
        // separately below.
        EnumWindows(BrindleDestroySiblingsProc, reinterpret_cast<LPARAM>(&search));
        // Destroying a sibling can take this window with it, hence the second look; the answer is
        // then 0.
        return IsWindow(window) ? static_cast<int>(DestroyWindow(window)) : 0;
    });
}
