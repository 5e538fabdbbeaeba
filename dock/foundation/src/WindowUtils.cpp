// Activation, frame refresh and process lookups for other programs' windows.
#include "foundation/WindowUtils.h"

#include <psapi.h>

#include <cwchar>
#include <vector>

#include "foundation/GrowingBuffer.h"

namespace {

// Closes a process handle when the scope ends.
class ProcessHandle {
public:
    // OpenProcess gives null when access is refused or the process is gone, so callers test Get()
    // before use.
    ProcessHandle(DWORD processId, DWORD access) : handle(OpenProcess(access, FALSE, processId)) {}
    ~ProcessHandle()
    {
        if (handle != nullptr)
            CloseHandle(handle);
    }
    // A copy would close the same handle a second time.
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    HANDLE Get() const { return handle; }

private:
    HANDLE handle;
};

// Travels through EnumWindows as its LPARAM: processId goes in, and found stays null unless a
// window matches.
struct MainWindowSearch {
    DWORD processId;
    HWND found;
};

// Returning TRUE continues the enumeration and FALSE ends it, so the first visible, titled window
// of the process wins.
BOOL CALLBACK CheckMainWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<MainWindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window) ||
        GetWindowTextLengthW(window) == 0)
        return TRUE;
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    // Only a window without both width and height is passed over; one of 0 by 40 still counts.
    if (bounds.right - bounds.left <= 0 && bounds.bottom - bounds.top <= 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

int ForceForegroundWindow(HWND window)
{
    HWND foreground = GetForegroundWindow();
    const DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
    const DWORD foregroundThread = GetWindowThreadProcessId(foreground, nullptr);
    if (windowThread != foregroundThread) {
        // Windows restricts which threads may change the foreground window. Sharing input state
        // with the thread that owns the current one lets the request through; the detach below
        // must follow, or the two threads would go on sharing focus and key state.
        AttachThreadInput(foregroundThread, windowThread, TRUE);
        SetForegroundWindow(window);
        AttachThreadInput(foregroundThread, windowThread, FALSE);
    }
    // Covers both a refused first request and the case where one thread owns both windows and the
    // block above was skipped.
    if (GetForegroundWindow() != window)
        SetForegroundWindow(window);
    BringWindowToTop(window);
    return 1;
}

// Makes the window recompute its non-client area, as is needed after its style bits change. The
// zero position and size are ignored because of the flags.
BOOL RefreshWindowFrame(HWND window)
{
    // No size, move, Z order, redraw, activation, copy bits, owner Z order or changing
    // message; frame changed.
    return SetWindowPos(window, nullptr, 0, 0, 0, 0, 0x73F);
}

std::wstring GetProcessModulePath(DWORD processId)
{
    // Every path is read whole: a program in a folder deeper than MAX_PATH must still match.
    // The image name first: one question to the system, where the module list is read out of
    // the other process's memory piece by piece (the dock asks for every process each second).
    // It needs only the limited query right, which the processes of other users and elevated
    // ones grant too, where reading their memory is refused.
    std::wstring path;
    {
        ProcessHandle limited(processId, PROCESS_QUERY_LIMITED_INFORMATION);
        if (limited.Get() != nullptr)
            path = WithGrowingBuffer([&](wchar_t* out, DWORD size) -> DWORD {
                DWORD length = size;
                // On success length excludes the terminator, so one is added to report the size
                // needed, as the buffer helper expects.
                if (QueryFullProcessImageNameW(limited.Get(), 0, out, &length))
                    return length + 1;
                // This call does not tell how much room it wants, so a larger size is guessed; any
                // other error gives up with 0.
                return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? DoubledSize(size) : 0;
            });
    }
    if (!path.empty())
        return path;
    ProcessHandle process(processId, PROCESS_QUERY_INFORMATION | PROCESS_VM_READ);
    if (process.Get() == nullptr)
        return std::wstring();
    HMODULE firstModule = nullptr;
    DWORD needed = 0;
    // Room for one handle is enough: the first module of a process is its executable.
    if (EnumProcessModules(process.Get(), &firstModule, sizeof(firstModule), &needed)) {
        path = WithDoublingBuffer(
            [&](wchar_t* out, DWORD size) { return GetModuleFileNameExW(process.Get(), firstModule, out, size); });
        if (!path.empty())
            return path;
    }
    // Last resort: the file name without its folder, which will not equal a full path in a
    // comparison.
    return WithDoublingBuffer(
        [&](wchar_t* out, DWORD size) { return GetModuleBaseNameW(process.Get(), firstModule, out, size); });
}

int GetWindowModulePath(HWND window, wchar_t* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const std::wstring path = GetWindowModulePath(window);
    // wcsncpy adds no terminator when it fills its count, hence the explicit one below. With size
    // 4, "C:\a.exe" is cut to "C:\" and 3 is returned.
    wcsncpy(buffer, path.c_str(), size - 1);
    buffer[size - 1] = L'\0';
    return static_cast<int>(wcslen(buffer));
}

std::wstring GetWindowModulePath(HWND window)
{
    // Stays 0 when the window no longer exists, which leads to an empty path.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId != 0 ? GetProcessModulePath(processId) : std::wstring();
}

HWND FindProcessMainWindow(DWORD processId)
{
    MainWindowSearch search = {processId, nullptr};
    EnumWindows(&CheckMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindExeMainWindow(const wchar_t* programPath)
{
    if (programPath == nullptr)
        return nullptr;
    std::vector<DWORD> processes(1024);
    DWORD bytes = 0;
    if (!EnumProcesses(processes.data(), static_cast<DWORD>(processes.size() * sizeof(DWORD)),
                       &bytes))
        return nullptr;
    const size_t count = bytes / sizeof(DWORD);
    for (size_t i = 0; i < count; ++i) {
        std::wstring path = GetProcessModulePath(processes[i]);
        // The search ends at the first process with this path, ignoring case; the result is null
        // if that one has no main window.
        if (!path.empty() && _wcsicmp(path.c_str(), programPath) == 0)
            return FindProcessMainWindow(processes[i]);
    }
    return nullptr;
}

bool IsFullScreenWindow(HWND window)
{
    if (window == nullptr || !IsWindowVisible(window))
        return false;
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    // The desktop window covers the screen too, but must not count as a full-screen program.
    if (wcscmp(className, L"Progman") == 0)
        return false;
    HMONITOR taskbarMonitor =
        MonitorFromWindow(FindWindowW(L"Shell_TrayWnd", nullptr), MONITOR_DEFAULTTONEAREST);
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    // Only the monitor that holds the taskbar matters; a window filling another one is not
    // reported.
    if (monitor != taskbarMonitor)
        return false;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return false;

    RECT bounds = {};
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // WS_CAPTION is two bits, so both are compared. A maximized window with caption and sizing
    // border reaches past the monitor's edges, so its client area is measured instead: the caption
    // keeps that from covering the monitor.
    if ((style & WS_CAPTION) == WS_CAPTION && (style & WS_THICKFRAME) != 0) {
        GetClientRect(window, &bounds);
        // The client rectangle starts at 0,0; mapping its two corners gives screen coordinates
        // like those of rcMonitor.
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    } else {
        GetWindowRect(window, &bounds);
    }
    // Covering is enough, equality is not needed: on a 1920 by 1080 monitor at 0,0 a bottom edge
    // of 1088 passes and 1040 fails.
    return bounds.left <= info.rcMonitor.left && bounds.top <= info.rcMonitor.top &&
           bounds.right >= info.rcMonitor.right && bounds.bottom >= info.rcMonitor.bottom;
}
