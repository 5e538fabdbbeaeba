// A second-kind test docklet with all fifteen entry points, linked against Brindle. It logs
// every call with its arguments and writes back or answers what the test scripts.
#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "TestDockletScript.h"
#include "brindle/Brindle.h"

using test_docklet::Fire;
using test_docklet::Has;
using test_docklet::Number;
using test_docklet::Value;
using test_docklet::Write;
using test_docklet::WriteBack;

namespace {

// Logs each call the dock makes and lets the test's script decide what is written back or
// answered. The entry points receive no data pointer, so OnInitialize keeps the dock window, item
// id and library handle in these variables. OnRightButtonClick and OnTerminate rely on them, so
// OnInitialize has to run first, and a second initialisation of the same loaded library would
// replace the values.
HWND dockWindow = nullptr;
INT_PTR itemId = 0;
HINSTANCE library = nullptr;

LRESULT CALLBACK DockletProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the command id, so the menu entry added in OnRightButtonClick,
    // 0x4242, would be logged as "WM_COMMAND 16962". The message still goes on to the default
    // procedure.
    if (message == WM_COMMAND)
        Write("WM_COMMAND " + std::to_string(LOWORD(wParam)));
    return DefWindowProcW(window, message, wParam, lParam);
}

// Position, size and the last argument in one form for all three mouse buttons, for example "10,20
// 48x48 0".
std::string Mouse(int x, int y, int width, int height, int zero)
{
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height) +
           " " + std::to_string(zero);
}

} // namespace

