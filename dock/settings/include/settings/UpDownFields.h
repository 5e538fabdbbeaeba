// The number fields beside a settings page's up-downs. A number the user typed into one counts
// as the setting once the field loses the focus, or when the page applies or closes with the
// sheet: held inside the field's range (TypedNumber), handed to the page as the arrows hand
// theirs, shown again and given to the up-down as its position. Text that is no number gives
// way to the setting's current value. Text the page or the up-down wrote itself (the edit's
// modified flag is clear then) is never taken, so a field the user did not type into changes
// nothing.
//
// A page lists its fields once its controls exist and chains its message map to this member
// before its property-page base: the member acts on EN_KILLFOCUS, PSN_APPLY and WM_DESTROY and
// leaves every message to the page's own map.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "settings/TypedNumber.h"

namespace settings {

class UpDownFields
{
public:
    struct Field
    {
        int editId;
        int upDownId;
        TypedNumber range;
        // The setting's value now: shown again when the text is no number.
        std::function<int()> current;
        // Takes a new value the way the up-down's arrows do.
        std::function<void(int)> apply;
    };

    void Add(Field field);

    // Takes what the user typed into that field; false when the control is none of the fields.
    bool Take(HWND page, int editId);
    // Takes what the user typed into every field.
    void TakeAll(HWND page);

    // The page's messages, chained from its map: acts on the ones named above and answers
    // FALSE, so that the page's own map still sees each of them.
    BOOL ProcessWindowMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0);

private:
    void Take(HWND page, const Field& field);

    std::vector<Field> fields;
};

} // namespace settings
