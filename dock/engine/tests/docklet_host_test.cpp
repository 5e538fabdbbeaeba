// The Docklet* exports and the docklets inside the application's dock window: items found
// by their windows, edges, labels in bytes, pictures handed over, mouse locks, the image
// chooser, and docklets that reach their own items (through the exports, through Brindle,
// and by unloading themselves from inside their message handling).
#include <gtest/gtest.h>

#include <cstring>

#include "DockletHostFixture.h"
#include "MenuCloser.h"
#include "engine/DockletExports.h"
#include "engine/DockletText.h"
#include "engine/ZTDockItemDockletOD.h"
#include "engine/ZTDockItemDockletVo.h"
#include "engine/ZTItemOperation.h"
#include "foundation/BitmapScale.h"

using tolvane::test::DockletHostFixture;
using tolvane::test::DockletScript;
using tolvane::test::SaveSolidPng;
using tolvane::test::SolidBitmap;
using Log = std::vector<std::string>;

namespace {

// An empty fixture of its own, so these tests share the host set-up under the suite name
// DockletHost.
class DockletHost : public DockletHostFixture {};

// The desktop window is a real, valid handle that no dock item owns, so a call given it fails on
// the item lookup and not on a null or dead handle.
HWND NoItemWindow()
{
    return GetDesktopWindow();
}

} // namespace

// Edges follow the position in groups of three: 3 to 5 give 0, 0 to 2 give 1, 6 to 8 give 2 and 9
// to 11 give 4. Setting an edge or alignment leaves the dock where it is.
TEST_F(DockletHost, EdgesAndAlignment)
{
    ASSERT_NE(dock, nullptr);
    ZTDockItem* item = ItemWithWindow(L"Clock");
    struct Case {
        int position;
        int edge;
    };
    const Case cases[] = {{3, 0}, {4, 0}, {5, 0}, {0, 1}, {2, 1}, {6, 2}, {8, 2}, {9, 4}, {10, 4}, {11, 4}};
    for (const Case& c : cases) {
        dock->position = c.position;
        EXPECT_EQ(DockletQueryDockEdge(nullptr), c.edge) << c.position;
        EXPECT_EQ(DockletSetDockEdge(nullptr, 2), c.edge) << "a null window only asks";
    }
    dock->position = 10;
    // With an item's window the call hands back the edge it was given, even 7, which no position
    // maps to. The current edge at position 10 is 4, so the answer cannot be read as the dock's
    // real edge.
    EXPECT_EQ(DockletSetDockEdge(item->window, 3), 3);
    EXPECT_EQ(DockletSetDockEdge(item->window, 7), 7);
    EXPECT_EQ(dock->position, 10) << "nothing moved";
    EXPECT_EQ(DockletQueryDockAlign(item->window), 1);
    EXPECT_EQ(DockletSetDockAlign(item->window, 0), 1);
}

// The length reported without a buffer leaves out the terminator, while a call that copies counts
// it: "Clock" is 5, then 6. A caller sizing its buffer from the first answer must add one byte.
TEST_F(DockletHost, LabelsAreMeasuredInBytes)
{
    ZTDockItem* item = ItemWithWindow(L"Clock");
    char out[32];
    std::memset(out, '#', sizeof(out));
    EXPECT_EQ(DockletGetLabel(item->window, nullptr), 5);
    EXPECT_EQ(DockletGetLabel(item->window, out), 6);
    EXPECT_STREQ(out, "Clock");
    EXPECT_EQ(DockletGetLabel(NoItemWindow(), out), 0);

    // Byte 0xFC is one character in the single-byte code page this expects: seven bytes plus the
    // terminator make 8, and the name comes back as seven bytes.
    EXPECT_EQ(DockletSetLabel(item->window, "M\xFCnchen"), 8);
    EXPECT_EQ(item->GetName(), L"M\u00FCnchen");
    EXPECT_EQ(DockletGetLabel(item->window, nullptr), 7);
    EXPECT_EQ(DockletSetLabel(item->window, nullptr), 0);
    EXPECT_EQ(DockletSetLabel(NoItemWindow(), "x"), 0);

    // An empty name answers 0 and not 1, yet the terminator is still written, so the '#' filling
    // is gone from the first byte.
    item->name.Empty();
    std::memset(out, '#', sizeof(out));
    EXPECT_EQ(DockletGetLabel(item->window, out), 0);
    EXPECT_EQ(out[0], '\0');
}

