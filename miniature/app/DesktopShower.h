// Show and hide desktop: every ordinary top-level window that touches a monitor's work area
// (shrunk by 10 pixels) is moved off the monitors and later put back where and as it was. While the
// desktop is shown a tiny dialog holds the focus; activating a moved window hides the
// desktop again.
#pragma once

#include "KitDialog.h"
#include "WindowTypes.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct MovedWindow
{
    HWND window = nullptr;
    RECT rect{};                 // the window rectangle before the move
    bool maximized = false;
    RECT restored{};             // a maximized window's rectangle once restored, before the move
};

class DesktopShower
{
public:
    DesktopShower();
    ~DesktopShower();
    DesktopShower(const DesktopShower&) = delete;
    DesktopShower& operator=(const DesktopShower&) = delete;

    void Show();
    void Restore();
    void Toggle();
    void RestoreIfShown();
    // Hides the desktop again when one of the considered windows became the foreground.
    void CheckForeground();

    bool IsShown() const { return m_shown; }
    const std::vector<HWND>& Windows() const { return m_windows; }
    const std::vector<MovedWindow>& Moved() const { return m_moved; }
    const std::vector<MonitorRect>& Monitors() const { return m_monitors; }
    HWND FocusDialog() const { return m_focusDialog ? m_focusDialog->Handle() : nullptr; }

    // Work rectangles shrunk by 10 on every side; a side that would cross the other meets
    // it at the midpoint.
    static std::vector<MonitorRect> ShrinkWorkAreas(std::vector<MonitorRect> monitors);
    // Whether the rectangle touches (edges included) any work rectangle.
    static bool TouchesWorkArea(const RECT& rect, const std::vector<MonitorRect>& monitors);

private:
    void Classify(HWND window);
    // Moves every moved window back, in its old place, state and stacking; activates nothing.
    void PutBack();

    bool m_shown = false;
    HWND m_foreground = nullptr; // the active window when the desktop was shown
    std::vector<MonitorRect> m_monitors;
    std::vector<HWND> m_windows;
    std::vector<MovedWindow> m_moved;
    std::vector<std::wstring> m_excludeTexts;
    std::unique_ptr<KitDialog> m_focusDialog;
    const std::set<std::wstring>& m_ignoredClasses;
};
