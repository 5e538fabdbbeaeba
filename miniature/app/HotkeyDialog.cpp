// The hotkey dialog, and Hotkey::Edit which runs it.
#include "HotkeyDialog.h"

#include "Hotkey.h"
#include "TextUtils.h"
#include "resource.h"

namespace
{

// GetKeyState is negative while a key is down, as of the message last taken from the queue, which
// suits the call from PreTranslateMessage. Ctrl and Shift together give MOD_CONTROL | MOD_SHIFT.
int ModifiersDown()
{
    int modifiers = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= MOD_CONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= MOD_SHIFT;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= MOD_ALT;
    if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0)
        modifiers |= MOD_WIN;
    return modifiers;
}

} // namespace

// Cancelling returns before anything is assigned, so the hotkey and the button's text stay
// unchanged.
bool Hotkey::Edit(HWND parent, HWND button)
{
    HotkeyDialog dialog(parent);
    dialog.m_key = m_key;
    dialog.m_modifiers = m_modifiers;
    if (dialog.DoModal() != IDOK)
        return false;
    m_key = static_cast<uint16_t>(dialog.m_key);
    m_modifiers = static_cast<uint16_t>(dialog.m_modifiers);
    ShowOn(button);
    return true;
}

HotkeyDialog::HotkeyDialog(HWND parent) : KitDialog(IDD_HOTKEY, parent) {}

BOOL HotkeyDialog::OnInitDialog()
{
    m_keyCombo.Bind(m_hWnd, IDC_HOTKEY_KEY);
    m_shiftCheck.Bind(m_hWnd, IDC_HOTKEY_SHIFT);
    m_altCheck.Bind(m_hWnd, IDC_HOTKEY_ALT);
    m_ctrlCheck.Bind(m_hWnd, IDC_HOTKEY_CTRL);
    m_winCheck.Bind(m_hWnd, IDC_HOTKEY_WIN);
    // The combo must be filled before Select searches it.
    FillKeys();
    Select(FormatHotkey(0, m_key), m_key, m_modifiers);
    return TRUE;
}

// The item data holds the key code that OnOK reads back; the text is for display and search. The
// five character ranges together cover 33 to 96 once each, and the name table ends at key -1.
void HotkeyDialog::FillKeys()
{
    auto add = [this](const std::wstring& text, int key) {
        const int index = m_keyCombo.AddString(text);
        m_keyCombo.SetItemData(index, key);
    };
    auto addCharacters = [&](int first, int last) {
        for (int code = first; code <= last; ++code)
            add(std::wstring(1, static_cast<wchar_t>(code)), code);
    };
    addCharacters('0', '9');
    addCharacters('A', 'Z');
    addCharacters(33, 47);
    addCharacters(58, 64);
    addCharacters(91, 96);
    for (const KeyName* row = KeyNameTable; row->key != -1; ++row)
        add(row->name, row->key);
    add(L"[None]", 0);
}

void HotkeyDialog::Select(const std::wstring& keyText, int key, int modifiers)
{
    // A text already listed keeps its own item data; key is stored only for a new item, such as
    // Key 200.
    int index = m_keyCombo.FindPrefix(keyText);
    if (index < 0)
    {
        index = m_keyCombo.AddString(keyText);
        m_keyCombo.SetItemData(index, key);
    }
    m_keyCombo.SetCurSel(index);
    m_ctrlCheck.SetCheck((modifiers & MOD_CONTROL) != 0);
    m_shiftCheck.SetCheck((modifiers & MOD_SHIFT) != 0);
    m_altCheck.SetCheck((modifiers & MOD_ALT) != 0);
    m_winCheck.SetCheck((modifiers & MOD_WIN) != 0);
}

bool HotkeyDialog::PreTranslateMessage(MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    const int modifiers = ModifiersDown();
    const int key = static_cast<int>(message.wParam);
    // Enter and Escape without modifiers are left to the dialog's normal handling; with Ctrl held,
    // Enter is taken as a hotkey.
    if (modifiers == 0 && (key == VK_RETURN || key == VK_ESCAPE))
        return false;
    if (key >= 1 && key <= 4)
        return false;
    if (const wchar_t* name = FindKeyName(key))
    {
        Select(name, key, modifiers);
        return true;
    }
    // Returning false leaves the choice alone until a main key comes. The test must precede the
    // character range: VK_LWIN is 91 and would otherwise be shown as the character [.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN || key == VK_RWIN)
        return false;
    if (key >= 33 && key <= 96)
        Select(std::wstring(1, static_cast<wchar_t>(key)), key, modifiers);
    else
        Select(Format(L"Key %i", key), key, modifiers);
    return true;
}

void HotkeyDialog::OnOK()
{
    const int selected = m_keyCombo.CurSel();
    // No selection gives key 0, the same as [None].
    m_key = selected >= 0 ? static_cast<int>(m_keyCombo.ItemData(selected)) : 0;
    m_modifiers = 0;
    if (m_ctrlCheck.IsChecked())
        m_modifiers |= MOD_CONTROL;
    if (m_shiftCheck.IsChecked())
        m_modifiers |= MOD_SHIFT;
    if (m_altCheck.IsChecked())
        m_modifiers |= MOD_ALT;
    if (m_winCheck.IsChecked())
        m_modifiers |= MOD_WIN;
    EndDialog(IDOK);
}
