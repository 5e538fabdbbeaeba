// The settings tab control and its page.
#include "SettingsTabCtrl.h"

#include "resource.h"

void SettingsTabCtrl::CreatePages(HWND dialog)
{
    m_page = std::make_unique<KitDialog>(IDD_SETTINGS_PAGE);
    m_page->Create(dialog);
}

void SettingsTabCtrl::ShowSelectedPage()
{
    if (!m_page || !m_page->Handle())
        return;
    const RECT area = PageRect();
    SetWindowPos(m_page->Handle(), HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_SHOWWINDOW);
}
