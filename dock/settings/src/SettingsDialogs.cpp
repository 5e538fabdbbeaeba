// Opening, hiding and destroying the settings dialogs.
#include "settings/SettingsDialogs.h"

#include "engine/CZTDockApp.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"
#include "settings/DlgAddDocklet.h"
#include "settings/DlgImageLoad.h"
#include "settings/DlgItemProperties.h"
#include "settings/DlgLanguage.h"
#include "settings/PropertySheetSettings.h"

namespace settings {

namespace {

HWND WindowOf(const CWindow* dialog)
{
    return dialog && ::IsWindow(dialog->m_hWnd) ? dialog->m_hWnd : nullptr;
}

// Brings an open dialog forward; answers its window, null when none is open.
HWND BringForward(const CWindow* dialog)
{
    HWND window = WindowOf(dialog);
    if (window)
        ForceForegroundWindow(window);
    return window;
}

// Destroys the dialog's window; its final message deletes it and clears the slot. The slot
// is read again afterwards, so a dialog that already deleted itself is not deleted twice.
template <class Dialog>
void DestroyDialog(Dialog*& slot)
{
    if (HWND window = WindowOf(slot))
        ::DestroyWindow(window);
    if (slot) {
        Dialog* left = slot;
        slot = nullptr;
        delete left;
    }
}

// Creates the modeless dialog held in the slot; a dialog whose window could not be made is
// deleted and the slot emptied. Answers the window or null.
template <class Dialog>
HWND CreateInSlot(Dialog*& slot, Dialog* dialog)
{
    slot = dialog;
    HWND window = dialog->Create(nullptr);
    if (!window && slot == dialog) {
        slot = nullptr;
        delete dialog;
    }
    return window;
}

} // namespace

SettingsDialogs::~SettingsDialogs()
{
    DestroyAll();
}

HWND SettingsDialogs::ShowSettingsSheet()
{
    if (HWND open = BringForward(settingsSheet))
        return open;
    CString caption;
    caption.LoadString(IDS_SETTINGS_CAPTION);
    return CreateInSlot(settingsSheet, new CPropertySheetSettings(caption, &settingsSheet));
}

HWND SettingsDialogs::ShowLanguage()
{
    if (HWND open = BringForward(languageDialog))
        return open;
    CZTDockApp* app = CZTDockApp::Instance();
    if (!app || !app->GetOptions())
        return nullptr;
    return CreateInSlot(languageDialog,
                        new CDlgLanguage(*app->GetOptions(), [app] { return app->LoadLanguage(); }, &languageDialog));
}

void SettingsDialogs::RefreshSettingsSheet()
{
    if (WindowOf(settingsSheet))
        settingsSheet->Refresh();
}

HWND SettingsDialogs::SettingsSheetWindow() const { return WindowOf(settingsSheet); }

HWND SettingsDialogs::LanguageWindow() const { return WindowOf(languageDialog); }

void SettingsDialogs::HideAll()
{
    for (HWND window : {SettingsSheetWindow(), LanguageWindow(), AddDockletWindow(), ItemPropertiesWindow()}) {
        if (window)
            ::ShowWindow(window, SW_HIDE);
    }
}

void SettingsDialogs::DestroyAll()
{
    DestroyDialog(languageDialog);
    DestroyDialog(addDockletDialog);
    DestroyDialog(itemPropertiesDialog);
    DestroyDialog(settingsSheet);
}

// --- The add-docklet, item properties and image dialogs ---

HWND SettingsDialogs::ShowAddDocklet()
{
    if (HWND open = BringForward(addDockletDialog))
        return open;
    return CreateInSlot(addDockletDialog, new CDlgAddDocklet(&addDockletDialog));
}

HWND SettingsDialogs::ShowItemProperties(ZTDockItem* item)
{
    // An open dialog writes back to its item, takes the new one and refills itself.
    if (HWND open = WindowOf(itemPropertiesDialog)) {
        itemPropertiesDialog->SetItem(item);
        ::SendMessageW(open, WM_INITDIALOG, 0, 0);
        return open;
    }
    auto* dialog = new CDlgItemProperties(&itemPropertiesDialog);
    dialog->SetItem(item);
    return CreateInSlot(itemPropertiesDialog, dialog);
}

bool SettingsDialogs::ChooseImage(HWND owner, HINSTANCE docklet, bool mayBrowse, CString& chosen)
{
    CDlgImageLoad chooser(docklet, mayBrowse ? 0 : 1);
    if (chooser.DoModal(owner) != IDOK)
        return false;
    chosen = chooser.GetPath();
    return true;
}

void SettingsDialogs::ItemRemoved(ZTDockItem* item)
{
    if (itemPropertiesDialog)
        itemPropertiesDialog->ItemRemoved(item);
}

HWND SettingsDialogs::AddDockletWindow() const { return WindowOf(addDockletDialog); }

HWND SettingsDialogs::ItemPropertiesWindow() const { return WindowOf(itemPropertiesDialog); }

ZTDockItem* SettingsDialogs::ItemPropertiesItem() const
{
    return itemPropertiesDialog ? itemPropertiesDialog->GetItem() : nullptr;
}

} // namespace settings
