// The "Miniaturing" settings page: hot-zone corners, the three hotkeys, the view's
// background and the advanced switches.
#pragma once

#include "Hotkey.h"
#include "KitControls.h"
#include "MiniaturePageModel.h"
#include "SettingsPage.h"

#include <functional>
#include <string>

class MiniaturePropertiesDialog : public SettingsPage
{
public:
    MiniaturePropertiesDialog();

    void Load() override;
    void Save() override;

    // The file chooser; tests put their own in. Answers the chosen path or false.
    std::function<bool(HWND owner, std::wstring& path)> m_chooseFile;

    int m_allZoneCorners = 0;
    int m_relatedZoneCorners = 0;
    int m_desktopZoneCorners = 0;
    Hotkey m_allHotkey;
    Hotkey m_desktopHotkey;
    Hotkey m_relatedHotkey;
    KitButton m_liveUpdateCheck;
    KitComboBox m_upperRightCombo;
    KitComboBox m_upperLeftCombo;
    KitComboBox m_lowerLeftCombo;
    KitComboBox m_lowerRightCombo;
    KitButton m_zoomCheck;
    KitButton m_allHotkeyButton;
    KitButton m_relatedHotkeyButton;
    KitButton m_desktopHotkeyButton;
    KitButton m_prefetchCheck;
    KitControl m_gradient1Swatch;
    KitControl m_gradient2Swatch;
    KitControl m_backgroundFileEdit;
    KitButton m_gradientRadio;
    KitButton m_fileRadio;

protected:
    BOOL OnInitDialog() override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A page is never ended by Return or Escape; the main dialog handles those.
    void OnOK() override {}
    void OnCancel() override {}

private:
    KitComboBox& Combo(int corner);
    CornerChoices CurrentChoices();
    void ShowChoices(const CornerChoices& choices);
    void OnCornerChanged(int corner);
    void ChooseGradient(const char* key);
    void ChooseBackgroundFile();
    void ShowBackgroundFile();
};
