// The main dialog: start-up of the hidden window, tray, commands, hotkeys, hot-zone poll
// and activations.
#include "MainDialog.h"

#include "AppToFront.h"
#include "CacheAccess.h"
#include "KitApp.h"
#include "SettingsStore.h"
#include "VistrelThread.h"
#include "WindowUtils.h"
#include "resource.h"

#include <memory>

namespace
{

const UINT_PTR kPollTimer = 1;
// Posted to the dialog only to be received at once (ShowSettings).
const UINT kFocusStampMessage = WM_APP + 1;
const int kHotkeyIds[] = {1, 4, 5, 6, 7};

const struct
{
    int id;
    const char* key;
} kHotkeySettings[] = {
    {1, "nqhotkey"}, {4, "nqrelhotkey"}, {5, "nqdesktophotkey"}, {6, "apptofrontkey"}, {7, "apptofrontkey2"},
};

// Hands the popup to the worker and resumes it, once.
class ThreadStartCallback : public WorkerStartCallback
{
public:
    explicit ThreadStartCallback(VistrelThread* thread) : m_thread(thread) {}
    void Started(HWND popup) override
    {
        if (!m_thread)
            return;
        m_thread->m_popupWindow = popup;
        VistrelThread* thread = m_thread;
        m_thread = nullptr; // the thread owns itself from here on
        thread->Resume();
    }
    bool HasStarted() const { return m_thread == nullptr; }

private:
    VistrelThread* m_thread;
};

} // namespace

MainDialog::MainDialog(HWND parent) : KitDialog(IDD_MAIN, parent)
{
    m_hIcon = static_cast<HICON>(LoadImageW(KitApp::Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 0, 0,
                                            LR_DEFAULTSIZE | LR_SHARED));
    SettingsStore& store = SettingsStore::Instance();
    if (store.firstRun)
    {
        const int answer = MessageBoxW(
            nullptr,
            L"Welcome to Vistrel\n\nDo you want Vistrel to start automatically every time you start Windows?\n\n"
            L"You can enable this feature at any time by starting Vistrel and clicking on the\n"
            L"Vistrel icon in the system tray and select \"Settings\" and check \"start\nwhen Windows starts\".",
            L"Auto-start Vistrel?", MB_YESNO);
        if (answer == IDYES)
            store.SetAutoStart(true);
    }
}

MainDialog::~MainDialog()
{
    DestroyWindow();
    if (m_trayMenu)
        DestroyMenu(m_trayMenu);
}

bool MainDialog::IsInCorner(int corners, POINT cursor, const RECT& screen)
{
    if (corners == 0)
        return false;
    const int x = cursor.x;
    const int y = cursor.y;
    if (x < screen.left || x > screen.right || y < screen.top || y > screen.bottom)
        return false;
    const struct
    {
        int bit;
        int distance;
    } distances[] = {
        {kCornerLowerLeft, (x - screen.left) + (screen.bottom - y)},
        {kCornerLowerRight, (screen.right - x) + (screen.bottom - y)},
        {kCornerUpperLeft, (x - screen.left) + (y - screen.top)},
        {kCornerUpperRight, (screen.right - x) + (y - screen.top)},
    };
    for (const auto& corner : distances)
        if ((corners & corner.bit) && corner.distance < 10)
            return true;
    return false;
}

BOOL MainDialog::OnInitDialog()
{
    NotifyTray(NIM_ADD); // dialogs get no WM_CREATE: the tray icon comes first here
    m_autoStartCheck.Bind(m_hWnd, IDC_AUTOSTART);
    m_settingsTabs.Bind(m_hWnd, IDC_SETTINGS_TAB);

    m_settingsTabs.CreatePages(m_hWnd);
    m_settingsTabs.InsertItem(0, L"Miniaturing");
    m_settingsTabs.ShowSelectedPage();

    HMENU systemMenu = GetSystemMenu(m_hWnd, FALSE);
    wchar_t aboutText[100] = {};
    if (systemMenu && LoadStringW(KitApp::Instance(), IDS_ABOUTBOX, aboutText, 100) > 0)
    {
        AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText);
    }
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    SetTimer(m_hWnd, kPollTimer, 250, nullptr);
    m_viewRunning = false;
    m_activateAgain = false;
    m_prefetchTicks = 0;
    m_trayMenu = LoadMenuW(KitApp::Instance(), MAKEINTRESOURCEW(IDR_TRAYMENU));
    m_autoStartCheck.SetCheck(SettingsStore::Instance().IsAutoStart());
    LoadHotkeysAndZones();
    m_lastZone = 0;
    return TRUE;
}

