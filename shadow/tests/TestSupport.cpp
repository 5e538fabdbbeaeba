// Helpers shared by the shadow tool's tests.
#include "TestSupport.h"

#include "FileBytes.h"
#include "WaitFor.h"

#include <cstring>

#include <fstream>
#include <sstream>
#include <vector>

#include "HookBinding.h"
#include "MainWindow.h"
#include "Settings.h"
#include "ShadowEvents.h"
#include "ShadowRecords.h"
#include "State.h"

// One wide character per byte is room enough, so a single call does; the result is then cut to the
// count returned. A two-byte Japanese character starts with room for 2 and ends as 1. Empty text
// converts to nothing and stays empty.
std::wstring Widen(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}

// Measures first, since one wide character may take more than one byte in the ANSI code page. Both
// calls pass the length, so no terminating null is counted or written. Characters that the code
// page lacks come out as its default character.
std::string Narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::string ReadFileText(const std::string& path) { return suite::test::ReadBytes(Widen(path)); }

bool WriteFileText(const std::string& path, const std::string& text) {
    return suite::test::WriteBytes(Widen(path), text);
}

std::string WindowsPath(const char* unixPath) {
    // Wine by default maps drive Z: to the Unix root, so "/out/a.bmp" becomes "Z:\out\a.bmp".
    std::string path = std::string("Z:") + unixPath;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// Reads the screen, not the window, so whatever covers the window is in the picture too.
bool SaveWindowScreenshot(HWND window, const std::string& path) {
    RECT rect;
    return GetWindowRect(window, &rect) && SaveScreenshot(rect, path);
}

bool SaveScreenshot(const RECT& wanted, const std::string& path) {
    // Wine's screen reads fail as a whole when they reach past the screen.
    RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, rect;
    // The picture is only the part on the screen: 1280 by 1024 asked of a 1024 by 768 screen gives
    // 1024 by 768. With nothing on the screen, no file is written.
    if (!IntersectRect(&rect, &wanted, &screenRect))
        return false;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height stores the rows bottom first, the order a BMP file has, so the bits can be
    // written as they are.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may still hold the copy in its batch; the bits are read directly below, so it must be
    // carried out first.
    GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, padded to 16.
    DWORD stride = ((width * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * height;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), stride * height);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out.good();
}

void PumpMessagesFor(DWORD milliseconds) { suite::test::PumpFor(milliseconds); }

// Checks every 50 ms: many conditions read screen pixels, which cost the X server a round
// trip each, and the shadows' own painting must not wait behind them.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    return suite::test::WaitFor(condition, timeoutMs, [] { suite::test::PumpFor(50); });
}

int EdgeWindowCount() {
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, "SorvelEdgeClass", nullptr); w;
         w = FindWindowExA(nullptr, w, "SorvelEdgeClass", nullptr))
        ++count;
    return count;
}

int VisibleEdgeWindowCount() {
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, "SorvelEdgeClass", nullptr); w;
         w = FindWindowExA(nullptr, w, "SorvelEdgeClass", nullptr))
        count += IsWindowVisible(w) ? 1 : 0;
    return count;
}

HWND FindRunningSorvel() {
    HWND main = FindWindowA("SorvelClass", "Sorvel");
    // Only the first window with this class and title is looked at. The cast compares the low 32
    // bits, whatever the pointer-sized value holds above them.
    return main && static_cast<DWORD>(GetWindowLongPtrA(main, GWLP_USERDATA)) == kOwnWindowMarker ? main : nullptr;
}

HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs) {
    HWND found = nullptr;
    // Looks the window up anew at each check, so one that is replaced during the wait is still
    // found.
    suite::test::WaitFor([&] { return (found = FindWindowA(className, title)) != nullptr && IsWindowVisible(found); },
                         timeoutMs);
    // After a time-out `found` may hold a window that exists but is hidden; that counts as none.
    return found && IsWindowVisible(found) ? found : nullptr;
}

void RegisterPlainClasses(std::initializer_list<const char*> names, bool whiteBackground) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    if (whiteBackground)
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    for (const char* name : names) {
        windowClass.lpszClassName = name;
        // Registering a name again fails and leaves the first class, with its background, in
        // place; tests in one process may therefore share a name.
        RegisterClassA(&windowClass);
    }
}

void UseShippedLooks() {
    // Must come before the looks are set, as it zeroes every setting.
    memset(&g_settings, 0, sizeof g_settings);
    g_settings.active = ShadowLook{100, 20, 30, 30, 30, 0};
    g_settings.inactive = ShadowLook{140, 10, 10, 10, 15, 0};
}

void StartShadowWindows() {
    // Set first, because the calls below take it; the main window's class must likewise be
    // registered before the window is created.
    g_state.instance = GetModuleHandleA(nullptr);
    RegisterEdgeWindowClass(g_state.instance);
    RegisterToolMessages();
    RegisterMainWindowClass(g_state.instance);
    g_state.mainWindow = CreateMainWindow(g_state.instance);
    InstallShadowHandlers();
}

bool StandsAbove(HWND upper, HWND lower) {
    // Walks from the top down, so whichever window is met first decides. If `upper` is met, the
    // answer is true even when `lower` is not a top-level window; if neither is met, it is false.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper)
            return true;
        if (w == lower)
            return false;
    }
    return false;
}
