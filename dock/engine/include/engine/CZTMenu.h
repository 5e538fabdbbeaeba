// An owner-drawn popup menu whose items carry a text, an optional 16 x 16 picture and an
// optional sub-menu. Folder items list their folder's contents with it and fill sub-menus
// lazily as they open.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "kit/String.h"

class CZTMenu {
public:
    // What each item carries as its item data; owned by the menu that holds the item.
    struct Record {
        Gdiplus::Bitmap* picture = nullptr;
        CString text;
        CZTMenu* subMenu = nullptr;
        CZTMenu* owner = nullptr;
        // The real file name when the text shows a shortened one; empty otherwise.
        CString fileName;
    };

    CZTMenu() = default;
    CZTMenu(const CZTMenu&) = delete;
    CZTMenu& operator=(const CZTMenu&) = delete;

    virtual ~CZTMenu();
    virtual void DrawItem(DRAWITEMSTRUCT* draw);
    virtual void MeasureItem(MEASUREITEMSTRUCT* measure);

    // Gives the object a new empty popup menu (after Destroy, or the first time).
    bool CreatePopupMenu();
    HMENU GetHandle() const { return menu; }
    bool IsMenu() const { return menu && ::IsMenu(menu); }

    // With MF_POPUP, idOrSubMenu is a CZTMenu* whose menu becomes the item's sub-menu; the
    // sub-menu is owned from then on. The picture is owned from now on in every case.
    bool AppendItem(UINT flags, UINT_PTR idOrSubMenu, const wchar_t* text, Gdiplus::Bitmap* picture,
                    const wchar_t* fileName = nullptr);
    bool RemoveItem(UINT item, UINT flags);
    // Copies at most capacity - 1 characters; answers how many.
    int GetItemText(UINT item, wchar_t* buffer, int capacity, UINT flags) const;
    CString GetItemFileName(UINT item, UINT flags) const;
    CZTMenu* GetSubMenu(UINT item, UINT flags) const;
    CZTMenu* GetItemOwner(UINT item, UINT flags) const;
    CZTMenu* FindMenu(HMENU handle);
    // The menu, this one or a sub-menu, that holds an item whose item data is data; null
    // when none does (data is never read).
    CZTMenu* FindRecordOwner(ULONG_PTR data);
    const CString& GetTitle() const { return title; }
    void SetTitle(const wchar_t* text) { title = text ? text : L""; }
    CZTMenu* GetParent() const { return parent; }
    void FreeItems();
    void Destroy();

private:
    Record* RecordOf(UINT item, UINT flags) const;

    HMENU menu = nullptr;
    CString title;
    CZTMenu* parent = nullptr;
};

// x of a menu placed at (x, y): unchanged when a monitor holds the point, else clamped to the
// nearest monitor's work area (only x; the dock may stand partly off the screen).
int ClampToWorkArea(int x, int y);
