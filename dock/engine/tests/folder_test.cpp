// The folder item over a temporary tree: the folder's menu, hidden extensions, lazy
// sub-menus, commands that launch the real file, and the command-id range. (The long press
// on a real dock window: window_folder_test.cpp.)
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DockFixture.h"
#include "engine/Launch.h"
#include "engine/ZTDockItemFolder.h"

using tolvane::test::DockFixture;

namespace {

std::vector<CString> launched;
int launchAnswer = 0;

int RecordLaunch(const CString& file, const CString&, const CString&, int)
{
    launched.push_back(file);
    return launchAnswer;
}

std::wstring TextAt(CZTMenu& menu, int position)
{
    wchar_t text[400];
    menu.GetItemText(static_cast<UINT>(position), text, 400, MF_BYPOSITION);
    return text;
}

// The texts of the items from a position on, as a set (the system lists entries unsorted).
std::set<std::wstring> TextsFrom(CZTMenu& menu, int first)
{
    std::set<std::wstring> texts;
    for (int i = first; i < GetMenuItemCount(menu.GetHandle()); ++i)
        texts.insert(TextAt(menu, i));
    return texts;
}

int PositionOf(CZTMenu& menu, const std::wstring& text)
{
    for (int i = 0; i < GetMenuItemCount(menu.GetHandle()); ++i)
        if (TextAt(menu, i) == text)
            return i;
    return -1;
}

class Folders : public DockFixture {
protected:
    Folders()
    {
        // root: s1/ (inner.txt), s2/ (empty), a.txt, b.e7zz, c
        folder.MakeFolder(L"root");
        folder.MakeFolder(L"root/s1");
        folder.MakeFolder(L"root/s2");
        folder.MakeFolder(L"empty");
        for (const wchar_t* name : {L"root/s1/inner.txt", L"root/a.txt", L"root/b.e7zz", L"root/c"})
            folder.WriteText(name, "x");
        item.SetLink(Root());
        tolvane::SetLaunchFunction(&RecordLaunch);
        launched.clear();
    }
    ~Folders() override { tolvane::SetLaunchFunction(nullptr); }

    CString Root() const { return CString((folder / L"root").c_str()); }
    // The menu a long press shows, filled as it is before it opens.
    void Fill()
    {
        item.folderMenu.CreatePopupMenu();
        item.FillMenu(item.GetShellPath(), item.folderMenu, 0xFFFF);
    }
    UINT IdAt(CZTMenu& menu, int position) { return GetMenuItemID(menu.GetHandle(), position); }

    ZTDockItemFolder item{dock.get()};
};

} // namespace

TEST_F(Folders, LongPressOnTheModel)
{
    // Without a dock window nothing can be chosen: the menu goes at once.
    item.index = 3;
    int handled = 0;
    ASSERT_TRUE(item.OnMouseEvent(3, 10, 10, &handled));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(dock->mouseLockCount, 0);
    EXPECT_EQ(dock->menuItemIndex, 3);
    EXPECT_FALSE(item.folderMenu.IsMenu());
    EXPECT_EQ(item.HandleMessage(WM_COMMAND, 3, 0), 0) << "a closed menu takes no command";
    EXPECT_TRUE(launched.empty());

    // A folder that does not exist: no menu, nothing handled.
    item.SetLink(L"C:/no/such/folder");
    handled = 5;
    EXPECT_FALSE(item.OnMouseEvent(3, 0, 0, &handled));
    EXPECT_FALSE(item.OnMouseEvent(0, 0, 0, &handled));
}

