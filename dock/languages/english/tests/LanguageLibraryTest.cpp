// The English language library loads as a resource library and carries the dock menu,
// the numbered strings and the dialogs of the settings user interface, with the controls
// and styles the dock's code relies on.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "DialogTemplate.h"
#include "dock-resources/ResourceIds.h"
#include "settings/FileVersionInfo.h"

namespace {

// Checks the language library against what the dock's code expects of it: strings by id, menu
// commands by place, and dialog controls by id, class and style. LanguageLibrary opens the module
// anew for each test, and LanguageDialogs adds Load, which hands a dialog resource's bytes to
// ParseDialogTemplate. The Templates table names the required controls of each dialog and IsKind
// decides whether a parsed control fits its entry. Most checks read the templates as data; the
// last test creates the dialogs, because it measures pixels.
class LanguageLibrary : public testing::Test {
protected:
    // Loaded as a data file, the library runs no code, but the resource functions accept its
    // handle. A failed load leaves null here.
    HMODULE library = LoadLibraryExW(LANGUAGE_LIBRARY, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // Runs after the test body even when an ASSERT has left it early, so the module is released in
    // that case too.
    ~LanguageLibrary() override
    {
        if (library)
            FreeLibrary(library);
    }
    // The buffer starts zeroed, so an id without a string gives an empty text. Texts are cut at
    // 255 characters.
    std::wstring String(UINT id)
    {
        wchar_t text[256] = {};
        LoadStringW(library, id, text, 256);
        return text;
    }
};

TEST_F(LanguageLibrary, CarriesEveryNumberedString)
{
    ASSERT_NE(library, nullptr);
    for (UINT id : {IDS_ERROR_CAPTION, IDS_ERR_DOCK_WINDOW, IDS_ERR_HOOKS, IDS_ANIMATION_BOUNCE,
                    IDS_SETTINGS_CAPTION, IDS_ERR_LANGUAGE})
        EXPECT_FALSE(String(id).empty()) << id;
    EXPECT_EQ(String(IDS_ANIMATION_BOUNCE), L"Bounce");
    // This block of ids has no gaps, from IDS_DOCKLET_KIND_SECOND (110) to
    // IDS_BEHAVIOR_MINIMIZED_WINDOW_ICON (126), so a loop covers it. The ids after it have gaps
    // and are listed one by one.
    for (UINT id = 110; id <= 126; ++id)
        EXPECT_FALSE(String(id).empty()) << id;
    for (UINT id : {128u, 130u, 131u, 132u, 140u, 141u, 142u, 170u, 171u, 190u})
        EXPECT_FALSE(String(id).empty()) << id;
}

// The exclusions page selects string 130 with CB_SELECTSTRING from entry 0, which finds
// the first entry that begins with it, in any case, searching from the second entry.
TEST_F(LanguageLibrary, ListNamesDoNotBeginWithTheFirstOne)
{
    ASSERT_NE(library, nullptr);
    std::wstring first = String(IDS_EXCLUDED_APPLICATIONS);
    for (UINT id : {IDS_NEVER_MINIMIZED, IDS_EMPTY_LIST}) {
        std::wstring other = String(id);
        // Only as many characters of the other name as the first one has are compared: with a
        // first name of 8 characters, the other's first 8 must differ from it in more than case.
        // An empty first name would equal the empty prefix, so a missing string 130 fails here as
        // well.
        EXPECT_NE(CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, other.substr(0, first.size()).c_str(), -1,
                                 first.c_str(), -1),
                  CSTR_EQUAL)
            << id;
    }
}

// Does without the fixture, because the version reader is given the library's file name and needs
// no module handle.
TEST(LanguageLibraryVersion, NamesItselfThroughTheVersionReader)
{
    FileVersionInfo info;
    ASSERT_TRUE(info.Load(LANGUAGE_LIBRARY));
    ASSERT_TRUE(info.HasTranslation());
    EXPECT_EQ(info.GetString(L"InternalName"), CString(L"English"));
    EXPECT_FALSE(info.GetString(L"Comments").IsEmpty());
}

TEST_F(LanguageLibrary, DockMenuHasItsThreeSubMenus)
{
    ASSERT_NE(library, nullptr);
    HMENU menu = LoadMenuW(library, MAKEINTRESOURCEW(IDR_DOCK_MENU));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 3);

