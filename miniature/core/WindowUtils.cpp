// Window, monitor and process functions of the miniature tool.
#include "WindowUtils.h"

#include <commctrl.h>
#include <psapi.h>

namespace
{

// Asks Win32 about windows, monitors and processes, and changes a window's opacity, order or
// focus. The enumerations run synchronously and pass a pointer to a caller's list or collector
// through LPARAM, so those objects can live on the stack. Shell kinds come from exact class and
// title matches and also feed the full-screen test. The replaceable monitor enumerator is the one
// piece of changeable state kept between calls; set it while no other thread is asking for
// monitors.
bool IsAnyOf(const std::wstring& text, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
        if (text == name)
            return true;
    return false;
}

} // namespace

std::wstring WindowTitle(HWND window, int bufferChars)
{
    // A size below 1 becomes 1, which leaves room for the terminator. The size passed on includes
    // that terminator, so 1000 yields at most 999 characters.
    std::wstring title(static_cast<size_t>(bufferChars > 0 ? bufferChars : 1), L'\0');
    const int length = InternalGetWindowText(window, title.data(), static_cast<int>(title.size()));
    title.resize(static_cast<size_t>(length > 0 ? length : 0));
    return title;
}

int ShellKind(HWND window, std::wstring* classNameOut, std::wstring* titleOut)
{
    // Zeroed so that a failed GetClassNameW reads as an empty class name; the kind then depends on
    // the title alone.
    wchar_t classBuffer[100] = {};
    GetClassNameW(window, classBuffer, 100);
    const std::wstring className = classBuffer;
    const std::wstring title = WindowTitle(window, 1000);
    if (classNameOut)
        *classNameOut = className;
    if (titleOut)
        *titleOut = title;
    return ShellKindOf(className, title);
}

// The order of the tests decides when several match: a "Progman" window titled "ZoneWindow" is
// kShellProgramManager, because the title is looked at only after the classes.
int ShellKindOf(const std::wstring& className, const std::wstring& title)
{
    if (IsAnyOf(className, {L"Shell_TrayWnd", L"BBSystembar", L"BBSystemBar", L"Toolbar", L"BBIcons", L"BBSlit"}))
        return kShellBar;
    if (className == L"Progman")
        return kShellProgramManager;
    if (IsAnyOf(className, {L"DesktopBackgroundClass", L"BBLeanDesktop", L"Desktop", L"LiteShell"}) ||
        (title == L"SharpDesk" && className == L"TMainForm") || (title == L"Talisman" && className == L"TForm1"))
        return kShellOtherDesktop;
    if (title == L"ZoneWindow")
        return kShellZoneWindow;
    return kShellOrdinary;
}

namespace
{

// A static inside a function is built on first use, so it is ready even if called during another
// file's static initialization.
MonitorEnumerator& MonitorEnumeratorOverride()
{
    static MonitorEnumerator enumerator;
    return enumerator;
}

// Returns TRUE even for a monitor it can't read, since FALSE would end the enumeration and lose
// the remaining ones.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto* list = reinterpret_cast<std::vector<MonitorRect>*>(data);
    MONITORINFO info = {};
    // GetMonitorInfoW fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;
    MonitorRect record;
    record.work = info.rcWork;
    record.monitor = info.rcMonitor;
    // Taken from the work area: a 1080-high monitor with a 40-pixel bar at the bottom has centerY
    // 520, not 540. Coordinates may be negative on monitors left of or above the primary one.
    record.centerX = (info.rcWork.left + info.rcWork.right) / 2;
    record.centerY = (info.rcWork.top + info.rcWork.bottom) / 2;
    // The primary monitor goes first: monitor 0 is where the tool draws by default.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        list->insert(list->begin(), record);
    else
        list->push_back(record);
    return TRUE;
}

bool EnumerateSystemMonitors(std::vector<MonitorRect>& list)
{
    return EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list)) != FALSE;
}

// Window enumeration passes each window to a visitor that appends to its list.
class WindowVisitor
{
public:
    virtual ~WindowVisitor() = default;
    virtual void Visit(HWND window) = 0;

    void EnumerateTopLevel() { EnumWindows(&WindowVisitor::Callback, reinterpret_cast<LPARAM>(this)); }

private:
    static BOOL CALLBACK Callback(HWND window, LPARAM data)
    {
        // LPARAM was made from a WindowVisitor pointer and must be cast back to exactly that type;
        // the virtual call then reaches the collector.
        reinterpret_cast<WindowVisitor*>(data)->Visit(window);
        return TRUE;
    }
};