void MainDialog::LoadHotkeysAndZones()
{
    // Re-registering an id fails, so clear them all first.
    for (int id : kHotkeyIds)
        UnregisterHotKey(m_hWnd, id);
    SettingsStore& store = SettingsStore::Instance();
    for (const auto& setting : kHotkeySettings)
    {
        Hotkey hotkey;
        hotkey.FromText(store.Get(setting.key).text);
        if (hotkey.m_key != 0)
            RegisterHotKey(m_hWnd, setting.id, hotkey.m_modifiers, hotkey.m_key);
    }
    m_allZoneCorners = ParseZoneCorners(store.Get("nqhotzone").text);
    m_relatedZoneCorners = ParseZoneCorners(store.Get("nqrelhotzone").text);
    m_desktopZoneCorners = ParseZoneCorners(store.Get("nqdesktophotzone").text);
}

BOOL MainDialog::NotifyTray(DWORD operation)
{
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = m_hWnd;
    data.uID = IDI_TRAY;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAYNOTIFY;
    data.hIcon = static_cast<HICON>(
        LoadImageW(KitApp::Instance(), MAKEINTRESOURCEW(IDI_TRAY), IMAGE_ICON, 16, 16, LR_SHARED));
    lstrcpynW(data.szTip, L"Vistrel", 64);
    return Shell_NotifyIconW(operation, &data);
}

void MainDialog::ShowSettings()
{
    for (int id : kHotkeyIds)
        UnregisterHotKey(m_hWnd, id);
    m_autoStartCheck.SetCheck(SettingsStore::Instance().IsAutoStart());
    m_settingsShown = true;
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    SetForegroundWindow(m_hWnd);
    // The display sends the keys to the window that holds its keyboard focus, or, while that
    // lies on the desktop, to the window under the pointer: after a double-click on the icon
    // that is the taskbar, which drops them. Under Wine the settings take that focus as they
    // get this thread's focus, stamped with the time of the last message the thread received
    // (the icon's notification, or the menu's), and the display refuses a stamp older than
    // the focus it has. A message received now gives a fresh stamp for the focus set again.
    PostMessageW(m_hWnd, kFocusStampMessage, 0, 0);
    MSG message;
    PeekMessageW(&message, m_hWnd, kFocusStampMessage, kFocusStampMessage, PM_REMOVE);
    SetFocus(nullptr);
    SetFocus(m_hWnd);
}

void MainDialog::Apply()
{
    m_settingsTabs.SaveAll();
    SettingsStore& store = SettingsStore::Instance();
    store.SetAutoStart(m_autoStartCheck.IsChecked());
    LoadHotkeysAndZones();
    store.Save();
    // A running view still draws the cache's pictures: reload only once it has ended.
    if (m_viewRunning)
        m_reloadPending = true;
    else
        ReloadCache();
    ShowWindow(m_hWnd, SW_MINIMIZE); // hides it and clears m_settingsShown (WM_SIZE)
}

void MainDialog::ReloadCache()
{
    m_reloadPending = false;
    if (m_reloadCache)
        m_reloadCache();
    else
        CacheReload();
}

