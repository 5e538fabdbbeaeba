// Opening, hiding and destroying the settings dialogs.
#include "settings/SettingsDialogs.h"

#include "engine/CZTDockApp.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"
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
    auto* sheet = new CPropertySheetSettings(caption, &settingsSheet);
    settingsSheet = sheet;
    HWND window = sheet->Create(nullptr);
    if (!window && settingsSheet == sheet) {
        settingsSheet = nullptr;
        delete sheet;
    }
    return window;
}

HWND SettingsDialogs::ShowLanguage()
{
    if (HWND open = BringForward(languageDialog))
        return open;
    CZTDockApp* app = CZTDockApp::Instance();
    if (!app || !app->GetOptions())
        return nullptr;
    auto* dialog = new CDlgLanguage(*app->GetOptions(), [app] { return app->LoadLanguage(); }, &languageDialog);
    languageDialog = dialog;
    HWND window = dialog->Create(nullptr);
    if (!window && languageDialog == dialog) {
        languageDialog = nullptr;
        delete dialog;
    }
    return window;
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
    DestroyDialog(settingsSheet);
}

// --- The add-docklet, item properties and image dialogs ---

HWND SettingsDialogs::ShowAddDocklet() { return nullptr; }

HWND SettingsDialogs::ShowItemProperties(ZTDockItem*) { return nullptr; }

bool SettingsDialogs::ChooseImage(HWND, HINSTANCE, CString&) { return false; }

void SettingsDialogs::ItemRemoved(ZTDockItem*) {}

HWND SettingsDialogs::AddDockletWindow() const { return nullptr; }

HWND SettingsDialogs::ItemPropertiesWindow() const { return nullptr; }

} // namespace settings
