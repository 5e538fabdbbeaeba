// The dialogs of the settings user interface behind the engine's DockDialogs: the settings
// sheet, the language dialog and (filled in as they come) the add-docklet, item properties
// and image dialogs. It keeps the one open instance of each modeless dialog; each clears its
// slot here when its window is finally destroyed.
#pragma once

#include <windows.h>

#include "engine/DockDialogs.h"

class CDlgAddDocklet;
class CDlgItemProperties;
class CDlgLanguage;
class CPropertySheetSettings;

namespace settings {

class SettingsDialogs : public tolvane::DockDialogs
{
public:
    SettingsDialogs() = default;
    ~SettingsDialogs() override;
    SettingsDialogs(const SettingsDialogs&) = delete;
    SettingsDialogs& operator=(const SettingsDialogs&) = delete;

    HWND ShowSettingsSheet() override;
    HWND ShowAddDocklet() override;
    HWND ShowLanguage() override;
    HWND ShowItemProperties(ZTDockItem* item) override;
    bool ChooseImage(HWND owner, HINSTANCE docklet, bool mayBrowse, CString& chosen) override;
    void RefreshSettingsSheet() override;
    void ItemRemoved(ZTDockItem* item) override;
    HWND SettingsSheetWindow() const override;
    HWND AddDockletWindow() const override;
    HWND LanguageWindow() const override;
    HWND ItemPropertiesWindow() const override;
    ZTDockItem* ItemPropertiesItem() const override;
    void HideAll() override;
    void DestroyAll() override;

    CPropertySheetSettings* GetSettingsSheet() const { return settingsSheet; }

private:
    CPropertySheetSettings* settingsSheet = nullptr;
    CDlgLanguage* languageDialog = nullptr;
    CDlgAddDocklet* addDockletDialog = nullptr;
    CDlgItemProperties* itemPropertiesDialog = nullptr;
};

} // namespace settings
