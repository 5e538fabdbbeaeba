// Item clicks, context menus and drops of the plain item: launching and bringing a running
// instance forward, the context menu built from the shell's menu and the dock menu's parts
// (copies, check marks, greyed commands), the right click's menu loop, dropped files handed
// to the target whole.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeDataObject.h"
#include "MenuCloser.h"
#include "MenuDock.h"
#include "RecordingLaunch.h"
#include "StartedProgram.h"
#include "TestFiles.h"
#include "dock-resources/ResourceIds.h"
#include "engine/Launch.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockItemSep.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane::test {
namespace {

// Runs clicks, drops and menu building on dock items tied to a MenuDock and reads the outcome from
// recorded launches, the dock's fields and the menu handles. The fixture gives each test its own
// folder, options, dock and menus; a test sets the options it needs, adds items and calls them
// directly. Launches go through RecordingLaunch, whose call list and answer are static, so it must
// exist before the click or drop, and making another one empties the list. Right clicks block in
// the menu's own loop, so whatever ends the menu has to be arranged before the click.
class ItemMenus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoInitialize(nullptr);
        language = LoadLibraryW(LANGUAGE_LIBRARY_PATH);
    }
    static void TearDownTestSuite() { CoUninitialize(); }

    // The dock keeps using the options by pointer, so they are declared ahead of it and outlive
    // it. The menus are only lent to the dock: a test that replaces the dock has to set the
    // pointer again.
    ItemMenus()
    {
        // The folder's path has no trailing separator, so one is added here.
        options.appFolder = CString(folder.Path().c_str()) + L"/";
        dock = std::make_unique<MenuDock>(&options);
        menus = std::make_unique<ZTDockMenu>(language);
        dock->menus = menus.get();
    }

    // A shortcut item in the dock linking to the path.
    ZTDockItem* AddShortcut(const std::wstring& link)
    {
        auto* item = new ZTDockItem(dock.get());
        item->SetLink(link.c_str());
        // Inserting at the current count appends, so items stand in the order the test adds them.
        // The returned pointer is for the test to look at; no test deletes it.
        dock->InsertItem(item, dock->count);
        return item;
    }

    // Looks the command up by id, which also searches the sub-menus. A command that is not there
    // answers 0xFFFFFFFF, a value with every flag set, so presence is tested by comparing with
    // that value and not by a single flag.
    static UINT StateOf(HMENU menu, UINT command)
    {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE;
        if (!GetMenuItemInfoW(menu, command, FALSE, &info))
            return 0xFFFFFFFF;
        return info.fState;
    }
    static std::wstring TextAt(HMENU menu, int position)
    {
        // The buffer starts zeroed, so a separator or a position past the end gives an empty
        // string; longer texts are cut at 127 characters.
        wchar_t text[128] = {};
        GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
        return text;
    }
    // Position of the popup with that text, -1 when none.
    static int PopupPosition(HMENU menu, const wchar_t* text)
    {
        // Only entries that open a sub-menu count, so a plain command with the same text is passed
        // over.
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            if (GetSubMenu(menu, i) && TextAt(menu, i) == text)
                return i;
        return -1;
    }

    static HMODULE language;
    TempFolder folder;
    ZTDockOptions options;
    std::unique_ptr<MenuDock> dock;
    std::unique_ptr<ZTDockMenu> menus;
};
HMODULE ItemMenus::language = nullptr;