void MainDialog::ShowTrayMenu(int x, int y)
{
    if (m_busy)
        return;
    // The menu's keys (Esc, the arrows) go to the foreground window. This dialog is hidden,
    // and a hidden window may be made the foreground without getting the keyboard (Wine
    // leaves it with the window the user clicked before): a one-pixel window under the
    // menu's corner takes the foreground for the time of the menu.
    HWND keyHolder = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Static", L"", WS_POPUP, x, y - 1, 1, 1,
                                     m_hWnd, nullptr, KitApp::Instance(), nullptr);
    if (keyHolder)
    {
        ShowWindow(keyHolder, SW_SHOW);
        SetForegroundWindow(keyHolder);
    }
    else
    {
        SetForegroundWindow(m_hWnd);
    }
    const UINT command = TrackPopupMenu(GetSubMenu(m_trayMenu, 0), TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                        x, y, 0, m_hWnd, nullptr);
    PostMessageW(m_hWnd, WM_NULL, 0, 0);
    // The chosen command runs before the key holder goes: destroying the foreground window
    // activates the window below it, and that program, getting round to it late, would take
    // the display's keyboard from the view or the settings the command brings up. Once the
    // command has put its own window in front the key holder goes without a trace; after a
    // dismissed menu the window below gets the keyboard back, as the user expects.
    if (command)
        SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    if (keyHolder)
        ::DestroyWindow(keyHolder);
}

void MainDialog::OnQuit()
{
    m_desktopShower.RestoreIfShown();
    EndDialog(IDCANCEL);
}

void MainDialog::OnMiniatureCommand()
{
    if (m_busy)
        return;
    m_busy = true;
    StartMiniature(false, 0);
    m_busy = false;
}

void MainDialog::OnTimer()
{
    m_desktopShower.CheckForeground();
    if (m_reloadPending && !m_viewRunning)
        ReloadCache();
    if (m_screen.isFullScreen())
        return;
    if (!m_viewRunning && ++m_prefetchTicks > 20)
    {
        CachePrefetchStep();
        m_prefetchTicks = 0;
    }
    if (!m_screen.isInputDesktop())
        return;
    const POINT cursor = m_screen.cursorPos();
    const RECT screen = m_screen.desktopRect();
    if (!m_screen.isInputDesktop())
        return;

    enum Zone
    {
        kNone,
        kAll,
        kRelated,
        kDesktop
    } hit = kNone;
    int zone = 0;
    if (IsInCorner(m_allZoneCorners, cursor, screen))
        hit = kAll, zone = m_allZoneCorners;
    else if (IsInCorner(m_relatedZoneCorners, cursor, screen))
        hit = kRelated, zone = m_relatedZoneCorners;
    else if (IsInCorner(m_desktopZoneCorners, cursor, screen))
        hit = kDesktop, zone = m_desktopZoneCorners;

    if (zone != 0 && !m_zoneFired && m_lastZone == zone)
    {
        // Recorded before firing: the popup's nested loop keeps this timer ticking.
        m_zoneFired = true;
        m_lastZone = zone;
        if (hit == kAll)
            StartMiniature(false, zone);
        else if (hit == kRelated)
            StartMiniature(true, zone);
        else if (!m_viewRunning)
        {
            if (m_toggleDesktop)
                m_toggleDesktop();
            else
                m_desktopShower.Toggle();
        }
        return;
    }
    if (zone == 0)
        m_zoneFired = false;
    m_lastZone = zone;
}

void MainDialog::StartMiniature(bool related, int corner)
{
    if (m_settingsShown || m_screen.isFullScreen())
        return;
    HWND foreground = m_screen.foreground();
    m_desktopShower.RestoreIfShown();
    if (related && !foreground)
        return;
    if (m_viewRunning)
    {
        m_activateAgain = true;
        return;
    }
    m_viewRunning = true;
    m_activateAgain = false;

    auto* thread = new VistrelThread(m_viewRunner);
    if (!thread->CreateSuspended())
    {
        delete thread;
        m_viewRunning = false;
        return;
    }
    SetActiveWindow(m_hWnd);
    ThreadStartCallback callback(thread);
    MiniatureDialog popup(&m_progress, &callback, corner);
    thread->m_progress = &m_progress;
    thread->m_viewRunning = &m_viewRunning;
    thread->m_activateAgain = &m_activateAgain;
    thread->m_relatedWindow = related ? foreground : nullptr;
    m_progress = 0;
    m_runPopup(popup);
    // Without a popup the worker must still run, or the activation would never end.
    if (!callback.HasStarted())
        callback.Started(nullptr);
}

