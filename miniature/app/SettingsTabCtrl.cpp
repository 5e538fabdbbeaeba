// The settings tab control and its pages.
#include "SettingsTabCtrl.h"

#include "MiniaturePropertiesDialog.h"

// Owns the settings pages and drives them as a group. CreatePages has to run first, since
// ShowSelectedPage and SaveAll walk the list it fills; a page whose window could not be created
// stays in that list and is skipped.
void SettingsTabCtrl::CreatePages(HWND dialog)
{
    m_pages.clear();
    m_pages.push_back(std::make_unique<MiniaturePropertiesDialog>());
    for (const auto& page : m_pages)
        if (page->Create(dialog))
            page->Load();
}

void SettingsTabCtrl::ShowSelectedPage()
{
    const RECT area = PageRect();
    // Without a selection the index is negative, and the first page is shown.
    const int selected = CurSel() < 0 ? 0 : CurSel();
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        HWND page = m_pages[i]->Handle();
        if (!page)
            continue;
        const bool shown = static_cast<int>(i) == selected;
        SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    }
}

void SettingsTabCtrl::SaveAll()
{
    for (const auto& page : m_pages)
        if (page->Handle())
            page->Save();
}
