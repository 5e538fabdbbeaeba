// The settings window's tab control with its pages: for now the single page "Miniaturing".
#pragma once

#include "KitControls.h"
#include "SettingsPage.h"

#include <memory>
#include <vector>

class SettingsTabCtrl : public KitTabControl
{
public:
    // Creates every page as a child of the dialog and loads it from the settings.
    void CreatePages(HWND dialog);
    // Puts every page on the tabs' display area, hidden, then shows the selected one.
    void ShowSelectedPage();
    void SaveAll();

private:
    std::vector<std::unique_ptr<SettingsPage>> m_pages;
};