bool MainDialog::WaitForViewEnd(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (m_viewRunning && GetTickCount() - start < milliseconds)
        Sleep(10);
    return !m_viewRunning;
}

void MainDialog::DispatchHotkey(int id)
{
    switch (id)
    {
    case 1:
        StartMiniature(false, 0);
        break;
    case 4:
        StartMiniature(true, 0);
        break;
    case 5:
        if (!m_screen.isFullScreen())
        {
            if (m_toggleDesktop)
                m_toggleDesktop();
            else
                m_desktopShower.Toggle();
        }
        break;
    case 6:
    case 7:
        if (!m_screen.isFullScreen())
            AppToFront(id == 6);
        break;
    }
}

bool MainDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    // The notification area was (re)created, after an Explorer restart or when it came up
    // after this program: the icon has to be added again.
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (message == taskbarCreated && taskbarCreated != 0)
    {
        NotifyTray(NIM_ADD);
        return false;
    }
    if (message == WM_TRAYNOTIFY && wParam == IDI_TRAY)
    {
        if (lParam == WM_RBUTTONDOWN || lParam == WM_CONTEXTMENU)
        {
            POINT cursor = {};
            GetCursorPos(&cursor);
            ShowTrayMenu(cursor.x, cursor.y);
            return false;
        }
        if (lParam == WM_LBUTTONDBLCLK)
        {
            ShowSettings();
            result = TRUE;
            return true;
        }
        return false;
    }
    if (message == WM_HOTKEY)
    {
        if (m_busy)
            return false;
        m_busy = true;
        DispatchHotkey(static_cast<int>(wParam));
        m_busy = false;
        result = TRUE;
        return true;
    }
    return false;
}

INT_PTR MainDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_WINDOWPOSCHANGING:
        if (!m_settingsShown)
            reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
        return FALSE;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
        {
            ShowWindow(m_hWnd, SW_HIDE);
            m_settingsShown = false;
        }
        return FALSE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == IDM_ABOUTBOX)
        {
            KitDialog about(IDD_ABOUTBOX, m_hWnd);
            about.DoModal();
            return TRUE;
        }
        // The minimize box closes the settings like "&Close", so the hotkeys come back.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && m_settingsShown)
        {
            Apply();
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case ID_MINIATURE_WINDOWS:
            OnMiniatureCommand();
            return TRUE;
        case ID_SETTINGS:
            ShowSettings();
            return TRUE;
        case ID_QUIT:
            OnQuit();
            return TRUE;
        }
        break;
    case WM_TIMER:
        if (wParam == kPollTimer)
        {
            OnTimer();
            return TRUE;
        }
        break;
    case WM_PAINT:
        if (IsIconic(m_hWnd))
        {
            KitPaintDC paint(m_hWnd);
            SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
            RECT client = {};
            GetClientRect(m_hWnd, &client);
            const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
            const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
            DrawIcon(paint.Get(), x, y, m_hIcon);
            return TRUE;
        }
        break;
    case WM_NOTIFY:
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_SETTINGS_TAB && header->code == TCN_SELCHANGE)
            m_settingsTabs.ShowSelectedPage();
        break;
    }
    case WM_ENDSESSION:
        // Other programs' windows must not stay off the screen when the session ends.
        if (wParam)
            m_desktopShower.RestoreIfShown();
        return FALSE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_DESTROY:
        KillTimer(m_hWnd, kPollTimer);
        NotifyTray(NIM_DELETE);
        break;
    }
    return KitDialog::DialogProc(message, wParam, lParam);
}