class HandleCollector : public WindowVisitor
{
public:
    std::vector<HWND> windows;
    void Visit(HWND window) override { windows.push_back(window); }
};

class TitledWindowCollector : public WindowVisitor
{
public:
    explicit TitledWindowCollector(bool visibleOnly) : m_visibleOnly(visibleOnly) {}
    std::vector<WindowRecord> records;
    void Visit(HWND window) override
    {
        if (m_visibleOnly && !IsWindowVisible(window))
            return;
        std::wstring title = WindowTitle(window, 1000);
        if (title.empty())
            return;
        WindowRecord record;
        record.title = std::move(title);
        record.window = window;
        // A window can close during the enumeration; if this call fails, the record is still
        // listed with an all-zero rect.
        GetWindowRect(window, &record.rect);
        records.push_back(std::move(record));
    }

private:
    bool m_visibleOnly;
};

// Owns one process handle for the length of a scope. Copying is deleted because two owners would
// close the same handle twice. Get() is null when the process couldn't be opened, so check it
// before use.
class ProcessHandle
{
public:
    ProcessHandle(DWORD access, DWORD processId) : m_handle(OpenProcess(access, FALSE, processId)) {}
    ~ProcessHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// The limited query right works for elevated processes and across the 32/64-bit line.
std::wstring ExeNameFromImagePath(DWORD processId)
{
    ProcessHandle process(PROCESS_QUERY_LIMITED_INFORMATION, processId);
    if (!process.Get())
        return std::wstring();
    wchar_t path[MAX_PATH * 4] = {};
    // Goes in as the buffer's capacity in characters and comes back as the path's length without
    // the terminator.
    DWORD length = MAX_PATH * 4;
    if (!QueryFullProcessImageNameW(process.Get(), 0, path, &length))
        return std::wstring();
    const std::wstring full(path, length);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

// Needs stronger rights than the image path query. There is room for one module handle only, which
// is enough because the first module listed is the executable itself.
std::wstring ExeNameFromModules(DWORD processId)
{
    ProcessHandle process(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, processId);
    if (!process.Get())
        return std::wstring();
    HMODULE module = nullptr;
    DWORD needed = 0;
    if (!EnumProcessModules(process.Get(), &module, sizeof(module), &needed))
        return std::wstring();
    wchar_t name[256] = {};
    if (!GetModuleBaseNameW(process.Get(), module, name, 256))
        return std::wstring();
    return name;
}

} // namespace

void SetMonitorEnumeratorForTesting(MonitorEnumerator enumerator)
{
    MonitorEnumeratorOverride() = std::move(enumerator);
}

std::vector<MonitorRect> GetMonitorRects()
{
    std::vector<MonitorRect> list;
    const MonitorEnumerator& enumerator = MonitorEnumeratorOverride();
    const bool enumerated = enumerator ? enumerator(list) : EnumerateSystemMonitors(list);
    // Keeps the promise that the list is never empty, which lets callers use front() unchecked.
    // Whatever a failed enumeration had already added is replaced by one record, whose
    // whole-monitor rectangle is just the work area.
    if (!enumerated || list.empty())
    {
        RECT work = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        MonitorRect record;
        record.work = work;
        record.monitor = work;
        record.centerX = (work.left + work.right) / 2;
        record.centerY = (work.top + work.bottom) / 2;
        list.assign(1, record);
    }
    return list;
}

bool IsFullScreenForeground()
{
    HWND foreground = GetForegroundWindow();
    if (!foreground || foreground == GetShellWindow())
        return false;
    DWORD processId = 0;
    GetWindowThreadProcessId(foreground, &processId);
    if (processId == GetCurrentProcessId())
        return false;
    std::wstring className;
    const int kind = ShellKind(foreground, &className);
    // "WorkerW" is tested by name because ShellKind sorts that desktop class under kShellOrdinary.
    if (kind == kShellProgramManager || kind == kShellOtherDesktop || className == L"WorkerW")
        return false;
    RECT rect = {};
    if (!GetWindowRect(foreground, &rect))
        return false;
    const RECT monitor = GetMonitorRects().front().monitor;
    // Overshooting counts as covering: on a 1920 x 1080 primary monitor, -8, -8 to 1928, 1088
    // passes, while a window ending at 1040 above a task bar does not.
    return rect.left <= monitor.left && rect.right >= monitor.right && rect.top <= monitor.top &&
           rect.bottom >= monitor.bottom;
}

std::vector<HWND> ListTopLevelWindows()
{
    HandleCollector collector;
    collector.EnumerateTopLevel();
    return collector.windows;
}

std::vector<WindowRecord> ListTitledWindows(bool visibleOnly)
{
    TitledWindowCollector collector(visibleOnly);
    collector.EnumerateTopLevel();
    return collector.records;
}

std::wstring GetProcessExeName(DWORD processId)
{
    std::wstring name = ExeNameFromImagePath(processId);
    return name.empty() ? ExeNameFromModules(processId) : name;
}

std::wstring GetWindowExeName(HWND window)
{
    DWORD processId = 0;
    // A zero thread id means the handle is no longer a window.
    if (!GetWindowThreadProcessId(window, &processId))
        return std::wstring();
    return GetProcessExeName(processId);
}

void SetWindowAlpha(HWND window, int alpha)
{
    using SetLayeredAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    auto setAttributes = user ? reinterpret_cast<SetLayeredAttributes>(
                                    reinterpret_cast<void*>(GetProcAddress(user, "SetLayeredWindowAttributes")))
                              : nullptr;
    // The layered style must be on before the opacity is set, or that call fails. The other
    // extended styles are kept by OR-ing.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    // The cast keeps only the low eight bits, so 256 would become 0, fully transparent; callers
    // must stay within 0..255.
    if (setAttributes)
        setAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

void ForceForeground(HWND window)
{
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD ownThread = GetCurrentThreadId();
    // Attaching fails when this thread owns the foreground or there is none; then no help
    // is needed and the plain calls do the job.
    const bool attached = foregroundThread != 0 && foregroundThread != ownThread &&
                          AttachThreadInput(ownThread, foregroundThread, TRUE);
    SetForegroundWindow(window);
    SetFocus(window);
    // Undoes the attachment made above; otherwise the two threads would go on sharing focus and
    // key state. It is skipped when attaching failed.
    if (attached)
        AttachThreadInput(ownThread, foregroundThread, FALSE);
}

bool AnswersWithin(HWND window, UINT milliseconds)
{
    DWORD_PTR result = 0;
    // WM_NULL has no effect on the window, so a nonzero return only shows that its thread handles
    // messages. A timeout, a hung program and an invalid handle all give false.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, milliseconds, &result) != 0;
}

void BringToFrontWithoutWaiting(HWND window)
{
    if (!IsWindow(window))
        return;
    // The asynchronous form acts at once on windows of this thread.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
    // The system queues the activation to the window's thread; only a window of this
    // thread can be made the active one directly.
    SetForegroundWindow(window);
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        SetActiveWindow(window);
}

bool IsInputDesktop()
{
    // Being able to open the desktop is the whole test; the handle isn't used, but must be closed
    // or each call would leak one.
    HDESK desktop = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    if (!desktop)
        return false;
    CloseDesktop(desktop);
    return true;
}

int FirstSelectedItem(HWND listView)
{
    // Starting at -1 makes the search include item 0.
    return static_cast<int>(SendMessageW(listView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

const std::set<std::wstring>& IgnoredWindowClasses()
{
    // Built once on the first call, so the returned reference stays valid until the program's
    // static objects are destroyed.
    static const std::set<std::wstring> classes = {
        L"SysShadow",           L"tooltip_class32",      L"tooltips_class32",     L"SideBar_HTMLHostWindow",
        L"BasicWindow",         L"SideBar_AppBarWindow", L"SideBar_AppBarBullet", L"Button",
        L"DockBackgroundClass", L"DockCatcher",          L"DockItemClass",        L"DockItemTitleWindow",
        L"ODIndicator",         L"RDIconWnd",            L"ROCKETDOCK",
        // The suite's own dock (its row, label, drag, poof and minimize-effect windows) and
        // the shadow tool's edge windows: desktop furniture, not windows to pick or clear away.
        L"ZTDockClass",         L"ZTDockTextClass",      L"ZTDockDragClass",      L"ZTDockPoofClass",
        L"ZTDockEffectClass",   L"SorvelEdgeClass",
    };
    return classes;
}
