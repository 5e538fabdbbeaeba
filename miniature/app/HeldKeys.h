// The keys the user pressed while the progress popup was up, before the view could take them:
// kept with the Shift and Ctrl state of their moment, and turned into the input that presses
// them again once the view holds the keyboard.
#pragma once

#include <windows.h>

#include <vector>

class HeldKeys
{
public:
    // Keeps a fresh press (not a repeat of a key already down, such as the hotkey's own key
    // still held); the modifier keys themselves are not kept.
    void Hold(const MSG& keyDown, bool shift, bool control);
    bool Empty() const { return keys_.empty(); }
    // The input that presses the kept keys again in their order, each with the modifiers it
    // was pressed with that are not held now; the keys are no longer kept.
    std::vector<INPUT> TakeInput(bool shiftNow, bool controlNow);

private:
    struct Key
    {
        WORD virtualKey;
        bool shift;
        bool control;
    };
    std::vector<Key> keys_;
};