TEST_F(ItemMenus, ContextMenuOfAFileHasTheShellPartSettingsRuleAndGreyedCommands)
{
    // The shell builds its menu part for a file that exists, so the item needs a real one to link
    // to.
    folder.WriteText(L"a.txt", "text");
    struct Case {
        bool separatorInDock;
        bool showSettingsAllItems;
        bool savable;
        bool running;
        bool settingsExpected;
    };
    // Settings are expected when the dock has no separator or the option shows them on all items.
    // The second row has a separator and the option off, the one combination here that leaves them
    // out; the third has the separator too, but the option brings them back.
    const Case cases[] = {
        {false, false, true, false, true},
        {true, false, false, true, false},
        {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // A new dock for each row, so that a separator inserted for an earlier row cannot decide
        // this one.
        dock = std::make_unique<MenuDock>(&options);
        dock->menus = menus.get();
        options.showSettingsAllItems = c.showSettingsAllItems;
        if (c.separatorInDock)
            dock->InsertItem(new ZTDockItemSep(dock.get()), 0);
        ZTDockItem* item = AddShortcut(folder / L"a.txt");
        item->savable = c.savable;
        item->running = c.running;

        HMENU menu = CreatePopupMenu();
        ASSERT_TRUE(item->BuildContextMenu(menu));
        // The shell's commands stand at the top in the ids 1..0x7FFF.
        const UINT first = GetMenuItemID(menu, 0);
        // The range also rules out the other kinds of entry: GetMenuItemID gives 0 for a separator
        // and 0xFFFFFFFF for a popup.
        EXPECT_TRUE(first >= 1 && first <= 0x7FFF) << first;
        EXPECT_NE(item->shellMenu, nullptr);
        EXPECT_GT(dock->handlersSet, 0) << "the dock keeps the shell menu's handlers";

        const int settings = PopupPosition(menu, L"Tolvane Settings");
        EXPECT_EQ(settings >= 0, c.settingsExpected) << c.separatorInDock << c.showSettingsAllItems;
        if (settings >= 0) {
            HMENU copy = GetSubMenu(menu, settings);
            EXPECT_NE(copy, menus->GetDockSettingsMenu()) << "a copy, not the dock menu";
            // The positions are the sixth entry of the settings menu, counted from 0. The test
            // sets no position, so the mark comes from the value the options start with.
            HMENU positions = GetSubMenu(copy, 5);
            EXPECT_TRUE(StateOf(positions, ID_POSITION_BOTTOM_CENTER) & MFS_CHECKED) << "position 4 marked";
        }
        // The two commands follow the item's state in opposite senses: keeping is greyed when the
        // item is savable already, closing is greyed when it is not running. In the first row both
        // are greyed, in the second neither.
        EXPECT_EQ((StateOf(menu, ID_ITEM_KEEP) & MFS_GRAYED) != 0, c.savable);
        EXPECT_EQ((StateOf(menu, ID_ITEM_CLOSE_APPLICATION) & MFS_GRAYED) != 0, !c.running);
        EXPECT_NE(StateOf(menu, ID_ITEM_PROPERTIES), 0xFFFFFFFFu);
        // The popups go first, while the menu can still be walked to find them; afterwards only
        // the top level is left to destroy.
        ZTDockItem::DestroySubMenus(menu);
        DestroyMenu(menu);
    }
}

TEST_F(ItemMenus, SettingsMenuMarksOptionsAndGreysEditingWhileLocked)
{
    options.magnification = true;
    options.alwaysOnTop = false;
    options.locked = true;
    options.automaticHide = true;
    options.minimizeToDock = false;
    // Position 9 is the first of the right edge's three, counting from 0 as in the table of
    // CheckPositionMarksTheCommandOfEachPosition.
    options.position = 9;
    dock = std::make_unique<MenuDock>(&options);
    dock->menus = menus.get();
    // Lives on the stack and is not inserted in the dock: building the menu needs only the dock
    // pointer. Its menu carries the settings entries at the top level, so the positions are found
    // at index 5 of the menu itself and not inside a settings popup.
    ZTDockItemSep separator(dock.get());
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(separator.BuildContextMenu(menu));
    const std::pair<UINT, bool> marks[] = {{ID_DOCK_MAGNIFICATION, true}, {ID_DOCK_ALWAYS_ON_TOP, false},
                                           {ID_DOCK_LOCKED, true},        {ID_DOCK_AUTOHIDE, true},
                                           {ID_DOCK_MINIMIZE_TO_DOCK, false}};
    for (const auto& [command, on] : marks)
        EXPECT_EQ((StateOf(menu, command) & MFS_CHECKED) != 0, on) << command;
    for (UINT command : {ID_DOCK_ADD_SEPARATOR, ID_ITEM_REMOVE, ID_DOCK_ADD_DOCKLET})
        EXPECT_TRUE(StateOf(menu, command) & MFS_GRAYED) << command;
    EXPECT_TRUE(StateOf(GetSubMenu(menu, 5), ID_POSITION_RIGHT_TOP) & MFS_CHECKED) << "a separator marks the position";
    // The dock menu itself is never changed.
    EXPECT_FALSE(StateOf(menus->GetDockSettingsMenu(), ID_DOCK_MAGNIFICATION) & MFS_CHECKED);
    ZTDockItem::DestroySubMenus(menu);
    DestroyMenu(menu);
}

TEST_F(ItemMenus, CopyMenuCopiesSeparatorsPopupsAndStatesLeavingTheSourceAlone)
{
    // Built from the inside out, three levels deep, so that the copy has to recurse: source holds
    // P, P holds Q, and Q holds the entry 12.
    HMENU inner = CreatePopupMenu();
    AppendMenuW(inner, MF_STRING, 12, L"deep");
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 11, L"B");
    AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"Q");
    HMENU source = CreatePopupMenu();
    AppendMenuW(source, MF_STRING | MF_GRAYED | MF_CHECKED, 10, L"A");
    AppendMenuW(source, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(source, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"P");
    HMENU target = CreatePopupMenu();
    AppendMenuW(target, MF_STRING, 5, L"already");

    ZTDockItem::CopyMenu(target, source);
    // One entry was there, one separator is put between, and three are copied: 1 + 1 + 3 = 5. So A
    // stands at 2, the source's own separator at 3 and the popup P at 4.
    ASSERT_EQ(GetMenuItemCount(target), 5);
    EXPECT_EQ(GetMenuState(target, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR))
        << "a separator first when the target has items";
    EXPECT_EQ(GetMenuItemID(target, 2), 10u);
    EXPECT_EQ(TextAt(target, 2), L"A");
    const UINT state = GetMenuState(target, 2, MF_BYPOSITION);
    EXPECT_TRUE(state & MF_GRAYED);
    EXPECT_TRUE(state & MF_CHECKED);
    EXPECT_EQ(GetMenuState(target, 3, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    HMENU copiedPopup = GetSubMenu(target, 4);
    ASSERT_NE(copiedPopup, nullptr);
    // The copy needs a popup handle of its own, because destroying a menu takes its popups with it
    // and a shared one would vanish from the source too.
    EXPECT_NE(copiedPopup, popup);
    EXPECT_EQ(TextAt(target, 4), L"P");
    EXPECT_EQ(GetMenuItemID(copiedPopup, 0), 11u);
    HMENU copiedInner = GetSubMenu(copiedPopup, 1);
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(GetMenuItemID(copiedInner, 0), 12u);

    EXPECT_EQ(GetMenuItemCount(source), 3);
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    // Nothing is copied from or into what is not a menu, or from an empty menu.
    HMENU empty = CreatePopupMenu();
    // The count staying at 5 also shows that an empty source does not leave a dividing separator
    // behind.
    ZTDockItem::CopyMenu(target, empty);
    ZTDockItem::CopyMenu(target, nullptr);
    EXPECT_EQ(GetMenuItemCount(target), 5);

    // Run on the copy alone: its popup must be gone while the source's still stands. The source's
    // popups then go with the source when it is destroyed below.
    ZTDockItem::DestroySubMenus(target);
    EXPECT_FALSE(IsMenu(copiedPopup));
    EXPECT_TRUE(IsMenu(popup));
    for (HMENU menu : {target, source, empty})
        DestroyMenu(menu);
}

TEST_F(ItemMenus, CheckPositionMarksTheCommandOfEachPosition)
{
    const UINT commands[12] = {ID_POSITION_TOP_LEFT,     ID_POSITION_TOP_CENTER,   ID_POSITION_TOP_RIGHT,
                               ID_POSITION_BOTTOM_LEFT,  ID_POSITION_BOTTOM_CENTER, ID_POSITION_BOTTOM_RIGHT,
                               ID_POSITION_LEFT_TOP,     ID_POSITION_LEFT_CENTER,  ID_POSITION_LEFT_BOTTOM,
                               ID_POSITION_RIGHT_TOP,    ID_POSITION_RIGHT_CENTER, ID_POSITION_RIGHT_BOTTOM};
    // The first and last rounds, -1 and 12, lie just outside the twelve positions. No index equals
    // them, so every command must stay unmarked.
    for (int position = -1; position <= 12; ++position) {
        HMENU menu = CreatePopupMenu();
        // A fresh copy each round, so a mark left from the previous position cannot be mistaken
        // for this one's.
        ZTDockItem::CopyMenu(menu, GetSubMenu(menus->GetDockSettingsMenu(), 5));
        ZTDockItem::CheckPosition(position, menu);
        for (int i = 0; i < 12; ++i) {
            const bool checked = (StateOf(menu, commands[i]) & MFS_CHECKED) != 0;
            EXPECT_EQ(checked, i == position) << "position " << position << " command " << i;
        }
        DestroyMenu(menu);
    }
    // The radio range is the given sub-menu's own: marking a second menu leaves the first alone.
    HMENU first = CreatePopupMenu();
    // Both calls below mark this one menu, which holds just two of the twelve commands. Position 3
    // marks the first entry and position 4 then moves the mark to the second, since a radio group
    // keeps a single mark.
    AppendMenuW(first, MF_STRING, ID_POSITION_BOTTOM_LEFT, L"a");
    AppendMenuW(first, MF_STRING, ID_POSITION_BOTTOM_CENTER, L"b");
    ZTDockItem::CheckPosition(3, first);
    ZTDockItem::CheckPosition(4, first);
    EXPECT_FALSE(StateOf(first, ID_POSITION_BOTTOM_LEFT) & MFS_CHECKED);
    EXPECT_TRUE(StateOf(first, ID_POSITION_BOTTOM_CENTER) & MFS_CHECKED);
    DestroyMenu(first);
}

// A drop handle as the shell builds it: DROPFILES followed by the wide names, each ended, and
// one more terminator.
HGLOBAL MakeDrop(const std::vector<std::wstring>& names)
{
    // Starts at 2 for the two terminators written after the last name. One name "ab" needs 2 + 3 =
    // 5 characters: two letters, its own end and those two.
    size_t characters = 2;
    for (const auto& name : names)
        characters += name.size() + 1;
    // The memory is movable, so it has to be locked before it is written. The caller frees the
    // handle.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // An offset in bytes from the start of the header, so the names must begin right behind it,
    // where text points.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(header + 1);
    for (const auto& name : names) {
        wcscpy(text, name.c_str());
        text += name.size() + 1;
    }
    // Two terminators, so that a list without names also ends in a double one.
    text[0] = L'\0';
    text[1] = L'\0';
    GlobalUnlock(memory);
    return memory;
}

TEST_F(ItemMenus, DroppedFilesReachTheTargetWholeAndQuotedWhenTheyHoldBlanks)
{
    RecordingLaunch launches;
    ZTDockItem* item = AddShortcut(L"C:\\tools\\viewer.exe");
    item->workFolder = L"C:\\tools";
    item->showCommand = 3;
    // 407 characters, well past MAX_PATH (260), so a name read through a buffer of that size would
    // arrive cut.
    const std::wstring longName = L"C:\\" + std::wstring(400, L'x') + L".txt";
    HGLOBAL drop = MakeDrop({L"C:\\a.txt", L"C:\\My Files\\b.txt", longName});
    EXPECT_TRUE(item->DropFiles(static_cast<HDROP>(drop)));
    ASSERT_EQ(RecordingLaunch::Calls().size(), 1u);
    const LaunchCall& call = RecordingLaunch::Calls()[0];
    EXPECT_STREQ(call.file, L"C:\\tools\\viewer.exe");
    // Each name is followed by a blank, the last one too, and only the name that holds a blank is
    // quoted.
    const std::wstring expected = L"C:\\a.txt \"C:\\My Files\\b.txt\" " + longName + L" ";
    EXPECT_EQ(std::wstring(call.arguments), expected);
    EXPECT_STREQ(call.folder, L"C:\\tools");
    EXPECT_EQ(call.showCommand, 3);
    // The handle is still the test's after the drop, so it is freed here.
    GlobalFree(drop);

    EXPECT_FALSE(item->DropFiles(nullptr));
    EXPECT_EQ(RecordingLaunch::Calls().size(), 1u);
}

TEST_F(ItemMenus, NoDropWithoutDataOrOnAnEmptyOrWebTarget)
{
    FakeDataObject data;
    ZTDockItem* empty = AddShortcut(L"");
    ZTDockItem* web = AddShortcut(L"http://example.invalid/page");
    ZTDockItem* program = AddShortcut(L"C:\\windows\\notepad.exe");
    EXPECT_FALSE(program->AcceptsDrop(nullptr));
    EXPECT_FALSE(empty->AcceptsDrop(&data));
    EXPECT_FALSE(web->AcceptsDrop(&data));
    // The targets are refused on their links alone, before the data object is asked for anything.
    EXPECT_EQ(data.dataRequests, 0);
}

TEST_F(ItemMenus, LeftClickLaunchesOrDoesNothingWithoutALink)
{
    RecordingLaunch launches;
    ZTDockItem* nothing = AddShortcut(L"");
    // Starts at a value other than 0, so that the 0 below proves the click wrote it.
    int handled = 7;
    EXPECT_FALSE(nothing->OnMouseEvent(0, 10, 10, &handled));
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(RecordingLaunch::Calls().empty());

    ZTDockItem* program = AddShortcut(L"C:\\tools\\viewer.exe");
    program->arguments = L"-x";
    // Not a real window: the test only compares the handle. A right click, which shows a menu,
    // needs a real owner.
    dock->window = reinterpret_cast<HWND>(0x1234);
    EXPECT_TRUE(program->OnMouseEvent(0, 10, 10, &handled));
    ASSERT_EQ(RecordingLaunch::Calls().size(), 1u);
    EXPECT_STREQ(RecordingLaunch::Calls()[0].arguments, L"-x");
    EXPECT_EQ(dock->windowToActivate, dock->window) << "the dock takes the focus back";
    EXPECT_EQ(dock->mouseLockCount, 0) << "the launch's mouse lock is released";

    // Empties the shared call list and makes launches report failure from here on, though the
    // first recorder is still in scope.
    RecordingLaunch failing(0);
    // Cleared so that the handle from the successful click above cannot pass for one set by the
    // failed launch.
    dock->windowToActivate = nullptr;
    EXPECT_FALSE(program->OnMouseEvent(0, 10, 10, &handled)) << "a failed launch does not bounce";
    EXPECT_EQ(dock->windowToActivate, nullptr);
    EXPECT_FALSE(program->OnMouseEvent(2, 10, 10, &handled)) << "middle click";
}

TEST_F(ItemMenus, SameInstanceBringsTheRunningWindowBackInsteadOfLaunching)
{
    RecordingLaunch launches;
    suite::test::StartedProgram program(Backslashed(WINPROG_PATH), L"", L"minimized");
    HWND window = program.Window(L"TolvaneTestWindowProgram", 5000);
    ASSERT_NE(window, nullptr);
    // Waiting matters: were the window not yet minimized at the click, the later check that it is
    // restored would prove nothing.
    ASSERT_TRUE(suite::test::WaitFor([&] { return IsIconic(window) != FALSE; }, 5000))
        << "the window program shows its window minimized";

    ZTDockItem* item = AddShortcut(Backslashed(WINPROG_PATH));
    item->sameInstance = true;
    int handled = 0;
    EXPECT_FALSE(item->OnMouseEvent(0, 0, 0, &handled)) << "no bounce";
    EXPECT_TRUE(RecordingLaunch::Calls().empty()) << "nothing launched";
    // The other program applies the placement on its own thread.
    EXPECT_TRUE(suite::test::WaitFor([&] { return !IsIconic(window); }, 1000)) << "the minimized window is restored";
    EXPECT_EQ(dock->windowToActivate, window);
    ASSERT_EQ(dock->activated.size(), 1u);
    EXPECT_EQ(dock->activated[0], window);

    PostMessageW(window, WM_CLOSE, 0, 0);
    // The program has to be gone before the next click, or the item would find it again and bring
    // it forward instead of launching.
    EXPECT_TRUE(program.Ended(5000));

    // Without a running instance the click launches.
    EXPECT_TRUE(item->OnMouseEvent(0, 0, 0, &handled));
    EXPECT_EQ(RecordingLaunch::Calls().size(), 1u);
}

// Records the menu the right click shows, with its sub-menus, and closes it at once.
class RecordingItem : public ZTDockItem {
public:
    using ZTDockItem::ZTDockItem;
    // Records after the base class has filled the menu, since it comes in empty. The handles are
    // kept only to ask later whether they still name menus; they are not owned here. The lock
    // count is read at this point because it is back to 0 once the click returns.
    bool BuildContextMenu(HMENU menu) override
    {
        const bool built = ZTDockItem::BuildContextMenu(menu);
        shown = menu;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            if (HMENU sub = GetSubMenu(menu, i))
                subMenus.push_back(sub);
        lockDuringMenu = dock->mouseLockCount;
        return built;
    }
    HMENU shown = nullptr;
    std::vector<HMENU> subMenus;
    int lockDuringMenu = 0;
};

// Answers an empty list when the file cannot be opened, so a log that was not written shows up as
// a failed comparison. A line longer than 255 characters comes back in pieces.
std::vector<std::string> ReadLines(const std::wstring& path)
{
    std::vector<std::string> lines;
    FILE* file = _wfopen(path.c_str(), L"r");
    if (!file)
        return lines;
    char line[256];
    while (fgets(line, sizeof(line), file)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        lines.push_back(text);
    }
    fclose(file);
    return lines;
}

TEST_F(ItemMenus, RightClickShowsTheMenuBetweenHookDisableAndEnable)
{
    const std::wstring log = folder / L"hook.log";
    // The hook library reads its log's name from the C runtime's environment.
    _wputenv_s(L"ZTHOOK_RECORD_LOG", log.c_str());
    folder.WriteText(L"c.txt", "text");
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    dock->window = owner;
    auto* item = new RecordingItem(dock.get());
    item->SetLink((folder / L"c.txt").c_str());
    // A plain item takes index 0, so that the expected menuItemIndex of 1 cannot be confused with
    // the first item's.
    dock->InsertItem(new ZTDockItem(dock.get()), 0);
    dock->InsertItem(item, 1);
    // Must come before the click, which does not return until the menu is closed.
    CloseMenuSoon();
    int handled = 5;
    EXPECT_TRUE(item->OnMouseEvent(1, 100, 100, &handled));
    EXPECT_EQ(handled, 0);
    // Emptied again so that later tests in this process do not go on writing to this test's log.
    _wputenv_s(L"ZTHOOK_RECORD_LOG", L"");

    EXPECT_EQ(dock->menuItemIndex, 1);
    EXPECT_EQ(item->lockDuringMenu, 1);
    EXPECT_EQ(dock->mouseLockCount, 0);
    EXPECT_EQ(dock->windowToActivate, owner);
    EXPECT_EQ(dock->handlers[0], nullptr) << "the shell menu's handlers are cleared afterwards";
    EXPECT_EQ(dock->handlers[1], nullptr);
    EXPECT_NE(item->shellMenu, nullptr) << "kept for a command chosen from the menu";
    EXPECT_FALSE(IsMenu(item->shown));
    ASSERT_FALSE(item->subMenus.empty());
    for (HMENU sub : item->subMenus)
        EXPECT_FALSE(IsMenu(sub));
    // The whole log is compared, so a missing, repeated or reordered call fails as well.
    const std::vector<std::string> expected = {"ZTHookDisable 5", "ZTHookEnable 5"};
    EXPECT_EQ(ReadLines(log), expected);
    DestroyWindow(owner);
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// While an item menu is open: the letter of the entry with the command, typed into the menu.
UINT typedCommand = 0;
// Gathers the entries' texts for the failure messages. Both values are globals because a timer
// callback is given no pointer of the caller's.
std::wstring typedTexts;

// Runs from the timer inside the open menu's message loop. It finds the popup by the system's menu
// window class, asks it for its menu handle and looks for the wanted command. The letter is the
// one after the '&', in lower case: "&Open" would give 'o'.
void CALLBACK TypeLetterOfCommand(HWND, UINT, UINT_PTR id, DWORD)
{
    // Stops the timer first, so that it fires once for each menu.
    KillTimer(nullptr, id);
    HWND popup = FindWindowW(L"#32768", nullptr);
    HMENU menu = popup ? reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)) : nullptr;
    wchar_t letter = 0;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        typedTexts += std::wstring(text) + L" | ";
        if (GetMenuItemID(menu, i) == typedCommand)
            if (const wchar_t* marker = wcschr(text, L'&'))
                letter = static_cast<wchar_t>(towlower(marker[1]));
    }
    // Without a menu, the command or a marked letter, the menu is ended instead, so the click
    // returns and the test fails on the missing command rather than hanging.
    if (letter)
        PostMessageW(popup, WM_CHAR, letter, 0);
    else
        EndMenu();
}

