// The window colour dialog: frame colours of the miniature view by window title, with the
// colour shown in the list's "Color" cell; and the entry dialog for one title and colour.
#pragma once

#include "KitControls.h"
#include "KitDialog.h"
#include "WindowColorListModel.h"

#include <functional>

class SetWindowColorDialog : public KitDialog
{
public:
    explicit SetWindowColorDialog(HWND parent);
    void SetEntry(const WindowColor& entry);
    WindowColor GetEntry() const;

    KitControl m_swatch;
    std::wstring m_title;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    KitControl m_titleEdit;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintSwatch();
};

class WindowColorDialog : public KitDialog
{
public:
    explicit WindowColorDialog(HWND parent);

    void Refill();
    WindowColorListModel& Model() { return m_colors; }
    KitListView& List() { return m_list; }
    // Runs the entry dialog starting with `entry`; answers the result or false on Cancel.
    // Tests put their own in.
    std::function<bool(HWND owner, WindowColor& entry)> m_askEntry;
    // Tells the user that the title exists; tests put their own in.
    std::function<void(HWND owner)> m_reportDuplicate;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnAdd();
    void OnEdit();
    INT_PTR OnCustomDraw(NMLVCUSTOMDRAW& draw);

    KitListView m_list;
    WindowColorListModel m_colors;
};
