// The "Set Hotkey" dialog: the user presses the wanted key combination (or picks the key
// from the list and ticks the modifiers). Key presses are captured before the dialog
// manager sees them, so Tab, Space and the arrows become hotkey keys.
#pragma once

#include "KitControls.h"
#include "KitDialog.h"

#include <string>

class HotkeyDialog : public KitDialog
{
public:
    explicit HotkeyDialog(HWND parent);

    KitComboBox m_keyCombo;
    KitButton m_shiftCheck;
    KitButton m_altCheck;
    KitButton m_ctrlCheck;
    KitButton m_winCheck;
    int m_modifiers = 0;
    int m_key = 0;

    // Selects the first item beginning with `keyText` (adding it with `key` as data when
    // there is none) and sets the check boxes from the modifier bits.
    void Select(const std::wstring& keyText, int key, int modifiers);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG& message) override;

private:
    void FillKeys();
};
