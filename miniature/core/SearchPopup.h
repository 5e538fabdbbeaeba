// The type-ahead search popup of the miniature view: an edit whose every change filters
// the miniatures by title; Enter picks the single match, Esc closes.
#pragma once

#include "KZWWindow.h"

#include <string>

class MiniatureView;

class SearchPopup : public KZWWindow
{
public:
    SearchPopup(MiniatureView& view, KZWWindow* owner);

    // Puts the text into the edit, the caret after its first character, and filters.
    void SetText(const std::wstring& text);
    std::wstring Text() const;

    void OnCreated() override;
    void OnCommand(int id) override;
    void OnClose() override;
    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int editId = -1;

private:
    MiniatureView& view_;
};
