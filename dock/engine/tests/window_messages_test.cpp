// The dock window's messages and commands: the hook library's query, the private docklet
// messages, the shell's flash, command routing and the command table, the dialogs' call
// points and the shut-down with what it saves, unloads and posts.
#include <cstdio>
#include <string>

#include "DockWindowFixture.h"
#include "FaultCounter.h"
#include "engine/SenderMemory.h"
#include "brindle/BrindleMessages.h"
#include "engine/DockletBridgeSwitch.h"
#include "engine/DockletReport.h"
#include "hook-library/ZTHookApi.h"

namespace tolvane::test {
namespace {

using WindowMessages = DockWindowFixture;

TEST_F(WindowMessages, HookQueryAnswersOnlyWithTheGuard)
{
    dock->state = 0x11;
    options->minimizeToDock = true;
    const UINT query = RegisteredMessages().hookQuery;
    struct Case {
        WPARAM guard;
        LPARAM what;
        LRESULT answer;
    };
    for (const Case& c : {Case{ztlib::hook::kQueryGuard, 1, 0x11}, Case{ztlib::hook::kQueryGuard, 2, 1},
                          Case{ztlib::hook::kQueryGuard, 7, 1}, Case{ztlib::hook::kQueryGuard + 1, 1, 0},
                          Case{0, 2, 0}})
        EXPECT_EQ(Send(query, c.guard, c.what), c.answer) << c.guard << " " << c.what;
}

TEST_F(WindowMessages, PrivateMessagesByItemId)
{
    Reveal();
    // A removal while another item slides out is refused and changes nothing.
    ASSERT_TRUE(dock->SlideOut(0));
    EXPECT_EQ(Send(WM_ZTDOCK_REMOVEITEM, 1, 2), 0);
    EXPECT_EQ(dock->removalIndex, 0);
    ASSERT_GT(TickUntilClear(StateSlideOut), 0);
    dock->minimizedCount = 1;
    EXPECT_EQ(Send(WM_ZTDOCK_REMOVEITEM, 1, 1), 1);
    EXPECT_EQ(dock->minimizedCount, 0);
    ASSERT_GT(TickUntilClear(StateSlideOut), 0);
    ASSERT_EQ(dock->count, 2);

    RECT untouched{1, 2, 3, 4};
    EXPECT_EQ(Send(WM_ZTDOCK_GETRECT, 12345, reinterpret_cast<LPARAM>(&untouched)), 1) << "the dock is shown";
    EXPECT_EQ(untouched.left, 1);
    RECT known{};
    EXPECT_EQ(Send(WM_ZTDOCK_GETRECT, Item(0)->id, reinterpret_cast<LPARAM>(&known)), 1);
    EXPECT_EQ(known.right - known.left, Item(0)->current.width);
    FaultCounter faults;
    EXPECT_EQ(Send(WM_ZTDOCK_GETRECT, Item(0)->id, faults.NoAccessPointer()), 0) << "a refused pointer answers 0";
    EXPECT_EQ(faults.Faults(), 0);

    EXPECT_EQ(Send(WM_ZTDOCK_SETLABEL, Item(0)->id, reinterpret_cast<LPARAM>("Renamed")), 0);
    EXPECT_STREQ(Item(0)->name, L"Renamed");
    EXPECT_EQ(Send(WM_ZTDOCK_SETLABEL, Item(0)->id, 0), 0);
    EXPECT_EQ(Send(WM_ZTDOCK_SETINDICATOR, Item(0)->id, TRUE), 1);
    EXPECT_TRUE(Item(0)->running);
    EXPECT_EQ(Send(WM_ZTDOCK_ANIMATE, Item(1)->id), 1);
    EXPECT_TRUE(Item(1)->HasOperation(ZTItemOpBounce::kind));

    TempFolder folder;
    SaveSolidPng(folder / L"picture.png", 8, 6, Gdiplus::Color(255, 10, 20, 30));
    const std::wstring path = folder / L"picture.png";
    auto* bitmap = reinterpret_cast<Gdiplus::Bitmap*>(Send(WM_ZTDOCK_LOADIMAGE, 0, reinterpret_cast<LPARAM>(path.c_str())));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 8u);
    delete bitmap;

