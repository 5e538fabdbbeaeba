// The hidden main dialog of Vistrel: it owns the tray icon and its menu, the hotkeys, the
// 250 ms hot-zone poll and the activations, and becomes the settings window on demand.
// It runs modally for the life of the process.
#pragma once

#include "DesktopShower.h"
#include "Hotkey.h"
#include "KitControls.h"
#include "KitDialog.h"
#include "MiniatureDialog.h"
#include "ScreenState.h"
#include "SettingsTabCtrl.h"
#include "ViewRunner.h"

#include <shellapi.h>

#include <atomic>
#include <functional>

// The tray icon's callback message.
const UINT WM_TRAYNOTIFY = WM_USER + 2;

class MainDialog : public KitDialog
{
public:
    // Asks the first-run question when no settings file could be read.
    explicit MainDialog(HWND parent = nullptr);
    ~MainDialog() override;

    // Whether the cursor lies within 10 pixels (horizontal plus vertical distance) of a
    // corner in `corners`, inside the screen rectangle (bounds inclusive).
    static bool IsInCorner(int corners, POINT cursor, const RECT& screen);

    void OnTimer();
    void StartMiniature(bool related, int corner);
    void ShowSettings();
    void Apply();
    BOOL NotifyTray(DWORD operation);
    void ShowTrayMenu(int x, int y);
    void OnQuit();
    void OnMiniatureCommand();
    void LoadHotkeysAndZones();
    // Waits up to `milliseconds` for a running view to end; false when it still runs.
    bool WaitForViewEnd(DWORD milliseconds);

    bool IsSettingsShown() const { return m_settingsShown; }
    bool IsViewRunning() const { return m_viewRunning.load(); }
    bool IsActivateAgain() const { return m_activateAgain.load(); }
    bool IsReloadPending() const { return m_reloadPending; }
    DesktopShower& Desktop() { return m_desktopShower; }

    // Seams for tests; production uses the system and the real view.
    ScreenState m_screen = ScreenState::System();
    ViewRunner m_viewRunner = RunMiniatureView;
    std::function<INT_PTR(MiniatureDialog&)> m_runPopup = [](MiniatureDialog& popup) { return popup.DoModal(); };
    std::function<void()> m_reloadCache;
    std::function<void()> m_toggleDesktop;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { Apply(); }
    void OnCancel() override { Apply(); }
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DispatchHotkey(int id);
    void ReloadCache();

    HICON m_hIcon = nullptr;
    bool m_settingsShown = false;
    int m_allZoneCorners = 0;
    int m_relatedZoneCorners = 0;
    int m_desktopZoneCorners = 0;
    std::atomic<bool> m_viewRunning{false};
    std::atomic<bool> m_activateAgain{false};
    HMENU m_trayMenu = nullptr;
    std::atomic<int> m_progress{0};
    int m_lastZone = 0;
    bool m_busy = false;
    KitButton m_autoStartCheck;
    bool m_zoneFired = false;
    SettingsTabCtrl m_settingsTabs;
    DesktopShower m_desktopShower;
    int m_prefetchTicks = 0;
    bool m_reloadPending = false; // settings applied during a view: reload the cache after it
};
