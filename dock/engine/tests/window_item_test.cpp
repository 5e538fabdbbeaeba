// The minimized-window item on its own: the picture fitted from a capture, the program icon
// in its corner, hiding and restoring a window owned by another thread, its context menu
// (the window's system menu and the dock's commands), system commands passed on, and the
// window left alone on unload while the dock runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "MenuDock.h"
#include "TestFiles.h"
#include "WaitFor.h"
#include "WindowThread.h"
#include "dock-resources/ResourceIds.h"
#include "engine/ZTDockItemWnd.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane::test {
namespace {

class WindowItems : public ::testing::Test {
protected:
    WindowItems()
    {
        options.appFolder = CString(folder.Path().c_str()) + L"/";
        options.smallSize = 48;
        options.magnifySize = 96;
        options.magnification = true;
        dock = std::make_unique<MenuDock>(&options);
        language = LoadLibraryW(LANGUAGE_LIBRARY_PATH);
        menus = std::make_unique<ZTDockMenu>(language);
        dock->menus = menus.get();
    }

    // The bounding box of the pixels with some alpha: {left, top, right, bottom}, exclusive.
    static RECT OpaqueBox(Gdiplus::Bitmap& bitmap)
    {
        RECT box{100000, 100000, -1, -1};
        for (int y = 0; y < static_cast<int>(bitmap.GetHeight()); ++y)
            for (int x = 0; x < static_cast<int>(bitmap.GetWidth()); ++x)
                if ((PixelAt(bitmap, x, y) >> 24) > 0x80) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }

    TempFolder folder;
    ZTDockOptions options;
    std::unique_ptr<MenuDock> dock;
    HMODULE language = nullptr;
    std::unique_ptr<ZTDockMenu> menus;
};

TEST_F(WindowItems, PicturesFitTheCaptureIntoTheMagnifiedSquare)
{
    // c = 96 (magnified), fitted into 92:
    //   wide 200 x 100 -> 92 x 46 at (48 - 46, 48 - 23) = (2, 25)
    //   tall 100 x 200 -> 46 x 92 at (25, 2)
    struct Case {
        int width, height;
        RECT box;
    };
    const Case cases[] = {{200, 100, {2, 25, 94, 71}}, {100, 200, {25, 2, 71, 94}}, {0, 0, {100000, 100000, -1, -1}}};
    ZTDockItemWnd item(dock.get());
    for (const Case& c : cases) {
        std::unique_ptr<Gdiplus::Bitmap> capture(
            c.width > 0 ? SolidBitmap(c.width, c.height, Gdiplus::Color(255, 200, 10, 10))
                        : new Gdiplus::Bitmap(0, 0, PixelFormat32bppARGB));
        std::unique_ptr<Gdiplus::Bitmap> picture(item.MakeImage(capture.get()));
        ASSERT_NE(picture, nullptr) << c.width;
        EXPECT_EQ(picture->GetWidth(), 96u);
        EXPECT_EQ(picture->GetHeight(), 96u);
        const RECT box = OpaqueBox(*picture);
        // Resampling may blur one pixel at the edges.
        EXPECT_NEAR(box.left, c.box.left, 1) << c.width;
        EXPECT_NEAR(box.top, c.box.top, 1) << c.width;
        EXPECT_NEAR(box.right, c.box.right, 1) << c.width;
        EXPECT_NEAR(box.bottom, c.box.bottom, 1) << c.width;
    }
    EXPECT_EQ(item.MakeImage(nullptr), nullptr);
    // Without a dock the side is 128.
    ZTDockItemWnd alone(nullptr);
    std::unique_ptr<Gdiplus::Bitmap> capture(SolidBitmap(10, 10, Gdiplus::Color(255, 1, 2, 3)));
    std::unique_ptr<Gdiplus::Bitmap> picture(alone.MakeImage(capture.get()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 128u);
}

TEST_F(WindowItems, TheProgramIconTakesTheBottomRightThreeEighths)
{
    ZTDockItemWnd item(dock.get());
    item.image = new Gdiplus::Bitmap(96, 96, PixelFormat32bppARGB);
    item.AddAppIcon(SolidBitmap(16, 16, Gdiplus::Color(255, 0, 0, 255)));
    // f = 96 * 3 / 8 = 36: the square from (60, 60) to the corner.
    const RECT box = OpaqueBox(*item.image);
    EXPECT_NEAR(box.left, 60, 1);
    EXPECT_NEAR(box.top, 60, 1);
    EXPECT_NEAR(box.right, 96, 1);
    EXPECT_NEAR(box.bottom, 96, 1);
    item.AddAppIcon(nullptr); // nothing happens
}

TEST_F(WindowItems, HideAndRestoreGiveAMaximizedWindowBackMaximized)
{
    for (bool maximized : {false, true}) {
        WindowThread other(WS_OVERLAPPEDWINDOW | (maximized ? WS_MAXIMIZE : 0));
        HWND window = other.Window();
        ASSERT_NE(window, nullptr);
        ZTDockItemWnd item(dock.get());
        item.SetWindow(window);
        item.SetMinimizedWindow(window);
        RECT before{};
        GetWindowRect(window, &before);
        EXPECT_TRUE(EqualRect(&item.savedRect, &before));

        EXPECT_TRUE(item.HideWindow());
        EXPECT_EQ(item.wasMaximized, maximized);
        RECT hidden{};
        GetWindowRect(window, &hidden);
        EXPECT_EQ(hidden.left, -32000);
        EXPECT_EQ(hidden.top, -32000);
        EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE);
        EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZE);

        EXPECT_TRUE(item.Restore());
        EXPECT_FALSE(IsIconic(window)) << maximized;
        EXPECT_EQ(IsZoomed(window) != FALSE, maximized);
        RECT after{};
        GetWindowRect(window, &after);
        if (!maximized) {
            EXPECT_TRUE(EqualRect(&after, &before));
        }
        const std::vector<WPARAM> commands = other.Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), static_cast<WPARAM>(maximized ? SC_MAXIMIZE : SC_RESTORE));
        ASSERT_FALSE(dock->activated.empty());
        EXPECT_EQ(dock->activated.back(), window);
    }
}

