// The dialogs the running dock opens from its menu and for its docklets, used as a person
// uses them: the add-docklet dialog closed each way (its buttons and close box clicked, or
// the dock's exit while it is open) frees each of its image lists once; a library docklet's
// image request opens the image chooser without browsing.
#include "SheetFixture.h"

#include <string>

#include "ImageListWatch.h"
#include "RealInput.h"
#include "brindle/BrindleMessages.h"
#include "brindle/DockRequest.h"
#include "dock-resources/ResourceIds.h"
#include "kit/CommonDialogs.h"
#include "settings/DlgAddDocklet.h"
#include "settings/DlgImageLoad.h"

namespace {

enum class CloseBy { Ok, Cancel, CloseBox, DockExit };

// The close box of a window with a caption: found by asking the window what lies where.
POINT CloseBoxOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    const int y = rect.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = rect.right - 2; x > rect.left; --x) {
        if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
            return {x - GetSystemMetrics(SM_CXSIZE) / 3, y};
    }
    return {rect.right, rect.top};
}

class DockDialogs : public SheetFixture
{
protected:
    // Opens the add-docklet dialog as the dock's menu command does.
    HWND OpenAddDocklet()
    {
        SendMessageW(dock->m_hWnd, WM_COMMAND, ID_DOCK_ADD_DOCKLET, 0);
        PumpPending();
        HWND window = dialogs->AddDockletWindow();
        if (window) {
            SetForegroundWindow(window);
            PumpUntil([&] { return GetForegroundWindow() == window; });
        }
        return window;
    }
};

TEST_F(DockDialogs, TheAddDockletDialogFreesItsImageListsOnceHoweverItCloses)
{
    struct Case
    {
        CloseBy way;
        bool listsOwnTheirImages; // a language library whose lists lack the shared-lists style
    };
    const Case cases[] = {{CloseBy::Ok, false},       {CloseBy::Ok, true},       {CloseBy::Cancel, false},
                          {CloseBy::Cancel, true},    {CloseBy::CloseBox, false}, {CloseBy::CloseBox, true},
                          {CloseBy::DockExit, false}, {CloseBy::DockExit, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.way) << " " << c.listsOwnTheirImages);
        if (!app) {
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        HWND window = OpenAddDocklet();
        ASSERT_NE(window, nullptr);
        std::vector<std::unique_ptr<settings::test::ImageListWatch>> watches;
        for (int id : {CDlgAddDocklet::kAvailableListId, CDlgAddDocklet::kInDockListId}) {
            HWND list = GetDlgItem(window, id);
            if (c.listsOwnTheirImages)
                SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) & ~LVS_SHAREIMAGELISTS);
            watches.push_back(
                std::make_unique<settings::test::ImageListWatch>(ListView_GetImageList(list, LVSIL_NORMAL)));
            ASSERT_TRUE(watches.back()->Watching()) << id;
        }

        switch (c.way) {
        case CloseBy::Ok: settings::test::ClickWindow(GetDlgItem(window, IDOK)); break;
        case CloseBy::Cancel: settings::test::ClickWindow(GetDlgItem(window, IDCANCEL)); break;
        case CloseBy::CloseBox: settings::test::ClickAt(CloseBoxOf(window)); break;
        case CloseBy::DockExit:
            SendMessageW(dock->m_hWnd, WM_COMMAND, ID_DOCK_EXIT, 0);
            // The application's destructor destroys what the shut-down only hid.
            app.reset();
            break;
        }
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
        for (auto& watch : watches)
            EXPECT_EQ(watch->Destroys(), 1);
    }
}

// The image chooser as a library docklet's request opens it: a modal dialog whose state the
// hook reads before it cancels.
bool chooserBrowseEnabled = true;
bool chooserSeen = false;
void ReadChooserAndCancel(HWND chooser)
{
    chooserSeen = true;
    chooserBrowseEnabled = IsWindowEnabled(GetDlgItem(chooser, CDlgImageLoad::kBrowseButtonId)) != FALSE;
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(DockDialogs, ALibraryDockletsImageRequestNeverBrowses)
{
    kit::SetModalDialogHook(&ReadChooserAndCancel);
    // With and without its library's handle: the request, not the handle, rules out browsing.
    for (HINSTANCE docklet : {static_cast<HINSTANCE>(nullptr), GetModuleHandleW(nullptr)}) {
        chooserSeen = false;
        chooserBrowseEnabled = true;
        char path[390] = "unchanged";
        ZTDockSelectImageRequest request{docklet, dock->m_hWnd, path};
        EXPECT_EQ(brindle::SendDockRequest(dock->m_hWnd, WM_ZTDOCK_SELECTIMAGE, reinterpret_cast<WPARAM>(dock->m_hWnd),
                                           reinterpret_cast<LPARAM>(&request)),
                  0);
        EXPECT_TRUE(chooserSeen);
        EXPECT_FALSE(chooserBrowseEnabled) << docklet;
        EXPECT_STREQ(path, "unchanged");
    }
    kit::SetModalDialogHook(nullptr);
}

} // namespace
