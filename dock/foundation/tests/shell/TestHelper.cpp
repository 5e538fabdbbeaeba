// A program the shell and window tests start.
//   marker <event name> <marker path>: waits for the named event, then writes the marker
//   window <title> [popup]: shows a titled window until it is closed (at most 60 s)
#include <windows.h>

#include <cwchar>

namespace {

int WriteMarkerOnSignal(const wchar_t* eventName, const wchar_t* markerPath)
{
    HANDLE signal = OpenEventW(SYNCHRONIZE, FALSE, eventName);
    if (signal == nullptr)
        return 2;
    DWORD waited = WaitForSingleObject(signal, 20000);
    CloseHandle(signal);
    if (waited != WAIT_OBJECT_0)
        return 3;
    HANDLE file = CreateFileW(markerPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 4;
    DWORD written = 0;
    WriteFile(file, "done", 4, &written, nullptr);
    CloseHandle(file);
    return 0;
}

int ShowWindowUntilClosed(const wchar_t* title)
{
    HWND window = CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                  100, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
    if (window == nullptr)
        return 2;
    SetTimer(nullptr, 0, 60000, nullptr);
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr)
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4 && wcscmp(argv[1], L"marker") == 0)
        return WriteMarkerOnSignal(argv[2], argv[3]);
    if (argc == 3 && wcscmp(argv[1], L"window") == 0)
        return ShowWindowUntilClosed(argv[2]);
    return 1;
}