TEST_F(WindowItems, ContextMenuIsTheSystemMenuThenTheDockCommands)
{
    WindowThread other;
    ZTDockItemWnd item(dock.get());
    item.SetWindow(other.Window());
    item.SetMinimizedWindow(other.Window());
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(item.BuildContextMenu(menu));
    const auto state = [menu](UINT command) { return GetMenuState(menu, command, MF_BYCOMMAND); };
    ASSERT_NE(state(SC_RESTORE), 0xFFFFFFFFu);
    EXPECT_FALSE(state(SC_RESTORE) & MF_GRAYED);
    ASSERT_NE(state(SC_MINIMIZE), 0xFFFFFFFFu);
    EXPECT_TRUE(state(SC_MINIMIZE) & MF_GRAYED);
    const int last = GetMenuItemCount(menu) - 1;
    EXPECT_EQ(GetMenuItemID(menu, last), static_cast<UINT>(ID_DOCK_EXIT)) << "sub-menu 2 comes last";
    EXPECT_TRUE(GetMenuState(menu, last - 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(menu, 0), GetMenuItemID(GetSystemMenu(other.Window(), FALSE), 0));
    ZTDockItem::DestroySubMenus(menu);
    DestroyMenu(menu);
}

TEST_F(WindowItems, MenuCommandsArePostedToTheWindowAsSystemCommands)
{
    WindowThread other;
    ZTDockItemWnd item(dock.get());
    item.SetWindow(other.Window());
    EXPECT_EQ(item.HandleMessage(WM_COMMAND, WindowThread::kIgnoredCommand, 0), 0);
    EXPECT_EQ(item.HandleMessage(WM_COMMAND, ID_DOCK_EXIT, 0), 0);
    EXPECT_EQ(item.HandleMessage(WM_INITMENUPOPUP, 0, 0), 0);
    // A marker posted after them arrives after whatever the item posted.
    PostMessageW(other.Window(), WM_SYSCOMMAND, WindowThread::kIgnoredCommand, 0);
    EXPECT_TRUE(suite::test::WaitFor([&] { return other.Commands().size() >= 2; }, 5000));
    const std::vector<WPARAM> expected = {WindowThread::kIgnoredCommand, WindowThread::kIgnoredCommand};
    EXPECT_EQ(other.Commands(), expected) << "one command from the item, then the marker";
}

TEST_F(WindowItems, UnloadLeavesTheWindowWhileTheDockRunsAndRestoresItAtTheEnd)
{
    WindowThread other;
    ZTDockItemWnd item(dock.get());
    item.SetWindow(other.Window());
    item.SetMinimizedWindow(other.Window());
    ASSERT_TRUE(item.HideWindow());
    ASSERT_NE(dock->active, 0);
    EXPECT_TRUE(item.Unload());
    EXPECT_TRUE(IsIconic(other.Window())) << "left in the dock";
    dock->active = 0;
    EXPECT_TRUE(item.Unload());
    EXPECT_FALSE(IsIconic(other.Window())) << "given back at the end";
    EXPECT_TRUE(item.OwnsWindow(other.Window()));
    EXPECT_FALSE(item.OwnsWindow(nullptr));
}

TEST_F(WindowItems, CopiesKeepTheirOwnSnapshotAndAreNeverSaved)
{
    ZTDockItemWnd item(dock.get());
    item.SetSnapshot(SolidBitmap(8, 8, Gdiplus::Color(255, 9, 9, 9)));
    std::unique_ptr<ZTDockItem> copy(item.Clone());
    auto* windowCopy = dynamic_cast<ZTDockItemWnd*>(copy.get());
    ASSERT_NE(windowCopy, nullptr);
    ASSERT_NE(windowCopy->snapshot, nullptr);
    EXPECT_NE(windowCopy->snapshot, item.snapshot);
    EXPECT_EQ(windowCopy->type, 2);
    EXPECT_FALSE(windowCopy->poofs);
    std::wostringstream stream;
    item.SaveToStream(stream);
    EXPECT_TRUE(stream.str().empty());
}

} // namespace
} // namespace tolvane::test
