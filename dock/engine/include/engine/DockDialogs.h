// The dialogs the dock window opens: the settings sheet, the add-docklet, language and item
// properties dialogs (modeless, one of each at a time) and the modal image chooser.
// The engine holds only this interface so that it does not depend on the settings UI; the
// settings library provides the real dialogs and the program installs them at start-up
// (CZTDockApp::SetDialogs). The modeless dialogs clear their slot here when their window is
// finally destroyed.
#pragma once

#include <windows.h>

#include "kit/String.h"

class ZTDockItem;

namespace tolvane {

class DockDialogs {
public:
    virtual ~DockDialogs() = default;

    // Each Show brings the open dialog forward or creates it (modeless, no parent) and
    // returns its window; null when creation failed. The caller adds WS_EX_APPWINDOW and
    // tells the model which window to activate.
    virtual HWND ShowSettingsSheet() = 0;
    virtual HWND ShowAddDocklet() = 0;
    virtual HWND ShowLanguage() = 0;
    // `item` may be null; an open dialog takes the new item and refills itself.
    virtual HWND ShowItemProperties(ZTDockItem* item) = 0;

    // Modal image chooser over `owner`; `docklet` is the docklet library whose folder is
    // offered first (may be null); without `mayBrowse` the browse button is disabled. True
    // and the chosen path in `chosen` on OK.
    virtual bool ChooseImage(HWND owner, HINSTANCE docklet, bool mayBrowse, CString& chosen) = 0;

    // The open settings sheet re-reads the model into its pages; nothing when none is open.
    virtual void RefreshSettingsSheet() = 0;
    // An item is about to leave the model: a dialog showing it lets go of it.
    virtual void ItemRemoved(ZTDockItem* item) = 0;

    // Windows of the open dialogs, null when closed.
    virtual HWND SettingsSheetWindow() const = 0;
    virtual HWND AddDockletWindow() const = 0;
    virtual HWND LanguageWindow() const = 0;
    virtual HWND ItemPropertiesWindow() const = 0;
    // The item the open item properties dialog shows, null when none.
    virtual ZTDockItem* ItemPropertiesItem() const { return nullptr; }

    // Shut-down hides every open dialog; the application's destructor destroys what is left.
    virtual void HideAll() = 0;
    virtual void DestroyAll() = 0;
};

} // namespace tolvane
