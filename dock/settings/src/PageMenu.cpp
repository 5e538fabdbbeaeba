// The menu tab: each handler reads all its controls, then writes the one option it stands for.
#include "settings/PageMenu.h"

#include "engine/ZTDock.h"
#include "foundation/ZTDockOptions.h"
#include "settings/DialogDock.h"

// Moves the dock's menu options between the options object and the page's controls, with the bound
// members in between. Opening copies the options into the members and lets DoDataExchange(FALSE)
// show them; a command handler reads the controls back with DoDataExchange(TRUE) and stores its
// own option. With no dock the controls still respond, but nothing is stored.
LRESULT CPageMenu::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    dock = settings::CurrentDock();
    DoDataExchange(FALSE);
    if (dock) {
        const ZTDockOptions& options = *dock->options;
        showInExplorer = options.showInExplorer;
        hideFileExtension = options.hideFileExtension;
        onlyRegistered = options.onlyRegistered;
        showInExplorerLabel = options.showInExplorerLabel;
        showSettingsAllItems = options.showSettingsAllItems;
    }
    EnableLabel(showInExplorer);
    DoDataExchange(FALSE);
    // Set last: OnLabelChanged stores nothing until then, so a call that comes while the exchanges
    // above fill the controls leaves the option alone.
    initialized = true;
    return TRUE;
}

void CPageMenu::EnableLabel(bool enable)
{
    ::EnableWindow(GetDlgItem(kLabelCaptionId), enable);
    ::EnableWindow(GetDlgItem(kShowInExplorerLabelId), enable);
}

LRESULT CPageMenu::OnShowInExplorer(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    EnableLabel(showInExplorer);
    if (dock)
        dock->options->showInExplorer = showInExplorer;
    return 0;
}

LRESULT CPageMenu::OnCheckBox(WORD, WORD id, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (!dock)
        return 0;
    ZTDockOptions& options = *dock->options;
    // The exchange has refreshed every bound member, but only the option of the clicked box is
    // stored; an id not listed here stores nothing.
    switch (id) {
    case kHideFileExtensionId: options.hideFileExtension = hideFileExtension; break;
    case kOnlyRegisteredId: options.onlyRegistered = onlyRegistered; break;
    case kShowSettingsAllItemsId: options.showSettingsAllItems = showSettingsAllItems; break;
    default: break;
    }
    return 0;
}

LRESULT CPageMenu::OnLabelChanged(WORD, WORD, HWND, BOOL&)
{
    DoDataExchange(TRUE);
    if (initialized && dock)
        dock->options->showInExplorerLabel = showInExplorerLabel;
    return 0;
}