TEST_F(Folders, MenuListsSubfoldersAndFiles)
{
    Fill();
    CZTMenu& menu = item.folderMenu;
    ASSERT_EQ(GetMenuItemCount(menu.GetHandle()), 7);
    EXPECT_EQ(TextAt(menu, 0), L"Show in Explorer");
    EXPECT_EQ(IdAt(menu, 0), 1u);
    EXPECT_EQ(GetMenuState(menu.GetHandle(), 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(TextsFrom(menu, 2), (std::set<std::wstring>{L"s1", L"s2", L"a", L"b", L"c"}));
    EXPECT_EQ(menu.GetTitle(), Root());

    // Sub-menus wait with their placeholder; files take the next ids.
    for (const wchar_t* sub : {L"s1", L"s2"}) {
        CZTMenu* child = menu.GetSubMenu(static_cast<UINT>(PositionOf(menu, sub)), MF_BYPOSITION);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetMenuItemCount(child->GetHandle()), 1);
        EXPECT_EQ(TextAt(*child, 0), L"..");
        EXPECT_EQ(child->GetTitle(), Root() + L"/" + sub);
    }
    std::set<UINT> fileIds;
    for (const wchar_t* file : {L"a", L"b", L"c"})
        fileIds.insert(IdAt(menu, PositionOf(menu, file)));
    EXPECT_EQ(fileIds, (std::set<UINT>{3, 4, 5}));
}

TEST_F(Folders, HiddenExtensionsAndRegisteredTypes)
{
    struct Case {
        bool hide, onlyRegistered;
        std::set<std::wstring> files;
    };
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L".e7reg", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"e7file"), 14);
    RegCloseKey(key);
    folder.WriteText(L"root/d.e7reg", "x");
    folder.WriteText(L"root/.profile", "x"); // all extension: the name stays

    const Case cases[] = {
        {false, false, {L"a.txt", L"b.e7zz", L"c", L"d.e7reg", L".profile"}},
        {true, false, {L"a", L"b", L"c", L"d", L".profile"}},
        {true, true, {L"d"}}, // only the registered test type stays
    };
    options.showInExplorer = false;
    for (const Case& c : cases) {
        options.hideFileExtension = c.hide;
        options.onlyRegistered = c.onlyRegistered;
        Fill();
        std::set<std::wstring> texts = TextsFrom(item.folderMenu, 0);
        texts.erase(L"s1");
        texts.erase(L"s2");
        EXPECT_EQ(texts, c.files) << c.hide << c.onlyRegistered;
    }
    RegDeleteKeyW(HKEY_CLASSES_ROOT, L".e7reg");

    // The dot-file's entry launches it.
    options.hideFileExtension = true;
    options.onlyRegistered = false;
    Fill();
    const int profile = PositionOf(item.folderMenu, L".profile");
    ASSERT_GE(profile, 0);
    EXPECT_NE(item.OnCommand(IdAt(item.folderMenu, profile), 0), 0);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], Root() + L"\\.profile");
}

TEST_F(Folders, EmptyFolderShowsEmpty)
{
    item.SetLink(CString((folder / L"empty").c_str()));
    Fill();
    EXPECT_EQ(TextsFrom(item.folderMenu, 0), (std::set<std::wstring>{L"Show in Explorer", L"", L"Empty"}));
    EXPECT_EQ(GetMenuItemCount(item.folderMenu.GetHandle()), 3);
    EXPECT_EQ(IdAt(item.folderMenu, 2), 0u);
}

TEST_F(Folders, SubMenusFillOnceAsTheyOpen)
{
    Fill();
    CZTMenu& menu = item.folderMenu;
    const int position = PositionOf(menu, L"s1");
    CZTMenu* s1 = menu.GetSubMenu(static_cast<UINT>(position), MF_BYPOSITION);
    ASSERT_NE(s1, nullptr);
    const WPARAM handle = reinterpret_cast<WPARAM>(s1->GetHandle());
    item.HandleMessage(WM_INITMENUPOPUP, handle, MAKELPARAM(position, 0));
    ASSERT_EQ(GetMenuItemCount(s1->GetHandle()), 3);
    EXPECT_EQ(TextAt(*s1, 2), L"inner");
    EXPECT_EQ(IdAt(*s1, 0), 6u); // the counter continues after the top menu's 5
    const UINT inner = IdAt(*s1, 2);

    item.HandleMessage(WM_INITMENUPOPUP, handle, MAKELPARAM(position, 0));
    EXPECT_EQ(GetMenuItemCount(s1->GetHandle()), 3);
    EXPECT_EQ(IdAt(*s1, 2), inner);

    // Its commands launch inside the sub-folder.
    EXPECT_NE(item.OnCommand(inner, 0), 0);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], Root() + L"\\s1\\inner.txt");
}

