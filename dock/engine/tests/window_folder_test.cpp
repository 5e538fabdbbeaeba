// Folder items on a real dock window over a real folder: the long press shows the folder's
// menu on the dock window's thread; the entry chosen there launches; once the menu has
// closed, nothing of it answers any more: neither a later command of the item's other menus
// nor an owner-drawn item of another menu that carries one of its ids.
#include <functional>
#include <vector>

#include "DockWindowFixture.h"
#include "FaultCounter.h"
#include "engine/Launch.h"
#include "engine/ZTDockItemFolder.h"

namespace tolvane::test {
namespace {

std::vector<CString> launched;

int RecordLaunch(const CString& file, const CString&, const CString&, int)
{
    launched.push_back(file);
    return 1;
}

// What a test does while the folder's menu is open; without it the menu is dismissed.
std::function<void()> whileMenuOpen;

void CALLBACK RunWhileMenuOpen(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (whileMenuOpen)
        whileMenuOpen();
    else
        EndMenu();
}

class FolderWindow : public DockWindowFixture {
protected:
    void SetUp() override
    {
        DockWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // root: a.txt, b.txt and sub/ (holding one sub-folder only)
        tree.MakeFolder(L"root");
        tree.MakeFolder(L"root/sub");
        tree.MakeFolder(L"root/sub/deep");
        tree.WriteText(L"root/a.txt", "a");
        tree.WriteText(L"root/b.txt", "b");
        options->showInExplorer = true;
        folder = new ZTDockItemFolder(dock.get());
        folder->name = L"folder";
        folder->SetLink(Root());
        dock->InsertItem(folder, 1);
        dock->FullLayout(false);
        SetLaunchFunction(&RecordLaunch);
        launched.clear();
        Reveal();
    }
    void TearDown() override
    {
        SetLaunchFunction(nullptr);
        whileMenuOpen = nullptr;
        DockWindowFixture::TearDown();
    }

    CString Root() const { return CString((tree / L"root").c_str()); }

    // A long press on the folder item as the user makes it: the press, then the dock's long
    // press message; `during` runs while the menu is open. Pending messages (the chosen
    // entry's command) are dispatched afterwards.
    void LongPress(std::function<void()> during)
    {
        whileMenuOpen = std::move(during);
        const POINT p = ClientOver(1);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Pack(p));
        SetTimer(nullptr, 0, 300, &RunWhileMenuOpen);
        Send(RegisteredMessages().longPress, 0, Pack(p));
        Send(WM_LBUTTONUP, 0, Pack(p));
        MSG pending;
        while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&pending);
    }

    TempFolder tree;
    ZTDockItemFolder* folder = nullptr;
};

TEST_F(FolderWindow, TheChosenEntryLaunchesOnceAndTheClosedMenuTakesNoCommand)
{
    // The user picks the first entry with the keyboard: the Explorer item opens the folder.
    LongPress([this] {
        PostMessageW(dock->m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(dock->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], Root());
    EXPECT_FALSE(folder->folderMenu.IsMenu()) << "dropped once its entry was launched";

    // The menu dismissed: the item's context menu then sends commands whose ids the folder
    // menu had used (the shell menu's Properties, say); none of them launches a file.
    LongPress(nullptr);
    dock->menuItemIndex = folder->index;
    for (WPARAM id = 1; id <= 6; ++id)
        Send(WM_COMMAND, id);
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(FolderWindow, OwnerDrawnItemsOfOtherMenusAreLeftAlone)
{
    FaultCounter faults;
    UINT measuredOwn = 0;
    MEASUREITEMSTRUCT foreign{};
    LongPress([&] {
        // Another menu's item with an id the folder menu uses, and data of its own.
        foreign = MEASUREITEMSTRUCT{ODT_MENU, 0, 3, 77, 77, static_cast<ULONG_PTR>(faults.NoAccessPointer())};
        Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&foreign));
        HMENU other = CreatePopupMenu();
        HDC screen = GetDC(nullptr);
        DRAWITEMSTRUCT drawn{ODT_MENU, 0, 3, ODA_DRAWENTIRE, 0, reinterpret_cast<HWND>(other), screen,
                             RECT{0, 0, 80, 20}, static_cast<ULONG_PTR>(faults.NoAccessPointer())};
        Send(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&drawn));
        ReleaseDC(nullptr, screen);
        DestroyMenu(other);

        // The folder menu's own item is still measured.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_ID;
        GetMenuItemInfoW(folder->folderMenu.GetHandle(), 0, TRUE, &info);
        MEASUREITEMSTRUCT own{ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
        Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&own));
        measuredOwn = own.itemHeight;
        EndMenu();
    });
    EXPECT_EQ(faults.Faults(), 0) << "another menu's item data was read as the folder's";
    EXPECT_EQ(foreign.itemWidth, 77u);
    EXPECT_EQ(foreign.itemHeight, 77u);
    EXPECT_GE(measuredOwn, 20u);
}

} // namespace
} // namespace tolvane::test