TEST_F(DockletHost, FoldersAndVersion)
{
    auto* docklet = LoadDocklet<ZTDockItemDockletVo>({{L"name", L"Vo"}, {L"path", L"TestVo/TestDockletVo.dll"}});
    docklet->Initialize();
    // Two bytes for each character of a MAX_PATH path, enough for text in a double-byte code page.
    char out[MAX_PATH * 2] = {};
    const std::string root = tolvane::ToDockletAnsi(files.AppFolder());
    EXPECT_EQ(DockletGetRootFolder(nullptr, out), static_cast<int>(root.size()) + 1);
    EXPECT_EQ(out, root);
    DockletGetRelativeFolder(docklet->window, out);
    EXPECT_STREQ(out, "docklets/TestVo/");
    // For a window without an item the buffer is not touched, so a caller has to put something in
    // it beforehand.
    std::strcpy(out, "unchanged");
    DockletGetRelativeFolder(NoItemWindow(), out);
    EXPECT_STREQ(out, "unchanged");

    const char* version = TolvaneGetVersion();
    EXPECT_STREQ(version, "Tolvane 0.41 Beta");
    // This compares the two pointers, not the text: repeated calls answer the same string, which
    // the caller does not own.
    EXPECT_EQ(TolvaneGetVersion(), version);
}

TEST_F(DockletHost, RectanglesVisibilityIndicatorAndBounce)
{
    ZTDockItem* item = ItemWithWindow(L"Clock");
    EXPECT_EQ(DockletGetRect(item->window, nullptr), FALSE);
    RECT out{};
    EXPECT_EQ(DockletGetRect(NoItemWindow(), &out), FALSE);
    dock->hidden = 0;
    EXPECT_EQ(DockletGetRect(item->window, &out), TRUE);
    tolvane::RowRect screen;
    item->GetScreenRect(screen);
    EXPECT_EQ(out.left, screen.left);
    // The item keeps a top and a height while the export fills a RECT, so the bottom edge is their
    // sum.
    EXPECT_EQ(out.bottom, screen.top + screen.height);

    EXPECT_TRUE(DockletIsVisible(item->window));
    dock->hidden = 1;
    EXPECT_FALSE(DockletIsVisible(item->window));
    dock->hidden = 0;
    EXPECT_FALSE(DockletIsVisible(NoItemWindow()));

    // The redraw mark is cleared by hand before each call, so the check after it sees only what
    // that call asked for. Any nonzero value means on: 5 after TRUE is no change and asks for no
    // redraw.
    dock->redraw = 0;
    EXPECT_TRUE(DockletSetIndicator(item->window, TRUE));
    EXPECT_TRUE(item->running);
    EXPECT_EQ(dock->redraw, 1);
    dock->redraw = 0;
    EXPECT_TRUE(DockletSetIndicator(item->window, 5));
    EXPECT_EQ(dock->redraw, 0) << "already on";
    EXPECT_FALSE(DockletSetIndicator(NoItemWindow(), TRUE));

    dock->options->itemAnimation = true;
    DockletDoAttentionAnimation(item->window);
    EXPECT_TRUE(item->HasOperation(tolvane::ZTItemOpBounce::kind));
}

// The answer says whether the mouse is locked, not how many locks are held: two locks answer 1 and
// 1 while the count reaches 2, and it takes two releases to get back to 0. A release with nothing
// locked is ignored; had the first one counted down to -1, the count would be 1 here.
TEST_F(DockletHost, MouseLocksCount)
{
    // A fixed pointer makes the point frozen by the first lock predictable.
    dock->pointerSource = [] { return POINT{12, 34}; };
    EXPECT_EQ(DockletLockMouseEffect(nullptr, FALSE), 0);
    EXPECT_EQ(DockletLockMouseEffect(nullptr, TRUE), 1);
    EXPECT_EQ(dock->frozenPoint.x, 12);
    EXPECT_EQ(DockletLockMouseEffect(nullptr, TRUE), 1);
    EXPECT_EQ(dock->mouseLockCount, 2);
    EXPECT_EQ(DockletLockMouseEffect(nullptr, FALSE), 1);
    EXPECT_EQ(DockletLockMouseEffect(nullptr, FALSE), 0);
    EXPECT_EQ(DockletLockMouseEffect(nullptr, FALSE), 0);
}

