// The settings window's tab control with its pages. For now a single "Miniaturing" tab
// without controls on its page.
#pragma once

#include "KitControls.h"
#include "KitDialog.h"

#include <memory>

class SettingsTabCtrl : public KitTabControl
{
public:
    void CreatePages(HWND dialog);
    void ShowSelectedPage();
    void SaveAll() {}

private:
    std::unique_ptr<KitDialog> m_page;
};