TEST_F(ItemMenus, EachOfTheDocksItemCommandsIsReachedByItsOwnLetter)
{
    folder.WriteText(L"d.txt", "text");
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    dock->window = owner;
    ZTDockItem* item = AddShortcut(folder / L"d.txt");
    // With savable off and running on, keeping and closing are not greyed; a greyed entry could
    // not be chosen by its letter.
    item->savable = false;
    item->running = true; // every item command enabled
    for (UINT command : {ID_ITEM_PROPERTIES, ID_ITEM_KEEP, ID_ITEM_EXCLUDE, ID_ITEM_CLOSE_APPLICATION}) {
        typedCommand = command;
        typedTexts.clear();
        // Set before the click, because the click blocks in the menu's loop, and that loop is what
        // delivers the timer.
        SetTimer(nullptr, 0, 200, TypeLetterOfCommand);
        int handled = 0;
        item->OnMouseEvent(1, 100, 100, &handled);
        MSG chosen{};
        // The chosen command is posted to the owner window and taken from the queue here, so it
        // cannot be counted for the next round. Comparing its id then catches a letter that led to
        // a different entry.
        const bool any = PeekMessageW(&chosen, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE) != FALSE;
        ASSERT_TRUE(any) << "a command was chosen from: " << std::string(typedTexts.begin(), typedTexts.end());
        EXPECT_EQ(LOWORD(chosen.wParam), command) << std::string(typedTexts.begin(), typedTexts.end());
    }
    DestroyWindow(owner);
}

} // namespace
} // namespace tolvane::test