TEST_F(DockletHost, PicturesHandedOverAreCopiedSizedAndReleased)
{
    int released = 0;
    // The replacement counts each release and still passes the picture on, so the pictures are
    // really freed while the test counts them.
    tolvane::SetForeignImageRelease([&](Gdiplus::Image* picture) {
        ++released;
        ReleaseForeignBitmap(picture);
    });
    ZTDockItem* item = ItemWithWindow(L"Clock");
    // Deleted for a window no item owns too, and only when asked.
    DockletSetImage(NoItemWindow(), SolidBitmap(4, 4, Gdiplus::Color(0xFFFF0000)), TRUE);
    DockletSetImageOverlay(NoItemWindow(), SolidBitmap(4, 4, Gdiplus::Color(0xFFFF0000)), TRUE);
    EXPECT_EQ(released, 2);
    // With FALSE the picture stays the caller's. The unique_ptr deletes it at the end of the test,
    // so a release by the export would free it twice.
    std::unique_ptr<Gdiplus::Bitmap> kept(SolidBitmap(4, 4, Gdiplus::Color(0xFFFF0000)));
    DockletSetImage(NoItemWindow(), kept.get(), FALSE);
    EXPECT_EQ(released, 2);

    struct Case {
        bool magnification;
        int magnifySize;
        int smallSize;
        UINT side;
    };
    // With magnification on, the side is the larger of the two sizes: 96 and 48 give 96, 32 and 48
    // give 48. With it off, only the small size counts, and a small size of 0 falls back to 128.
    // The 4 x 4 source is scaled up to that square.
    const Case cases[] = {{true, 96, 48, 96}, {true, 32, 48, 48}, {false, 96, 48, 48}, {false, 96, 0, 128}};
    for (const Case& c : cases) {
        dock->options->magnification = c.magnification;
        dock->options->magnifySize = c.magnifySize;
        dock->options->smallSize = c.smallSize;
        dock->redraw = 0;
        DockletSetImage(item->window, SolidBitmap(4, 4, Gdiplus::Color(0xFF0000FF)), TRUE);
        ASSERT_NE(item->image, nullptr);
        EXPECT_EQ(item->image->GetWidth(), c.side);
        EXPECT_EQ(item->image->GetHeight(), c.side);
        EXPECT_EQ(dock->redraw, 1);
    }
    // Two releases for the windows without an item plus one for each of the four cases; the item
    // keeps its own scaled picture.
    EXPECT_EQ(released, 6);
    // The counting function holds a reference to the local counter, so it must be taken out before
    // this test returns.
    tolvane::SetForeignImageRelease(nullptr);

    SaveSolidPng(files.folder / L"icons/moon.png", 8, 8, Gdiplus::Color(0xFF123456));
    std::unique_ptr<Gdiplus::Bitmap> loaded(DockletLoadGDIPlusImage("icons/moon.png"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 8u);
    EXPECT_EQ(DockletLoadGDIPlusImage(""), nullptr);
    EXPECT_EQ(DockletLoadGDIPlusImage(nullptr), nullptr);

    // The stored path uses forward slashes, whichever kind the docklet passes.
    DockletSetImageFile(item->window, "icons\\moon.png");
    EXPECT_EQ(item->iconPath, L"icons/moon.png");
}

TEST_F(DockletHost, TheImageChooserAnswersPathsBelowTheProgramFolder)
{
    const CString app = files.AppFolder();
    struct Case {
        const wchar_t* chosen;
        CString expected;
    };
    // A bare name is looked for in icons/, and an empty choice gives that folder itself. A
    // relative path with a folder is put below the program folder, and a full path keeps its
    // place. Backslashes become forward slashes in both of the latter.
    const Case cases[] = {{L"moon.png", app + L"icons/moon.png"},
                          {L"", app + L"icons/"},
                          {L"themes\\sky.png", app + L"themes/sky.png"},
                          {L"C:\\pictures\\sun.png", L"C:/pictures/sun.png"}};
    char out[400];
    for (const Case& c : cases) {
        dialogs->chooserPath = c.chosen;
        dock->redraw = 0;
        EXPECT_EQ(DockletBrowseForImage(nullptr, out, 0), TRUE) << c.chosen;
        EXPECT_EQ(tolvane::FromDockletAnsi(out), c.expected);
        EXPECT_EQ(dock->redraw, 1);
    }
    EXPECT_EQ(dialogs->chooserDocklet, nullptr);
    EXPECT_TRUE(dialogs->chooserMayBrowse);
    dialogs->chooserAnswers = false;
    std::strcpy(out, "unchanged");
    EXPECT_EQ(DockletBrowseForImage(nullptr, out, 0), FALSE);
    EXPECT_STREQ(out, "unchanged");
    EXPECT_EQ(DockletBrowseForImage(nullptr, nullptr, 0), FALSE);
    // A chosen path longer than the 390 bytes a docklet's buffer holds is cut there.
    dialogs->chooserAnswers = true;
    // The path is 503 characters long: 389 are kept and the terminator takes the 390th byte, at
    // index 389. The next byte must still be '#', which shows that nothing was written past the
    // limit.
    dialogs->chooserPath = CString(L"C:/") + CString(std::wstring(500, L'a').c_str());
    char wide[600];
    std::memset(wide, '#', sizeof(wide));
    EXPECT_EQ(DockletBrowseForImage(nullptr, wide, 0), TRUE);
    EXPECT_EQ(std::strlen(wide), 389u);
    EXPECT_EQ(wide[390], '#');
}

TEST_F(DockletHost, FirstKindDockletsCallTheProgramsExports)
{
    auto* item = LoadDocklet<ZTDockItemDockletOD>({{L"name", L"OD"}, {L"path", L"TestOD/TestDockletOD.dll"}});
    // The script needs the loaded module but must be set before Initialize, because OnCreate runs
    // in there and reads it. The 8 logged below is "Renamed" with its terminator.
    DockletScript(item->GetModule()).Set("OnCreate.label", "Renamed");
    files.TakeLog();
    item->Initialize();
    EXPECT_EQ(files.TakeLog(), (Log{"OnCreate ini=null group=null", "DockletSetLabel 8"}));
    EXPECT_EQ(item->GetName(), L"Renamed");
}

namespace {

// The hook is a plain function pointer and cannot carry an item, so the item to unload is passed
// through this variable. It is null whenever no test wants an unload.
ZTDockItem* unloadTarget = nullptr;

void __cdecl UnloadFromInside(const char*)
{
    if (unloadTarget)
        unloadTarget->Unload();
}

} // namespace

// Unload is called while the docklet's own code is still on the stack. Freeing the library at once
// would leave that code nowhere to return to, so OnDestroy and the release must wait until the
// outermost message handler has returned.
TEST_F(DockletHost, AnUnloadFromInsideTheDockletFinishesWhenItReturns)
{
    for (bool nested : {false, true}) {
        auto* item = LoadDocklet<ZTDockItemDockletOD>({{L"name", L"OD"}, {L"path", L"TestOD/TestDockletOD.dll"}});
        item->Initialize();
        const CString path = item->GetDllPath();
        DockletScript script(item->GetModule());
        script.Hook(&UnloadFromInside);
        unloadTarget = item;
        // WM_USER is 1024, so the outer message is 1029 and the nested one 1030. In the nested
        // round the unload comes two calls deep, and the end of 1030 alone must not trigger the
        // release, since 1029 is still running.
        const UINT outer = WM_USER + 5;
        script.Set("OnProcessMessage.hook", std::to_string(nested ? outer + 1 : outer));
        if (nested)
            script.Set("OnProcessMessage.sendSelf", std::to_string(outer));
        // Handle and path are copied beforehand, because the unload takes the window and the
        // library away.
        HWND window = item->window;
        files.TakeLog();
        SendMessageW(window, outer, 0, 0);
        const Log expected = nested ? Log{"OnProcessMessage 1029 data=1", "OnProcessMessage 1030 data=1",
                                          "OnProcessMessage end 1030", "OnProcessMessage end 1029",
                                          "OnDestroy window=1"}
                                    : Log{"OnProcessMessage 1029 data=1", "OnProcessMessage end 1029",
                                          "OnDestroy window=1"};
        EXPECT_EQ(files.TakeLog(), expected) << nested;
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(GetModuleHandleW(path), nullptr) << "freed after the docklet returned";
        // Cleared before the item is removed, so the hook cannot reach an item that is gone.
        // Removing it leaves the row ready for the next round, whose item is again at index 0.
        unloadTarget = nullptr;
        dock->RemoveItem(0);
    }
}

// A docklet that gets itself unloaded from inside one of its entry points (here its left
// click) finishes that call in its own code; its end and the library's release follow.
TEST_F(DockletHost, AnUnloadFromInsideAnEntryPointFinishesWhenItReturns)
{
    struct Case {
        bool secondKind;
        const char* end;
    };
    for (const Case& c : {Case{true, "OnTerminate window=1"}, Case{false, "OnDestroy window=1"}}) {
        // The two branches have different class types, so one is cast to the common base to give
        // the conditional expression a single type.
        ZTDockItemDocklet* item = c.secondKind
                                      ? static_cast<ZTDockItemDocklet*>(LoadDocklet<ZTDockItemDockletVo>(
                                            {{L"name", L"Vo"}, {L"path", L"TestVo/TestDockletVo.dll"}}))
                                      : LoadDocklet<ZTDockItemDockletOD>(
                                            {{L"name", L"OD"}, {L"path", L"TestOD/TestDockletOD.dll"}});
        item->Initialize();
        const CString path = item->GetDllPath();
        DockletScript script(item->GetModule());
        script.Hook(&UnloadFromInside);
        script.Set("OnLeftButtonClick.hook", "1");
        unloadTarget = item;
        files.TakeLog();
        int handled = 0;
        item->OnMouseEvent(0, 0, 0, &handled);
        const Log log = files.TakeLog();
        // Stops here on a wrong count, as the lines below index the log.
        ASSERT_EQ(log.size(), 3u) << c.end;
        // A search that may only match at position 0 is a prefix test; the rest of the entry is
        // left open.
        EXPECT_EQ(log[0].rfind("OnLeftButtonClick ", 0), 0u) << log[0];
        EXPECT_EQ(log[1], "OnLeftButtonClick end");
        EXPECT_EQ(log[2], c.end);
        EXPECT_EQ(GetModuleHandleW(path), nullptr) << "freed after the docklet returned";
        EXPECT_EQ(item->GetModule(), nullptr);
        unloadTarget = nullptr;
        dock->RemoveItem(0);
    }
}

TEST_F(DockletHost, SecondKindDockletsReachTheirOwnItemThroughBrindle)
{
    dock->options->itemAnimation = true;
    // A second item of the same class, placed first in the row. It shows that the calls reach the
    // docklet that made them and not simply the first item found.
    auto* other = LoadDocklet<ZTDockItemDockletVo>({{L"name", L"Other"}, {L"path", L"x/none.dll"}});
    auto* item = LoadDocklet<ZTDockItemDockletVo>({{L"name", L"Vo"}, {L"path", L"TestVo/TestDockletVo.dll"}});
    DockletScript script(item->GetModule());
    script.Set("OnInitialize.label", "Renamed by Brindle");
    script.Set("OnInitialize.animate", "1");
    item->Initialize();
    EXPECT_EQ(item->GetName(), L"Renamed by Brindle");
    EXPECT_TRUE(item->HasOperation(tolvane::ZTItemOpBounce::kind));
    EXPECT_EQ(other->GetName(), L"Other");
    EXPECT_FALSE(other->HasOperation(tolvane::ZTItemOpBounce::kind));

    // A menu handed over while the right click runs is kept for the item's context menu,
    // and the item's link becomes the path given with it.
    script.Set("OnRightButtonClick.menu", "C:/windows/notepad.exe");
    script.Set("OnRightButtonClick.answer", "1");
    int handled = 0;
    // Arranged before the click, because the context menu opens inside OnMouseEvent and would hold
    // it until someone closed the menu.
    tolvane::test::CloseMenuSoon();
    item->OnMouseEvent(1, 0, 0, &handled);
    EXPECT_EQ(item->link, L"C:/windows/notepad.exe");
    ASSERT_NE(item->dockletMenu, nullptr);
    // GetMenuState answers -1 for a command it cannot find, so this shows that the kept menu still
    // exists and holds the docklet's entry after the context menu has closed.
    EXPECT_NE(GetMenuState(item->dockletMenu, 0x4242, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_FALSE(item->menuPending) << "cleared after the context menu";
}
