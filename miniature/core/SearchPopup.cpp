// SearchPopup: its label and edit, filtering on every edit notification, Esc and Enter.
#include "SearchPopup.h"

#include "MiniatureView.h"

SearchPopup::SearchPopup(MiniatureView& view, KZWWindow* owner)
    : KZWWindow(owner, L"Search for window", 520, 60), view_(view)
{
    style = WS_POPUP | WS_CAPTION | WS_SYSMENU | 0x0004;
}

void SearchPopup::OnCreated()
{
    CreateLabel(L"Search for:", 2, 4, 42, 10, 0);
    editId = CreateEdit(42, 2, 200, 12);
    FocusControl(editId);
}

std::wstring SearchPopup::Text() const
{
    // The buffer holds 1023 characters and the terminator, so longer text is cut there.
    wchar_t text[1024] = L"";
    GetWindowTextW(GetControl(editId), text, 1024);
    return text;
}

void SearchPopup::SetText(const std::wstring& text)
{
    HWND edit = GetControl(editId);
    SetWindowTextW(edit, text.c_str());
    // With the caret at 1, the next typed letter follows the first one instead of going before it.
    SendMessageW(edit, EM_SETSEL, 1, 1);
    OnCommand(editId);
}

void SearchPopup::OnCommand(int id)
{
    if (id == editId)
        view_.Filter(Text());
}

void SearchPopup::OnClose()
{
    Close();
    view_.OnSearchClosed();
}

void SearchPopup::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KEYDOWN)
        return;
    if (wParam == VK_ESCAPE)
    {
        // Posted, not sent, so this key handler returns before the close is handled.
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    else if (wParam == VK_RETURN)
    {
        // Filtering again takes the match for the text as it stands now; with no match Enter
        // leaves the popup open.
        if (MiniatureItem* item = view_.Filter(Text()))
        {
            // The choice is made before the popup's own close is queued.
            view_.CloseWith(item);
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}
