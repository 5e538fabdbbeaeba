// HeldKeys: keeping key presses and pressing them again.
#include "HeldKeys.h"

namespace
{
INPUT KeyInput(WORD virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

bool IsModifier(WPARAM key)
{
    switch (key)
    {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

// Bit 30 of a key message: the key was already down before this message.
const LPARAM kWasDown = 0x40000000;
} // namespace

// Only WM_KEYDOWN passes, so a key pressed with Alt, which normally arrives as WM_SYSKEYDOWN, is
// not kept. Modifiers are left out as keys because shift and control already carry their state.
void HeldKeys::Hold(const MSG& keyDown, bool shift, bool control)
{
    if (keyDown.message != WM_KEYDOWN || (keyDown.lParam & kWasDown) || IsModifier(keyDown.wParam))
        return;
    keys_.push_back(Key{static_cast<WORD>(keyDown.wParam), shift, control});
}

std::vector<INPUT> HeldKeys::TakeInput(bool shiftNow, bool controlNow)
{
    std::vector<INPUT> input;
    for (const Key& key : keys_)
    {
        // A modifier still held needs no press of its own, and a release would end it while the
        // user holds it. Ctrl+Shift+A kept, with Ctrl held now, gives Shift down, A down, A up,
        // Shift up.
        const bool addShift = key.shift && !shiftNow;
        const bool addControl = key.control && !controlNow;
        if (addControl)
            input.push_back(KeyInput(VK_CONTROL, false));
        if (addShift)
            input.push_back(KeyInput(VK_SHIFT, false));
        input.push_back(KeyInput(key.virtualKey, false));
        input.push_back(KeyInput(key.virtualKey, true));
        if (addShift)
            input.push_back(KeyInput(VK_SHIFT, true));
        if (addControl)
            input.push_back(KeyInput(VK_CONTROL, true));
    }
    // Emptied here, so a second call returns no input and no key is pressed twice.
    keys_.clear();
    return input;
}