    EXPECT_EQ(Send(WM_ZTDOCK_ADDITEM, 5, 0), 0);
    EXPECT_EQ(Send(0x535, 1, 1), 0);
    EXPECT_EQ(Send(0x536, 1, 1), 0);
    EXPECT_EQ(Send(WM_ZTDOCK_RESCANDOCKLETS, 0, 0), 0);
}

// Runs the other program that sends (or posts) one message to the dock window, dispatching
// this thread's messages until that program ends and then those it left in the queue;
// answers its exit code (the answer, or 0x10000 when the dock did not answer).
DWORD FromAnotherProgram(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool post)
{
    wchar_t command[256];
    swprintf(command, 256, L"\"%ls\" %llx %x %llx %llx%ls", SENDMESSAGE_PATH,
             static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)), message,
             static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam), post ? L" post" : L"");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 0x30000;
    MSG pending;
    for (;;) {
        if (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20000, QS_ALLINPUT) != WAIT_OBJECT_0 + 1)
            break;
        while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&pending);
    }
    while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&pending);
    DWORD exitCode = 0x40000;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// One request another program makes of the dock window.
struct ForeignRequest {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every request, sent and posted from another program, answers 0.
template <size_t N>
void ExpectRefusedFromAnotherProgram(HWND dock, const ForeignRequest (&requests)[N])
{
    for (bool post : {false, true}) {
        for (const ForeignRequest& c : requests) {
            SCOPED_TRACE(std::string(c.name) + (post ? ", posted" : ", sent"));
            EXPECT_EQ(FromAnotherProgram(dock, c.message, c.wParam, c.lParam, post), 0u);
        }
    }
}

// The dock saves on every change, into a folder of the test's own, so that a save is seen.
class WindowMessagesSaving : public WindowMessages {
protected:
    void Configure(ZTDockOptions& dockOptions) override
    {
        dockOptions.saveOnChange = true;
        dockOptions.appFolder = CString((saves.Path() + L"/").c_str());
    }

