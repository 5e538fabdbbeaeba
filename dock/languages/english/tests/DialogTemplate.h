// Reads an extended dialog template (DLGTEMPLATEEX) into plain values, so that tests can
// check a language library's dialogs without creating them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Walks an extended dialog template once from front to back and copies what the tests look at into
// a DialogTemplate, with one DialogItem per control in template order. Every read goes through one
// bounds-checked step that clears a shared flag at the end of the data, so a short template ends
// as invalid instead of being read too far. Check valid before using Find, IndexOf or the fields,
// since a failed parse can leave them partly filled.
struct DialogItem
{
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    std::wstring className; // predefined classes by name: Button, Edit, Static, ListBox, ComboBox
    std::wstring title;
};

struct DialogTemplate
{
    // Set only by the last step of the parse, so an early return leaves it false.
    bool valid = false;
    DWORD style = 0;
    short cx = 0, cy = 0;
    std::wstring caption;
    std::wstring font;
    std::vector<DialogItem> items;

    // Answers the first item with that id, or null. The pointer leads into items and lasts only as
    // long as this template does.
    const DialogItem* Find(DWORD id) const
    {
        for (const DialogItem& item : items)
            if (item.id == id)
                return &item;
        return nullptr;
    }
    // The index gives access to the neighbours in template order; -1 means no such id.
    int IndexOf(DWORD id) const
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].id == id)
                return static_cast<int>(i);
        return -1;
    }
};

// Parses the template; answers an invalid template on any overrun.
inline DialogTemplate ParseDialogTemplate(const void* data, size_t size)
{
    DialogTemplate result;
    const BYTE* begin = static_cast<const BYTE*>(data);
    const BYTE* end = begin + size;
    const BYTE* at = begin;
    bool ok = true;
    // On overrun it answers 0 without moving on, so strings end and later fields read as zero.
    auto word = [&]() -> WORD {
        if (at + 2 > end) {
            ok = false;
            return 0;
        }
        WORD value = static_cast<WORD>(at[0] | (at[1] << 8));
        at += 2;
        return value;
    };
    auto dword = [&]() -> DWORD {
        // The low word is read in its own statement because the operands of | have no fixed order.
        DWORD low = word();
        return low | (static_cast<DWORD>(word()) << 16);
    };
    auto text = [&]() {
        std::wstring value;
        for (WORD c = word(); ok && c; c = word())
            value += static_cast<wchar_t>(c);
        return value;
    };
    // A first word of 0 means empty, 0xFFFF announces a class number, and anything else is already
    // the first character.
    auto nameOrOrdinal = [&]() {
        WORD first = word();
        if (first == 0)
            return std::wstring();
        if (first == 0xFFFF) {
            switch (word()) {
            case 0x80: return std::wstring(L"Button");
            case 0x81: return std::wstring(L"Edit");
            case 0x82: return std::wstring(L"Static");
            case 0x83: return std::wstring(L"ListBox");
            case 0x84: return std::wstring(L"ScrollBar");
            case 0x85: return std::wstring(L"ComboBox");
            default: return std::wstring(L"#");
            }
        }
        std::wstring value(1, static_cast<wchar_t>(first));
        value += text();
        return value;
    };
    // Counts from the template's start: offset 30 moves on to 32.
    auto align = [&]() {
        while ((at - begin) % 4 && at < end)
            ++at;
    };

    if (word() != 1 || word() != 0xFFFF)
        return result;
    dword(); // help id
    dword(); // extended style
    result.style = dword();
    WORD count = word();
    // The position is not kept, but must be read to reach the size.
    word();
    word();
    result.cx = static_cast<short>(word());
    result.cy = static_cast<short>(word());
    nameOrOrdinal(); // menu
    nameOrOrdinal(); // class
    result.caption = text();
    if (result.style & (DS_SETFONT | DS_SHELLFONT)) {
        word();
        word();
        word(); // italic and character set
        result.font = text();
    }
    for (WORD i = 0; ok && i < count; ++i) {
        align();
        DialogItem item;
        dword(); // help id
        item.exStyle = dword();
        item.style = dword();
        item.x = static_cast<short>(word());
        item.y = static_cast<short>(word());
        item.cx = static_cast<short>(word());
        item.cy = static_cast<short>(word());
        item.id = dword();
        item.className = nameOrOrdinal();
        item.title = nameOrOrdinal();
        // Creation data is skipped by its byte count; a count that leads past the end is caught
        // below.
        WORD extra = word();
        at += extra;
        result.items.push_back(item);
    }
    result.valid = ok && at <= end;
    return result;
}
