// What the settings sheet and its pages need from the running dock. The dock window
// implements it; the sheet reaches it through the application's dock window, and tests
// put their own dock behind it.
#pragma once

#include <windows.h>

class ZTDockOptions;

namespace settings {

class SettingsDock
{
public:
    virtual ~SettingsDock() = default;

    virtual ZTDockOptions& GetOptions() = 0;
    virtual HWND GetWindowHandle() = 0;

    // Lays the dock out again from the options; position -1 keeps the position,
    // reloadImages reloads the theme's and the items' pictures.
    virtual void ApplySettings(int position, bool reloadImages) = 0;
    virtual void SetPositionMargin(int margin) = 0;
    virtual void SetState(int state) = 0;
    virtual void ShowIndicators(bool show) = 0;
    virtual RECT GetScreenRect() = 0;
    virtual RECT GetDockRect() = 0;
    virtual int GetPosition() = 0;
    virtual int GetMaxLength() = 0;
    virtual int GetNormalLength() = 0;

    // Writes the options, and the item and exclusion lists, when saving on change is set.
    // Does nothing once the dock has begun to shut down: its items are unloaded then.
    virtual void SaveIfAutoSave(bool options, bool items) = 0;
};

} // namespace settings