    bool SavedAnything() const
    {
        return GetFileAttributesW((saves / L"itemlist.conf").c_str()) != INVALID_FILE_ATTRIBUTES ||
               GetFileAttributesW((saves / L"Tolvane.conf").c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    TempFolder saves;
};

// Another program's addresses may well be committed and writable in the dock too: here each
// request points into the dock program's own writable data (the dock runs in this process),
// and the dock must neither write there nor take a name, a link, an icon, a picture or an
// item from there, nor save, whether the request is sent or posted.
TEST_F(WindowMessagesSaving, AnotherProgramsPointersAreRefusedEvenWhereTheDockHasWritableMemory)
{
    Reveal();
    TempFolder pictures;
    SaveSolidPng(pictures / L"picture.png", 8, 6, Gdiplus::Color(255, 10, 20, 30));
    static char label[390] = "Taken over";
    static char iconPath[390];
    static wchar_t imagePath[MAX_PATH];
    static RECT rectangle{7, 7, 7, 7};
    static char chosenPath[390] = "unchanged";
    static ZTDockShellMenuRequest shellMenu{nullptr, "C:\\taken\\over.exe"};
    static ZTDockSelectImageRequest selectImage{nullptr, nullptr, chosenPath};
    static ZTDockAddItemRequest addItem{imagePath, L"Taken over"};
    const std::wstring picture = Backslashed(pictures / L"picture.png");
    snprintf(iconPath, sizeof(iconPath), "%ls", picture.c_str());
    wcsncpy(imagePath, picture.c_str(), MAX_PATH - 1);
    for (const void* address : {static_cast<const void*>(label), static_cast<const void*>(&rectangle),
                                static_cast<const void*>(&selectImage), static_cast<const void*>(imagePath)})
        ASSERT_TRUE(IsWritableMemory(const_cast<void*>(address), sizeof(RECT)));
    const CString linkBefore = Item(0)->link;
    const CString iconBefore = Item(0)->iconPath;
    const WPARAM known = static_cast<WPARAM>(Item(0)->id);
    auto at = [](const void* address) { return reinterpret_cast<LPARAM>(address); };
    const ForeignRequest cases[] = {
        {"label", WM_ZTDOCK_SETLABEL, known, at(label)},
        {"icon", WM_ZTDOCK_SETICON, known, at(iconPath)},
        {"shell menu", WM_ZTDOCK_SHELLMENU, known, at(&shellMenu)},
        {"rectangle", WM_ZTDOCK_GETRECT, known, at(&rectangle)},
        {"image chooser", WM_ZTDOCK_SELECTIMAGE, 0, at(&selectImage)},
        {"add item", WM_ZTDOCK_ADDITEM, 5, at(&addItem)},
        {"load image", WM_ZTDOCK_LOADIMAGE, 0, at(imagePath)},
    };
    ExpectRefusedFromAnotherProgram(dock->m_hWnd, cases);
    EXPECT_EQ(rectangle.left, 7);
    EXPECT_EQ(rectangle.right, 7);
    EXPECT_STREQ(Item(0)->name, L"one");
    EXPECT_STREQ(Item(0)->link, linkBefore);
    EXPECT_STREQ(Item(0)->iconPath, iconBefore);
    EXPECT_EQ(dialogs.imageChoices, 0);
    EXPECT_STREQ(chosenPath, "unchanged");
    EXPECT_EQ(dock->count, 4) << "nothing was added";
    EXPECT_FALSE(SavedAnything());

    // The same requests made in this process, as a docklet makes them, are served.
    EXPECT_EQ(Send(WM_ZTDOCK_GETRECT, known, at(&rectangle)), 1);
    EXPECT_EQ(rectangle.right - rectangle.left, Item(0)->current.width);
    EXPECT_EQ(Send(WM_ZTDOCK_SETLABEL, known, at(label)), 0) << "renamed; no caption to redraw";
    EXPECT_STREQ(Item(0)->name, L"Taken over");
}

// The requests without a pointer are the dock's own process's too (its docklets, its
// minimized-window items): another program can neither remove, bounce nor light an item.
TEST_F(WindowMessages, AnotherProgramCannotRemoveBounceOrLightItems)
{
    Reveal();
    dock->minimizedCount = 1;
    const WPARAM first = static_cast<WPARAM>(Item(0)->id);
    const WPARAM second = static_cast<WPARAM>(Item(1)->id);
    const ForeignRequest cases[] = {
        {"remove a minimized window's item", WM_ZTDOCK_REMOVEITEM, 1, 0},
        {"remove an item", WM_ZTDOCK_REMOVEITEM, 0, 1},
        {"redraw", WM_ZTDOCK_REDRAW, first, 0},
        {"bounce", WM_ZTDOCK_ANIMATE, second, 0},
        {"light", WM_ZTDOCK_SETINDICATOR, first, TRUE},
    };
    ExpectRefusedFromAnotherProgram(dock->m_hWnd, cases);
    EXPECT_FALSE(dock->TestState(StateSlideOut)) << "nothing slides out";
    EXPECT_EQ(dock->count, 4);
    EXPECT_EQ(dock->minimizedCount, 1);
    EXPECT_FALSE(Item(1)->HasOperation(ZTItemOpBounce::kind));
    EXPECT_FALSE(Item(0)->running);

    // Made in this process, as a docklet or an item makes them, they are served.
    EXPECT_EQ(Send(WM_ZTDOCK_SETINDICATOR, first, TRUE), 1);
    EXPECT_TRUE(Item(0)->running);
    EXPECT_EQ(Send(WM_ZTDOCK_ANIMATE, second), 1);
    EXPECT_TRUE(Item(1)->HasOperation(ZTItemOpBounce::kind));
    EXPECT_EQ(Send(WM_ZTDOCK_REMOVEITEM, 1, 0), 1);
    EXPECT_EQ(dock->minimizedCount, 0);
    EXPECT_TRUE(dock->TestState(StateSlideOut));
}

TEST_F(WindowMessages, SelectImageAlwaysTerminatesTheDockletsText)
{
    struct Case {
        bool chosen;
        size_t pathLength;
        bool withBuffer;
        LRESULT answer;
        const char* text;
    };
    for (const Case& c : {Case{true, 20, true, 1, nullptr}, Case{true, 420, true, 0, ""},
                          Case{true, 20, false, 1, nullptr}, Case{false, 20, true, 0, "unchanged"}}) {
        dialogs.imageChosen = c.chosen;
        const std::wstring path = L"C:\\" + std::wstring(c.pathLength - 7, L'p') + L".png";
        dialogs.chosenImage = path.c_str();
        char buffer[390];
        strcpy(buffer, "unchanged");
        ZTDockSelectImageRequest request{nullptr, dock->m_hWnd, c.withBuffer ? buffer : nullptr};
        EXPECT_EQ(Send(WM_ZTDOCK_SELECTIMAGE, 0, reinterpret_cast<LPARAM>(&request)), c.answer) << c.pathLength;
        if (!c.withBuffer)
            continue;
        const std::string expected = c.text ? c.text : std::string(path.begin(), path.end());
        EXPECT_EQ(std::string(buffer), expected) << c.pathLength;
    }
}

TEST_F(WindowMessages, FlashBouncesOnlyAMinimizedWindowsItem)
{
    HWND flashing = dock->dragItem->GetWindowHandle();
    ASSERT_NE(flashing, nullptr);
    Item(2)->ownedWindow = flashing;
    const UINT shell = RegisteredMessages().shellHook;
    Send(shell, 0x8006, reinterpret_cast<LPARAM>(flashing));
    EXPECT_FALSE(Item(2)->HasOperation(ZTItemOpBounce::kind)) << "no minimized windows in the dock";
    dock->minimizedCount = 1;
    Send(shell, 4, reinterpret_cast<LPARAM>(flashing));
    EXPECT_FALSE(Item(2)->HasOperation(ZTItemOpBounce::kind)) << "activation does nothing";
    Send(shell, 0x8006, reinterpret_cast<LPARAM>(flashing));
    EXPECT_TRUE(Item(2)->HasOperation(ZTItemOpBounce::kind));
}

TEST_F(WindowMessages, MinimizeReportsAndAddedItemsReachTheDock)
{
    Reveal();
    const UINT minimize = RegisteredMessages().hookMinimize;
    options->minimizeToDock = false;
    EXPECT_EQ(Send(minimize, reinterpret_cast<WPARAM>(dock->m_hWnd), SW_MINIMIZE), 0);
    options->minimizeToDock = true;
    EXPECT_EQ(Send(minimize, reinterpret_cast<WPARAM>(dock->m_hWnd), SW_MINIMIZE), 1) << "the dock itself";

    // Only docklets are added this way.
    ZTDockAddItemRequest request{L"C:\\windows\\notepad.exe", L"Notepad"};
    for (WPARAM kind : {0, 1, 2, 3, 6})
        EXPECT_EQ(Send(WM_ZTDOCK_ADDITEM, kind, reinterpret_cast<LPARAM>(&request)), 0) << kind;
    EXPECT_EQ(dock->count, 4);
    // A docklet whose library is missing still takes its place (its error is reported).
    SetDockletReporter([](const wchar_t*, const wchar_t*) {});
    ZTDockAddItemRequest docklet{L"C:\\docklets\\clock.dll", L"Clock"};
    EXPECT_EQ(Send(WM_ZTDOCK_ADDITEM, 5, reinterpret_cast<LPARAM>(&docklet)), 1);
    SetDockletReporter(nullptr);
    ASSERT_EQ(dock->count, 5);
    EXPECT_TRUE(dock->state & StateGrowIn);
    EXPECT_EQ(dock->GetItem(4)->type, 5);
}

using WindowCommands = DockWindowFixture;

TEST_F(WindowCommands, TheItemUnderTheMenuAnswersFirst)
{
    Item(1)->claimedCommand = ID_DOCK_LOCKED;
    dock->menuItemIndex = 1;
    const bool locked = options->locked;
    Send(WM_COMMAND, ID_DOCK_LOCKED);
    EXPECT_EQ(options->locked, locked);
    EXPECT_EQ(dock->menuItemIndex, -1);
    Send(WM_COMMAND, ID_DOCK_LOCKED);
    EXPECT_NE(options->locked, locked);
}

class WindowPositions : public DockWindowFixture {
protected:
    void Configure(ZTDockOptions& o) override
    {
        o.position = 3;
        o.positionMargin = 40;
    }
};

TEST_F(WindowPositions, MarginTakesTheSignOfTheNewPosition)
{
    ASSERT_EQ(dock->positionMargin, 40);
    Send(WM_COMMAND, ID_POSITION_BOTTOM_RIGHT);
    EXPECT_EQ(options->position, 5);
    EXPECT_EQ(dock->position, 5);
    EXPECT_EQ(dock->positionMargin, -40);
    EXPECT_EQ(dialogs.sheetRefreshes, 1);
    Send(WM_COMMAND, ID_POSITION_BOTTOM_LEFT);
    EXPECT_EQ(dock->positionMargin, 40);

    struct Case {
        UINT command;
        int position;
        int margin;
    };
    for (const Case& c : {Case{ID_POSITION_TOP_LEFT, 0, 40}, Case{ID_POSITION_TOP_CENTER, 1, 0},
                          Case{ID_POSITION_LEFT_BOTTOM, 8, -40}, Case{ID_POSITION_RIGHT_TOP, 9, 40},
                          Case{ID_POSITION_BOTTOM_CENTER, 4, 0}}) {
        Send(WM_COMMAND, c.command);
        EXPECT_EQ(dock->position, c.position);
        EXPECT_EQ(dock->positionMargin, c.margin) << c.position;
        RECT window;
        GetWindowRect(dock->m_hWnd, &window);
        const RECT expected = DockRect();
        EXPECT_TRUE(EqualRect(&window, &expected)) << c.position;
    }
}

TEST_F(WindowCommands, TogglesThenTheEdgeCheck)
{
    Reveal();
    pointer = Away();
    Send(WM_COMMAND, ID_DOCK_AUTOHIDE);
    EXPECT_TRUE(options->automaticHide);
    EXPECT_TRUE(dock->state & StateHide) << "the edge check hides the dock at once";

    const bool onTop = options->alwaysOnTop;
    Send(WM_COMMAND, ID_DOCK_ALWAYS_ON_TOP);
    EXPECT_NE(options->alwaysOnTop, onTop);

    const int thick = dock->maxThickness;
    Send(WM_COMMAND, ID_DOCK_MAGNIFICATION);
    EXPECT_FALSE(options->magnification);
    EXPECT_LT(dock->maxThickness, thick);
}

TEST_F(WindowCommands, DialogsOpenOnceWithATaskbarButton)
{
    Send(WM_COMMAND, ID_DOCK_SETTINGS);
    Send(WM_COMMAND, ID_DOCK_SETTINGS);
    EXPECT_EQ(dialogs.sheetsCreated, 1);
    ASSERT_NE(dialogs.sheet, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(dialogs.sheet, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(dock->windowToActivate, dialogs.sheet);

    dock->menuItemIndex = 2;
    Send(WM_COMMAND, ID_ITEM_PROPERTIES);
    EXPECT_EQ(dialogs.propertiesItem, Item(2));
    Send(WM_COMMAND, ID_DOCK_LANGUAGE);
    Send(WM_COMMAND, ID_DOCK_ADD_DOCKLET);
    EXPECT_EQ(dialogs.languagesCreated + dialogs.addDockletsCreated, 2);
    EXPECT_EQ(dock->windowToActivate, dialogs.addDocklet);

    // The dock window keeps the item properties dialog and closes it when it goes.
    EXPECT_EQ(dock->itemPropertiesDialog, dialogs.properties);
    const HWND properties = dialogs.properties;
    dock.reset();
    EXPECT_FALSE(IsWindow(properties));
}

TEST_F(WindowCommands, RemoveTakesTheMenuItemAfterTheRowChanged)
{
    Reveal();
    dock->menuItemIndex = 2;
    dock->menuPoint = ClientOver(2);
    const INT_PTR chosen = Item(2)->id;
    // A minimize inserts an item before the menu's command arrives.
    dock->InsertItem(new ScriptedItem(dock.get(), L"new"), 0);
    EXPECT_EQ(dock->menuItemIndex, 3);
    Send(WM_COMMAND, ID_ITEM_REMOVE);
    EXPECT_EQ(dock->ItemById(chosen), nullptr);
    EXPECT_EQ(dock->count, 4);
    EXPECT_STREQ(Item(2)->name, L"two");
    EXPECT_FALSE(dock->state & StateSlideOut) << "removed at once";
    ASSERT_EQ(dialogs.removedItems.size(), 1u);
}

TEST_F(WindowCommands, KeepExcludeAndSeparator)
{
    Reveal();
    Item(1)->savable = false;
    Item(1)->SetLink(L"c:\\apps\\tool.exe");
    dock->menuItemIndex = 1;
    Send(WM_COMMAND, ID_ITEM_KEEP);
    EXPECT_TRUE(Item(1)->savable);
    Send(WM_COMMAND, ID_ITEM_EXCLUDE);
    EXPECT_TRUE(dock->IsExcluded(Item(1)->linkKey, 0));
    EXPECT_TRUE(dock->state & StateSlideOut);
    ASSERT_GT(TickUntilClear(StateSlideOut), 0);

    dock->menuPoint = ClientOver(1);
    Send(WM_COMMAND, ID_DOCK_ADD_SEPARATOR);
    ASSERT_EQ(dock->count, 4);
    EXPECT_EQ(dock->GetItem(1)->type, 1);
}

// The text of a UTF-16LE file with its mark, or "" when there is none.
std::wstring ReadListFile(const std::wstring& path)
{
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return L"";
    std::wstring text;
    wchar_t unit = 0;
    while (fread(&unit, sizeof(unit), 1, file) == 1)
        text += unit;
    fclose(file);
    return text.empty() || text[0] != 0xFEFF ? L"" : text.substr(1);
}

TEST_F(WindowCommands, ItemCommandsSaveTheListsAtOnceWhenSavingOnChange)
{
    Reveal();
    TempFolder folder;
    options->appFolder = (folder.Path() + L"/").c_str();
    options->saveOnChange = true;
    const std::wstring itemList = folder / L"itemlist.conf";
    const std::wstring exclusions = folder / L"excluded.conf";
    Item(1)->savable = false;
    Item(3)->SetLink(L"c:\\apps\\four.exe");

    dock->menuItemIndex = 1;
    Send(WM_COMMAND, ID_ITEM_KEEP);
    EXPECT_NE(ReadListFile(itemList).find(L"name = two"), std::wstring::npos) << "kept";

    DeleteFileW(itemList.c_str());
    dock->menuPoint = ClientOver(2);
    Send(WM_COMMAND, ID_DOCK_ADD_SEPARATOR);
    EXPECT_NE(ReadListFile(itemList).find(L"type = separator"), std::wstring::npos) << "separator added";

    dock->menuItemIndex = 0;
    Send(WM_COMMAND, ID_ITEM_REMOVE);
    EXPECT_EQ(ReadListFile(itemList).find(L"name = one"), std::wstring::npos) << "removed";

    dock->menuItemIndex = dock->count - 1;
    ASSERT_STREQ(dock->GetItem(dock->menuItemIndex)->name, L"four");
    Send(WM_COMMAND, ID_ITEM_EXCLUDE);
    const std::wstring saved = ReadListFile(itemList);
    EXPECT_EQ(saved.find(L"name = four"), std::wstring::npos) << "excluded and sliding out";
    EXPECT_NE(saved.find(L"name = three"), std::wstring::npos);
    EXPECT_NE(ReadListFile(exclusions).find(L"application = C:\\APPS\\FOUR.EXE"), std::wstring::npos);
}

int bridgeDisables = 0;
void __cdecl CountBridgeDisable() { ++bridgeDisables; }

struct SaveFlags {
    bool saveOnExit;
    bool saveItems;
};

class WindowShutdown : public DockWindowFixture, public ::testing::WithParamInterface<SaveFlags> {};

TEST_P(WindowShutdown, EndsOnceSavingWhatTheOptionsSay)
{
    TempFolder folder;
    options->appFolder = CString(folder.Path().c_str()) + L"/";
    options->saveOnExit = GetParam().saveOnExit;
    options->saveItems = GetParam().saveItems;
    bridgeDisables = 0;
    SetDockletBridgeDisabler(&CountBridgeDisable);
    std::vector<std::shared_ptr<int>> unloads;
    for (int i = 0; i < dock->count; ++i)
        unloads.push_back(Item(i)->unloads);

    EXPECT_EQ(Send(WM_QUERYENDSESSION), 1);
    EXPECT_EQ(Send(WM_COMMAND, ID_DOCK_EXIT), 0) << "a second request does nothing";
    EXPECT_EQ(Send(WM_QUERYENDSESSION), 1);
    SetDockletBridgeDisabler(nullptr);

    EXPECT_TRUE(dock->IsShuttingDown());
    EXPECT_FALSE(dock->IsWindowVisible());
    EXPECT_EQ(dock->active, 0);
    EXPECT_EQ(dock->mousePollTimer + dock->runningScanTimer + dock->longPressTimer + dock->hotspotTimer +
                  dock->autoHideTimer,
              0u);
    EXPECT_EQ(dialogs.hides, 1);
    EXPECT_EQ(bridgeDisables, 1);
    for (const auto& count : unloads)
        EXPECT_EQ(*count, 1);
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "one WM_QUIT";

    auto exists = [&folder](const wchar_t* name) {
        return GetFileAttributesW((folder / name).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    EXPECT_EQ(exists(L"Tolvane.conf"), GetParam().saveOnExit);
    EXPECT_EQ(exists(L"itemlist.conf"), GetParam().saveItems);
    EXPECT_EQ(exists(L"excluded.conf"), GetParam().saveItems);

    // The settings sheet's late closing save writes nothing.
    DeleteFileW((folder / L"itemlist.conf").c_str());
    DeleteFileW((folder / L"Tolvane.conf").c_str());
    options->saveOnChange = true;
    dock->SaveIfAutoSave(true, true);
    EXPECT_FALSE(exists(L"itemlist.conf"));
    EXPECT_FALSE(exists(L"Tolvane.conf"));
}

INSTANTIATE_TEST_SUITE_P(SaveOptions, WindowShutdown,
                         ::testing::Values(SaveFlags{true, true}, SaveFlags{true, false}, SaveFlags{false, true},
                                           SaveFlags{false, false}));

} // namespace
} // namespace tolvane::test
