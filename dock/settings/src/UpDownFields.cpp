// Numbers typed beside the settings pages' up-downs: taken when the field is left, when the
// page applies and when it closes.
#include "settings/UpDownFields.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "settings/PageControls.h"

namespace settings {

namespace {

std::wstring FieldText(HWND edit)
{
    const int length = ::GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int copied = ::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

} // namespace

void UpDownFields::Add(Field field)
{
    fields.push_back(std::move(field));
}

bool UpDownFields::Take(HWND page, int editId)
{
    for (const Field& field : fields) {
        if (field.editId == editId) {
            Take(page, field);
            return true;
        }
    }
    return false;
}

void UpDownFields::TakeAll(HWND page)
{
    for (const Field& field : fields)
        Take(page, field);
}

void UpDownFields::Take(HWND page, const Field& field)
{
    HWND edit = ::GetDlgItem(page, field.editId);
    // Only what the user typed: the text the page or the up-down set clears the flag.
    if (!edit || !::SendMessageW(edit, EM_GETMODIFY, 0, 0))
        return;
    const std::optional<int> typed = field.range.Read(FieldText(edit).c_str());
    if (typed && (!field.current || *typed != field.current()) && field.apply)
        field.apply(*typed);
    const int shown = typed ? *typed : field.current ? field.current() : 0;
    // A delay's arrows step through the first part of the field's range only; the up-down
    // would hold a larger value at its end and write that into the field.
    HWND upDown = ::GetDlgItem(page, field.upDownId);
    if (upDown && UpDownRange(upDown).Hold(shown) == shown)
        ::SendMessageW(upDown, UDM_SETPOS32, 0, shown);
    ::SetDlgItemInt(page, field.editId, static_cast<UINT>(shown), TRUE);
    ::SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
}

BOOL UpDownFields::ProcessWindowMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&, DWORD)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_KILLFOCUS)
            Take(page, LOWORD(wParam));
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == static_cast<UINT>(PSN_APPLY) && header->hwndFrom == ::GetParent(page))
            TakeAll(page);
        break;
    }
    case WM_DESTROY:
        // The sheet closes by Enter, Esc, its close box or its own button: what was typed
        // last counts as every other change there does.
        TakeAll(page);
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace settings
