// The theme functions, looked up in uxtheme.dll the first time one is needed.
#include "kit/Theme.h"

#include <atomic>
#include <mutex>

namespace kit {

namespace {

// Calls the theme functions through pointers filled once at run time, so a missing library or
// function leads to a fallback answer, not a failed start. A pointer stays null when its name was
// not found, and the ThemeApi members test the pointer they need before calling through it. A
// process-wide flag forces the classic look: Active then answers false and Open gives null, while
// closing and drawing go on for themes that are already open.
struct Functions
{
    BOOL(WINAPI* isThemeActive)() = nullptr;
    BOOL(WINAPI* isAppThemed)() = nullptr;
    HTHEME(WINAPI* open)(HWND, LPCWSTR) = nullptr;
    HRESULT(WINAPI* close)(HTHEME) = nullptr;
    HRESULT(WINAPI* drawBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*) = nullptr;
    HRESULT(WINAPI* contentRect)(HTHEME, HDC, int, int, const RECT*, RECT*) = nullptr;
};

std::atomic<bool> g_classic{false};

template <class F>
void Bind(HMODULE library, const char* name, F& function) noexcept
{
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Concurrent first callers wait in call_once until the table is complete. With no library the step
// still counts as done, so loading is not tried again and the pointers stay null.
const Functions& Api() noexcept
{
    static Functions functions;
    static std::once_flag once;
    try {
        std::call_once(once, [] {
            // Stays loaded for the life of the process, as the themed windows need it.
            HMODULE library = LoadLibraryW(L"uxtheme.dll");
            if (!library) {
                return;
            }
            Bind(library, "IsThemeActive", functions.isThemeActive);
            Bind(library, "IsAppThemed", functions.isAppThemed);
            Bind(library, "OpenThemeData", functions.open);
            Bind(library, "CloseThemeData", functions.close);
            Bind(library, "DrawThemeBackground", functions.drawBackground);
            Bind(library, "GetThemeBackgroundContentRect", functions.contentRect);
        });
    } catch (...) {
    }
    return functions;
}

} // namespace

bool ThemeApi::Active() noexcept
{
    if (g_classic.load()) {
        return false;
    }
    const Functions& api = Api();
    // Without OpenThemeData no theme could be opened, so its absence counts as inactive too.
    if (!api.isThemeActive || !api.open || !api.isThemeActive()) {
        return false;
    }
    // A missing IsAppThemed counts as yes; IsThemeActive alone then decides.
    return !api.isAppThemed || api.isAppThemed();
}

HTHEME ThemeApi::Open(HWND window, LPCWSTR classes) noexcept
{
    const Functions& api = Api();
    return (!g_classic.load() && api.open) ? api.open(window, classes) : nullptr;
}

void ThemeApi::Close(HTHEME theme) noexcept
{
    // The classic flag is not consulted here, so a theme opened before the switch can still be
    // closed.
    const Functions& api = Api();
    if (theme && api.close) {
        api.close(theme);
    }
}

HRESULT ThemeApi::DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                 const RECT* clip) noexcept
{
    const Functions& api = Api();
    return api.drawBackground ? api.drawBackground(theme, dc, part, state, rect, clip) : E_NOTIMPL;
}

HRESULT ThemeApi::BackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                        RECT* content) noexcept
{
    const Functions& api = Api();
    return api.contentRect ? api.contentRect(theme, dc, part, state, bounds, content) : E_NOTIMPL;
}

void ThemeApi::ForceClassic(bool classic) noexcept
{
    g_classic.store(classic);
}

bool ThemeApi::ClassicForced() noexcept
{
    return g_classic.load();
}

} // namespace kit