    HMENU settings = GetSubMenu(menu, 0);
    ASSERT_NE(settings, nullptr);
    // The first five entries are checked by position, so their order matters here and not just
    // their presence.
    const UINT checked[] = {ID_DOCK_MAGNIFICATION, ID_DOCK_ALWAYS_ON_TOP, ID_DOCK_LOCKED, ID_DOCK_AUTOHIDE,
                            ID_DOCK_MINIMIZE_TO_DOCK};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetMenuItemID(settings, i), checked[i]) << i;
    // Position 5 must open a sub-menu: GetSubMenu gives null for an ordinary command there.
    HMENU positions = GetSubMenu(settings, 5);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(GetMenuItemCount(positions), 12);
    // These commands are looked up by id, so they may stand anywhere in the menu. GetMenuState
    // answers -1 for an id it does not find.
    for (UINT id : {ID_DOCK_ADD_SEPARATOR, ID_DOCK_ADD_DOCKLET, ID_ITEM_REMOVE, ID_DOCK_SETTINGS, ID_DOCK_LANGUAGE,
                    ID_DOCK_EXIT})
        EXPECT_NE(GetMenuState(settings, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;

    HMENU items = GetSubMenu(menu, 1);
    const UINT itemCommands[] = {ID_ITEM_PROPERTIES, ID_ITEM_KEEP, ID_ITEM_EXCLUDE, ID_ITEM_CLOSE_APPLICATION};
    // Also covers a missing sub-menu, for which the count is -1 and not 4.
    ASSERT_EQ(GetMenuItemCount(items), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetMenuItemID(items, i), itemCommands[i]) << i;

    HMENU window = GetSubMenu(menu, 2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetMenuItemID(window, 0), static_cast<UINT>(ID_DOCK_EXIT));
    // Destroys the sub-menus along with the menu. No window owns it, so nothing else would free
    // it.
    DestroyMenu(menu);
}

// Any asks only that a control with the id exists, whatever its class.
enum class Kind { Any, Push, Check, Radio, Edit, Static, Combo, ListBox, Trackbar, UpDown, ListView, Tree };

// Compares the class name without regard to case, then the style bits where one class serves
// several kinds, as Button does for Push, Check and Radio.
bool IsKind(const DialogItem& item, Kind kind)
{
    auto classIs = [&](const wchar_t* name) { return _wcsicmp(item.className.c_str(), name) == 0; };
    // The button types are numbers in the low four bits, not separate flags: BS_AUTORADIOBUTTON is
    // 9 and contains the bit of BS_DEFPUSHBUTTON, which is 1. They must therefore be masked and
    // compared whole.
    DWORD button = item.style & BS_TYPEMASK;
    // The combo styles are numbers as well: CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST is 3, so
    // testing for a shared bit would let an editable combo through.
    switch (kind) {
    case Kind::Any: return true;
    case Kind::Push: return classIs(L"Button") && (button == BS_PUSHBUTTON || button == BS_DEFPUSHBUTTON);
    case Kind::Check:
        return classIs(L"Button") && (button == BS_CHECKBOX || button == BS_AUTOCHECKBOX || button == BS_3STATE ||
                                      button == BS_AUTO3STATE);
    case Kind::Radio: return classIs(L"Button") && (button == BS_RADIOBUTTON || button == BS_AUTORADIOBUTTON);
    case Kind::Edit: return classIs(L"Edit");
    case Kind::Static: return classIs(L"Static");
    // Combos are drop-down lists: an editable combo has not updated its text yet when
    // CBN_SELCHANGE arrives, and the pages read the text then.
    case Kind::Combo: return classIs(L"ComboBox") && (item.style & 3) == CBS_DROPDOWNLIST;
    case Kind::ListBox: return classIs(L"ListBox");
    case Kind::Trackbar: return classIs(TRACKBAR_CLASSW);
    case Kind::UpDown: return classIs(UPDOWN_CLASSW) && (item.style & UDS_SETBUDDYINT);
    case Kind::ListView: return classIs(WC_LISTVIEWW);
    case Kind::Tree: return classIs(WC_TREEVIEWW);
    }
    return false;
}

// Control ids are unique only within one dialog: 1105 is a static text on the position page and an
// up-down on the behavior page. An entry has meaning only together with its template.
struct ControlSpec
{
    DWORD id;
    Kind kind;
};

struct TemplateSpec
{
    UINT id;
    // Chooses the style rules: a page must be a child window with exactly the given caption, while
    // a dialog must be a captioned popup with some caption, and its null caption below is not
    // compared.
    bool page;
    const wchar_t* caption; // pages: the tab text
    std::vector<ControlSpec> controls;
};

// Built on the first call and shared by reference afterwards. When code starts to use another
// control of a dialog, its id and kind belong in this table, since a control that is not listed
// can go missing without a failure.
const std::vector<TemplateSpec>& Templates()
{
    using K = Kind;
    static const std::vector<TemplateSpec> templates = {
        {IDD_PAGE_APPEARANCE, true, L"Appearance",
         {{1022, K::Trackbar}, {1024, K::Static}, {1003, K::Check}, {1001, K::Trackbar}, {1023, K::Static},
          {1027, K::Edit}, {1026, K::UpDown}, {1005, K::Trackbar}, {1004, K::Combo}, {1071, K::Push},
          {1025, K::Check}, {1087, K::Check}, {1109, K::Static}, {1110, K::Static}}},
        {IDD_PAGE_POSITION, true, L"Position",
         {{1006, K::Radio}, {1007, K::Radio}, {1008, K::Radio}, {1014, K::Radio}, {1013, K::Radio},
          {1012, K::Radio}, {1015, K::Radio}, {1016, K::Radio}, {1017, K::Radio}, {1009, K::Radio},
          {1010, K::Radio}, {1011, K::Radio}, {1000, K::Trackbar}, {1019, K::Any}, {1020, K::Any},
          {1021, K::Any}, {1105, K::Static}}},
        {IDD_PAGE_BEHAVIOR, true, L"Behavior",
         {{1090, K::ListView}, {1039, K::Check}, {1040, K::Combo}, {1088, K::Check}, {1030, K::Edit},
          {1031, K::UpDown}, {1097, K::Any}, {1041, K::Check}, {1042, K::Combo}, {1095, K::Edit},
          {1096, K::UpDown}, {1098, K::Any}, {1099, K::Any}, {1108, K::Check}, {1103, K::Edit},
          {1105, K::UpDown}, {1102, K::Any}, {1107, K::Any}, {1100, K::Radio}, {1101, K::Radio},
          {1104, K::Combo}, {1106, K::Any}}},
        {IDD_PAGE_LABEL, true, L"Label",
         {{1028, K::Combo}, {1029, K::Combo}, {1024, K::Check}, {1025, K::Check}, {1089, K::Combo},
          {1036, K::Push}, {1037, K::Push}, {1038, K::Push}, {1066, K::Trackbar}, {1067, K::Trackbar},
          {1068, K::Trackbar}, {1074, K::Check}, {1085, K::Check}, {1045, K::Any}, {1111, K::Static}}},
        {IDD_PAGE_EXCLUSIONS, true, L"Exclusions",
         {{1028, K::Combo}, {1079, K::ListBox}, {1082, K::Push}, {1081, K::Push}, {1119, K::Edit},
          {1120, K::UpDown}, {1063, K::Edit}, {1122, K::UpDown}, {1112, K::Static}}},
        {IDD_PAGE_MENU, true, L"Menu",
         {{1124, K::Check}, {1125, K::Edit}, {1007, K::Any}, {1004, K::Check}, {1006, K::Check},
          {1011, K::Check}}},
        {IDD_PAGE_PERFORMANCE, true, L"Performance", {{1094, K::Combo}, {1092, K::Trackbar}, {1093, K::Trackbar}}},
        {IDD_IMAGE_LOAD, false, nullptr,
         {{1070, K::Push}, {1055, K::Any}, {1001, K::ListView}, {1000, K::Tree}, {1053, K::Static},
          {IDOK, K::Push}, {IDCANCEL, K::Push}}},
        {IDD_LANGUAGE, false, nullptr, {{1002, K::ListView}, {1003, K::Static}, {IDOK, K::Push}, {IDCANCEL, K::Push}}},
        {IDD_ITEM_PROPERTIES, false, nullptr,
         {{1028, K::Combo}, {1070, K::Push}, {1050, K::Push}, {1047, K::Edit}, {1046, K::Edit}, {1049, K::Edit},
          {1048, K::Edit}, {1024, K::Check}, {1025, K::Check}, {1083, K::Static}, {1082, K::Static},
          {1052, K::Any}, {IDOK, K::Push}, {IDCANCEL, K::Push}}},
        {IDD_ADD_DOCKLET, false, nullptr,
         {{1028, K::Combo}, {1056, K::ListView}, {1060, K::ListView}, {1057, K::Static}, {1058, K::Static},
          {1059, K::Edit}, {1046, K::Static}, {1061, K::Push}, {IDOK, K::Push}, {IDCANCEL, K::Push}}},
    };
    return templates;
}

class LanguageDialogs : public LanguageLibrary
{
protected:
    // A missing resource gives a default template, whose valid is false, so callers test for a
    // missing and a damaged dialog in the same way.
    DialogTemplate Load(UINT id)
    {
        HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
        if (!found)
            return {};
        // The resource's memory belongs to the module and is not freed here. The parser copies
        // what it keeps, so the result does not depend on that memory.
        HGLOBAL loaded = LoadResource(library, found);
        return ParseDialogTemplate(LockResource(loaded), SizeofResource(library, found));
    }
};

TEST_F(LanguageDialogs, EveryTemplateHasItsControlsOfTheRightKind)
{
    ASSERT_NE(library, nullptr);
    for (const TemplateSpec& spec : Templates()) {
        // Adds the dialog's id to each failure message inside the loop, where the control ids
        // alone would not tell the dialogs apart.
        SCOPED_TRACE(spec.id);
        DialogTemplate dialog = Load(spec.id);
        // An ASSERT leaves the whole test, so the templates after an invalid one are not looked at
        // in that run.
        ASSERT_TRUE(dialog.valid);
        if (spec.page) {
            EXPECT_TRUE(dialog.style & WS_CHILD);
            EXPECT_FALSE(dialog.style & WS_POPUP);
            EXPECT_EQ(dialog.caption, spec.caption);
        } else {
            // Compares the masked bits whole, because WS_CAPTION consists of two bits, one of
            // which is WS_BORDER. A plain non-zero test would accept a window with just a border.
            EXPECT_EQ(dialog.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU),
                      static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
            EXPECT_FALSE(dialog.caption.empty());
        }
        for (const ControlSpec& control : spec.controls) {
            const DialogItem* item = dialog.Find(control.id);
            // Must end the test on null, since the next line reads through the pointer.
            ASSERT_NE(item, nullptr) << control.id;
            EXPECT_TRUE(IsKind(*item, control.kind)) << control.id << " " << std::string(item->className.begin(), item->className.end());
        }
        // Every combo is a drop-down list and every up-down sets its buddy's number.
        for (const DialogItem& item : dialog.items) {
            // Goes through the template's own controls, so combos and up-downs that the table does
            // not list are held to the rule too.
            if (_wcsicmp(item.className.c_str(), L"ComboBox") == 0) {
                EXPECT_TRUE(IsKind(item, Kind::Combo)) << item.id;
            }
            if (_wcsicmp(item.className.c_str(), UPDOWN_CLASSW) == 0) {
                EXPECT_TRUE(item.style & UDS_SETBUDDYINT) << item.id;
            }
        }
    }
}

TEST_F(LanguageDialogs, PositionRadiosFormOneGroupInPositionOrder)
{
    DialogTemplate dialog = Load(IDD_PAGE_POSITION);
    ASSERT_TRUE(dialog.valid);
    // The ids do not rise steadily (1014, 1013, 1012 run backwards), so the order is written out
    // here and cannot be derived from the numbers.
    const DWORD order[] = {1006, 1007, 1008, 1014, 1013, 1012, 1015, 1016, 1017, 1009, 1010, 1011};
    int first = dialog.IndexOf(1006);
    ASSERT_GE(first, 0);
    // Asks for one control beyond the twelve radios, as the last check reads it: with the first
    // radio at index 3, the radios end at 14 and index 15 must exist.
    ASSERT_LT(first + 12, static_cast<int>(dialog.items.size()));
    for (int i = 0; i < 12; ++i) {
        const DialogItem& item = dialog.items[first + i];
        EXPECT_EQ(item.id, order[i]) << i;
        // A group runs from one control with WS_GROUP to the next. The flag on a later radio would
        // split the twelve into two groups, and a button could then stay checked in each.
        EXPECT_EQ((item.style & WS_GROUP) != 0, i == 0) << i;
    }
    // Ends the group; without the flag it would run on into the controls after the radios.
    EXPECT_TRUE(dialog.items[first + 12].style & WS_GROUP);
}

TEST_F(LanguageDialogs, GroupsUpDownsAndViews)
{
    DialogTemplate behavior = Load(IDD_PAGE_BEHAVIOR);
    DialogTemplate exclusions = Load(IDD_PAGE_EXCLUSIONS);
    ASSERT_TRUE(behavior.valid && exclusions.valid);

    // 1100 starts the start-with-Windows group and the control after 1101 ends it.
    int radio = behavior.IndexOf(1100);
    ASSERT_GE(radio, 0);
    EXPECT_TRUE(behavior.items[radio].style & WS_GROUP);
    ASSERT_EQ(behavior.items[radio + 1].id, 1101u);
    EXPECT_FALSE(behavior.items[radio + 1].style & WS_GROUP);
    ASSERT_LT(radio + 2, static_cast<int>(behavior.items.size()));
    EXPECT_TRUE(behavior.items[radio + 2].style & WS_GROUP);

    // Up-downs that get no buddy from code take the edit before them.
    struct Buddy
    {
        // Points at the templates loaded above, which outlive the loop, so they are not copied for
        // each entry.
        const DialogTemplate* dialog;
        DWORD upDown, edit;
        // Says that the edit has to accept a minus sign.
        bool negative;
    };
    for (const Buddy& b : {Buddy{&behavior, 1096, 1095, false}, Buddy{&behavior, 1105, 1103, false},
                           Buddy{&exclusions, 1120, 1119, true}, Buddy{&exclusions, 1122, 1063, true}}) {
        int index = b.dialog->IndexOf(b.upDown);
        // Greater than 0 and not just found, because the item before it is read below. It also
        // rules out the -1 of a missing id.
        ASSERT_GT(index, 0) << b.upDown;
        // With this style the up-down takes the window before it in z-order, which follows the
        // template's order. A control inserted between the two would become the buddy instead.
        EXPECT_TRUE(b.dialog->items[index].style & UDS_AUTOBUDDY) << b.upDown;
        // Their ranges pass 999: "1,000" would read back as 1.
        EXPECT_TRUE(b.dialog->items[index].style & UDS_NOTHOUSANDS) << b.upDown;
        EXPECT_EQ(b.dialog->items[index - 1].id, b.edit) << b.upDown;
        // Checked in both directions: ES_NUMBER accepts only digits, so an edit marked negative
        // must lack it and the others must have it.
        EXPECT_EQ((b.dialog->items[index - 1].style & ES_NUMBER) == 0, b.negative) << b.edit;
    }

    EXPECT_EQ(behavior.Find(1090)->style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    // The temporary template lives to the end of the whole statement, so the pointer from Find is
    // still good when the style is read.
    EXPECT_EQ(Load(IDD_LANGUAGE).Find(1002)->style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    for (auto [id, view] : {std::pair{IDD_ADD_DOCKLET, 1056u}, std::pair{IDD_ADD_DOCKLET, 1060u},
                            std::pair{IDD_IMAGE_LOAD, 1001u}}) {
        // Kept in a named variable because item points into it and is used by the checks that
        // follow.
        const DialogTemplate dialog = Load(id);
        const DialogItem* item = dialog.Find(view);
        ASSERT_NE(item, nullptr);
        // LVS_ICON is 0 and cannot be tested as a bit; only the masked view type shows it.
        EXPECT_EQ(item->style & LVS_TYPEMASK, static_cast<DWORD>(LVS_ICON)) << view;
        EXPECT_TRUE(item->style & LVS_SINGLESEL) << view;
        // The dialog owns the image lists it gives these views.
        EXPECT_TRUE(item->style & LVS_SHAREIMAGELISTS) << view;
    }
    const DialogTemplate chooser = Load(IDD_IMAGE_LOAD);
    const DialogItem* tree = chooser.Find(1000);
    // Both bits are compared at once, so a tree with lines but no buttons fails.
    EXPECT_EQ(tree->style & (TVS_HASBUTTONS | TVS_HASLINES), static_cast<DWORD>(TVS_HASBUTTONS | TVS_HASLINES));
    EXPECT_TRUE(exclusions.Find(1079)->style & WS_HSCROLL);
    // Lets the combo's drop-down list show a scroll bar when it has more entries than fit.
    EXPECT_TRUE(Load(IDD_PAGE_LABEL).Find(1029)->style & WS_VSCROLL);
}

// FALSE means not handled, which leaves each message to the dialog's default processing.
INT_PTR CALLBACK IgnoreEveryMessage(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Pixel sizes depend on the font: create the templates and measure.
TEST_F(LanguageDialogs, PreviewFramesAndPlaceholdersHoldTheirPictures)
{
    ASSERT_NE(library, nullptr);
    // The pages are child windows and cannot be created without a parent. The host lacks
    // WS_VISIBLE, so it stays hidden.
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    // Creates the dialog, measures one control in pixels and destroys the dialog again. If the
    // dialog or the control is missing, the size stays 0 x 0 and the checks below fail on it.
    auto size = [&](UINT dialogId, int control) {
        HWND dialog = CreateDialogParamW(library, MAKEINTRESOURCEW(dialogId), host, IgnoreEveryMessage, 0);
        SIZE result = {0, 0};
        RECT rect;
        // GetDlgItem gives null for an unknown id and GetWindowRect then fails, so rect is read
        // only once it has been filled.
        if (dialog && GetWindowRect(GetDlgItem(dialog, control), &rect))
            result = {rect.right - rect.left, rect.bottom - rect.top};
        if (dialog)
            DestroyWindow(dialog);
        return result;
    };
    SIZE screen = size(IDD_PAGE_POSITION, 1105);
    EXPECT_GE(screen.cx, 134);
    EXPECT_GE(screen.cy, 123);
    SIZE label = size(IDD_PAGE_LABEL, 1045);
    EXPECT_GE(label.cx, 128);
    EXPECT_GE(label.cy, 128);
    // 128 x 128, centred and 5 pixels below the centre.
    for (auto [dialogId, frame] : {std::pair{IDD_IMAGE_LOAD, 1055}, std::pair{IDD_ITEM_PROPERTIES, 1052}}) {
        SIZE preview = size(dialogId, frame);
        EXPECT_GE(preview.cx, 128) << frame;
        // The picture's lower edge has to stay inside the frame. At a height of 137 the half is
        // 68, and 68 + 5 + 64 = 137 just fits; at 136 the edge would still be at 137, one pixel
        // too low.
        EXPECT_LE(preview.cy / 2 + 5 + 64, preview.cy) << frame;
        // The upper edge, in the same way: a height of 137 gives 68 + 5 - 64 = 9.
        EXPECT_GE(preview.cy / 2 + 5 - 64, 0) << frame;
    }
    // A 32 x 32 picture 20 pixels right of and below the corner.
    for (auto [dialogId, placeholder] : {std::pair{IDD_PAGE_APPEARANCE, 1109}, std::pair{IDD_PAGE_APPEARANCE, 1110},
                                         std::pair{IDD_PAGE_LABEL, 1111}, std::pair{IDD_PAGE_EXCLUSIONS, 1112}}) {
        SIZE room = size(dialogId, placeholder);
        // 20 pixels of offset and 32 of picture make 52, in width as in height.
        EXPECT_GE(room.cx, 52) << placeholder;
        EXPECT_GE(room.cy, 52) << placeholder;
    }
    DestroyWindow(host);
}

}  // namespace