extern "C" {

__declspec(dllexport) HWND __cdecl OnInitialize(HINSTANCE instance, HWND dock, INT_PTR id)
{
    library = instance;
    dockWindow = dock;
    itemId = id;
    HWND window = BrindleCreate(instance, dock, &DockletProc);
    Write("OnInitialize dock=" + std::to_string(IsWindow(dock) ? 1 : 0) + " window=" +
          std::to_string(window != nullptr));
    // The label and animation requests reach the dock while it is still waiting for OnInitialize
    // to return the window.
    if (Has("OnInitialize.label"))
        BrindleChangeLabel(dock, id, Value("OnInitialize.label").c_str());
    if (Has("OnInitialize.animate"))
        BrindleAnimateIcon(dock, id);
    return window;
}

__declspec(dllexport) void __cdecl OnTerminate(HINSTANCE, HWND window)
{
    Write("OnTerminate window=" + std::to_string(IsWindow(window) ? 1 : 0));
    // A window that is already gone is only logged. The handle stored by OnInitialize is used
    // here, as this function leaves its own instance argument unnamed.
    if (IsWindow(window))
        BrindleDestroy(library, window);
}

__declspec(dllexport) BOOL __cdecl OnPaint(Gdiplus::Graphics* graphics, HDC dc, int width, int height)
{
    Write(std::string("OnPaint ") + (graphics ? "graphics" : "null") + " " + (dc ? "hdc" : "null") + " " +
          std::to_string(width) + "x" + std::to_string(height));
    // Nothing is drawn. A non-null graphics selects its own scripted answer, even if a device
    // context is passed too, so a test can accept one way of painting and refuse the other.
    return Number(graphics ? "OnPaint.graphicsAnswer" : "OnPaint.hdcAnswer", 0);
}

__declspec(dllexport) void __cdecl OnLabel(char* buffer, BOOL isNew)
{
    // Logged before the write-back, so the line shows the text the dock passed in. The buffer must
    // hold a terminated string and have room for 391 bytes, the most WriteBack fills.
    Write(std::string("OnLabel ") + buffer + " new=" + std::to_string(isNew));
    WriteBack(buffer, "OnLabel.write");
}

__declspec(dllexport) void __cdecl OnArguments1(char* buffer, BOOL isNew)
{
    Write(std::string("OnArguments1 ") + buffer + " new=" + std::to_string(isNew));
    WriteBack(buffer, "OnArguments1.write");
}

__declspec(dllexport) void __cdecl OnArguments2(char* buffer, BOOL isNew)
{
    Write(std::string("OnArguments2 ") + buffer + " new=" + std::to_string(isNew));
    WriteBack(buffer, "OnArguments2.write");
}

__declspec(dllexport) void __cdecl OnShowCommand(int* show, BOOL isNew)
{
    // A null pointer is logged as -1; the value itself is never changed.
    Write("OnShowCommand " + std::to_string(show ? *show : -1) + " new=" + std::to_string(isNew));
}

__declspec(dllexport) void __cdecl OnIcon(char* buffer, BOOL isNew)
{
    // An empty buffer leaves two spaces in the line, "OnIcon  new=1", which a test comparing whole
    // lines has to match.
    Write(std::string("OnIcon ") + buffer + " new=" + std::to_string(isNew));
    WriteBack(buffer, "OnIcon.write");
}

__declspec(dllexport) int __cdecl OnVersion()
{
    Write("OnVersion");
    return Number("OnVersion.answer", 7);
}

__declspec(dllexport) void __cdecl OnInformations(char* author, char* version, char* notes)
{
    Write("OnInformations");
    std::snprintf(author, 512, "%s", "Tests");
    std::snprintf(version, 512, "%s", "1.0");
    std::snprintf(notes, 4096, "%s", "Second kind");
}

__declspec(dllexport) void __cdecl OnLeftButtonClick(int x, int y, int width, int height, int zero, int* handled,
                                                     int** handledVariable)
{
    Write("OnLeftButtonClick " + Mouse(x, y, width, height, zero));
    if (Has("OnLeftButtonClick.hook")) {
        Fire("OnLeftButtonClick");
        Write("OnLeftButtonClick end");
    }
    // Without a scripted value the caller's variable stays untouched, which differs from a
    // scripted 0. This is read after the hook, so the hook can still set it.
    if (Has("OnLeftButtonClick.handled"))
        *handled = Number("OnLeftButtonClick.handled", 0);
    // The scripted number itself becomes the pointer value, so 5 stores address 5 and not a
    // pointer to a 5. INT_PTR widens it to pointer size first.
    if (Has("OnLeftButtonClick.variable"))
        *handledVariable = reinterpret_cast<int*>(static_cast<INT_PTR>(Number("OnLeftButtonClick.variable", 0)));
}

__declspec(dllexport) BOOL __cdecl OnRightButtonClick(int x, int y, int width, int height, int zero, int* handled)
{
    Write("OnRightButtonClick " + Mouse(x, y, width, height, zero));
    *handled = 1;
    if (Has("OnRightButtonClick.menu")) {
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 0x4242, "Docklet command");
        // Passes the scripted text and the docklet's own menu to the dock for the item given at
        // initialisation.
        BrindlePopupShellContextMenu(dockWindow, itemId, Value("OnRightButtonClick.menu").c_str(), menu);
        // The menu was created here and is destroyed here, so it must not be needed once the popup
        // call has returned.
        DestroyMenu(menu);
    }
    return Number("OnRightButtonClick.answer", 1);
}

__declspec(dllexport) void __cdecl OnMiddleButtonClick(int x, int y, int width, int height, int zero, int* handled)
{
    Write("OnMiddleButtonClick " + Mouse(x, y, width, height, zero));
    *handled = 1;
}

__declspec(dllexport) BOOL __cdecl OnAcceptDropFiles()
{
    Write("OnAcceptDropFiles");
    return Number("OnAcceptDropFiles.answer", 1);
}

__declspec(dllexport) void __cdecl OnDropFiles(HDROP)
{
    Write("OnDropFiles");
}

__declspec(dllexport) const char* __cdecl TestDocklet(const char* command, const char* argument, void* hook)
{
    // The script and log belong to this library alone, since Windows libraries do not share the
    // statics of inline functions; setting a value here leaves another docklet's script as it was.
    return test_docklet::Command(command, argument, hook);
}

} // extern "C"