TEST_F(Folders, ASubMenuOfOneEntryFillsOnce)
{
    // s3 holds one sub-folder, s4 one file: each filled sub-menu holds a single entry.
    folder.MakeFolder(L"root/s3");
    folder.MakeFolder(L"root/s3/deep");
    folder.MakeFolder(L"root/s4");
    folder.WriteText(L"root/s4/only.txt", "x");
    options.showInExplorer = false;
    Fill();
    CZTMenu& menu = item.folderMenu;
    for (const wchar_t* name : {L"s3", L"s4"}) {
        const int position = PositionOf(menu, name);
        CZTMenu* sub = menu.GetSubMenu(static_cast<UINT>(position), MF_BYPOSITION);
        ASSERT_NE(sub, nullptr) << name;
        const WPARAM handle = reinterpret_cast<WPARAM>(sub->GetHandle());
        for (int opening = 1; opening <= 3; ++opening) {
            item.HandleMessage(WM_INITMENUPOPUP, handle, MAKELPARAM(position, 0));
            ASSERT_EQ(GetMenuItemCount(sub->GetHandle()), 1) << name << " opening " << opening;
        }
        EXPECT_NE(TextAt(*sub, 0), L"..") << name;
    }
    const UINT only = IdAt(*menu.GetSubMenu(static_cast<UINT>(PositionOf(menu, L"s4")), MF_BYPOSITION), 0);
    EXPECT_EQ(only, 4u) << "the three files took 1 to 3; filled once, the lone file took 4";
}

TEST_F(Folders, CommandsLaunchTheRealFileAndAreAlwaysTaken)
{
    Fill();
    CZTMenu& menu = item.folderMenu;
    const UINT a = IdAt(menu, PositionOf(menu, L"a"));
    launchAnswer = 0; // the launch fails
    EXPECT_NE(item.OnCommand(a, 0), 0);
    EXPECT_NE(item.OnCommand(1, 0), 0); // the Explorer item opens the folder
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], Root() + L"\\a.txt");
    EXPECT_EQ(launched[1], Root());

    // Ids the menus do not hold, control notifications and ids beyond a word are not taken.
    EXPECT_EQ(item.OnCommand(999, 0), 0);
    EXPECT_EQ(item.OnCommand(a, 1), 0);
    EXPECT_EQ(item.OnCommand(0x10000 + a, 0), 0);
    // Nor any command that was not chosen from the menu.
    EXPECT_EQ(item.HandleMessage(WM_COMMAND, a, 0), 0);
    EXPECT_EQ(launched.size(), 2u);
}

TEST_F(Folders, CommandIdsStopAtTheEndOfAWord)
{
    CZTMenu menu;
    menu.CreatePopupMenu();
    ZTDockItemFolder::SetNextCommandId(0xFFFE);
    item.FillMenu(Root(), menu, 0);
    // The Explorer item and the separator take the last two ids; no file fits any more.
    EXPECT_EQ(IdAt(menu, 0), 0xFFFEu);
    EXPECT_EQ(TextsFrom(menu, 2), (std::set<std::wstring>{L"s1", L"s2"}));
    for (int i = 0; i < GetMenuItemCount(menu.GetHandle()); ++i) {
        if (!menu.GetSubMenu(static_cast<UINT>(i), MF_BYPOSITION)) {
            EXPECT_LE(IdAt(menu, i), 0xFFFFu);
        }
    }
}
