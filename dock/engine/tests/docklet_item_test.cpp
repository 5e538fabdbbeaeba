// Docklet items without the dock window: loading from the docklets folder and the item-list
// keys of both kinds, the library probes, image paths, the second kind's calls and buffers,
// the first kind's window, temporary INI and saves, and copies that share a library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "DockletFixture.h"
#include "dock-resources/ResourceIds.h"
#include "engine/DockletNesting.h"
#include "engine/DockletTempIni.h"
#include "engine/DockletText.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItemDockletOD.h"
#include "engine/ZTDockItemDockletVo.h"
#include "engine/ZTDockItemFactory.h"
#include "foundation/ZTDockOptions.h"

using tolvane::test::DockletFolder;
using tolvane::test::DockletScript;
using tolvane::test::ItemSection;
using tolvane::test::PixelAt;
using tolvane::test::SaveSolidPng;
using tolvane::test::Saved;
using tolvane::test::SolidBitmap;
using Log = std::vector<std::string>;

namespace {

// A dock model whose window is a hidden window that records the commands sent to it.
class RecordingDock : public tolvane::ZTDock {
public:
    // The base constructor runs first, so items it may have put in the row are removed in the loop
    // below and each test starts from a row with count 0.
    explicit RecordingDock(ZTDockOptions* options) : ZTDock(options, nullptr)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &RecordingDock::Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"RecordingDock";
        // The result is not checked on purpose of reuse: a window class stays registered for the
        // life of the process, so from the second test on this call fails and CreateWindowW finds
        // the class registered by the first.
        RegisterClassW(&windowClass);
        // HWND_MESSAGE makes a message-only window. It is never shown and gets no broadcasts, but
        // messages sent to its handle still reach Proc.
        window = CreateWindowW(L"RecordingDock", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
        // The list is shared by all instances, so commands recorded by an earlier test must go
        // before this one starts counting.
        commands().clear();
        while (count > 0)
            RemoveItem(0);
    }
    // The window goes before the base destructor runs. From then on virtual calls no longer reach
    // GetWindowHandle below, so base code cannot pick up the dead handle through it.
    ~RecordingDock() override { DestroyWindow(window); }
    HWND GetWindowHandle() override { return window; }
    // A static function with a local static list, because the window procedure has no instance to
    // store into. The list outlives each dock, which is why the constructor clears it.
    static std::vector<WPARAM>& commands()
    {
        static std::vector<WPARAM> list;
        return list;
    }

private:
    // Records the whole wParam and not just its low word, so a test comparing with a command ID
    // also checks that the notification code in the high word is 0. Each message still goes on to
    // DefWindowProcW, whose answer to WM_NCCREATE is needed for the window to be created at all.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND)
            commands().push_back(wParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND window;
};

// Gives each test a docklets folder, options and a dock, and puts items in the row through Load.
// The dock holds a pointer to the options, and loaded docklets come from libraries in the folder,
// so both must outlive the dock. The destructor therefore unloads the items while the dock window
// still exists, then drops the dock, and lets the other members go last. A test may unload an item
// itself and leave it in the row, so a second Unload has to be harmless.
class Docklets : public ::testing::Test {
protected:
    explicit Docklets(const wchar_t* folderName = L"engine-test") : files(folderName)
    {
        // Set before the dock is built, since the dock receives the address of these options and
        // may read the folder as soon as it is constructed.
        options.appFolder = files.AppFolder();
        // The solid green picture stands in for the default icon, so an item without an icon key
        // still has an image to compose on.
        SaveSolidPng(files.folder / L"icons/default.png", 16, 16, Gdiplus::Color(0xFF00FF00));
        dock = std::make_unique<RecordingDock>(&options);
    }
    ~Docklets() override
    {
        // Unload what is still loaded, as the dock does at shut-down.
        for (ZTDockItem* item : dock->items)
            item->Unload();
        dock.reset();
    }

    // A loaded item of the kind, placed in the row; its log so far is taken away.
    template <typename Kind>
    Kind* Load(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs)
    {
        // No test deletes an item made here: once inserted it belongs to the row, and tests take
        // it out with RemoveItem.
        auto* item = new Kind(dock.get());
        auto section = ItemSection(pairs);
        // The section is freed when Load returns, so the item must have taken what it needs by
        // then. Calls the docklet logs during the load stay in the log; a test that wants to look
        // at later calls alone has to call files.TakeLog() first.
        item->LoadFromSection(section.get());
        dock->InsertItem(item, dock->count);
        return item;
    }

    // Declared first and so destroyed last, after the dock and the options that refer to the
    // folder.
    DockletFolder files;
    ZTDockOptions options;
    std::unique_ptr<RecordingDock> dock;
};

// A program folder whose name the system code page cannot spell, as a user's folder named in
// another script.
class DockletsInAForeignFolder : public Docklets {
protected:
    DockletsInAForeignFolder() : Docklets(L"engine-test-\u65E5\u672C\u8A9E-\u0394") {}
};

// The item-list section of a first-kind test docklet saved with its settings.
std::unique_ptr<ZParserINI::Section> SavedWeatherSection()
{
    // The keys up to configIniGroup belong to the item; City, Units and Title are the docklet's
    // own settings, which the item carries along without knowing them. The value loaded = 1 makes
    // it an item that has run before, so its settings are handed over at creation.
    return ItemSection({{L"type", L"docklet_od"}, {L"name", L"Weather"}, {L"path", L"TestOD/TestDockletOD.dll"},
                        {L"loaded", L"1"}, {L"label", L"Weather"}, {L"configIniFile", L"dockletstemp.ini"},
                        {L"configIniGroup", L"DockletOD"}, {L"City", L"M\u00FCnchen"}, {L"Units", L"metric"},
                        {L"Title", L"Weather"}});
}

} // namespace

TEST_F(Docklets, TheProbesTellTheKindsApart)
{
    files.folder.WriteText(L"docklets/Plain/Text.dll", "not a library");
    struct Case {
        const wchar_t* file;
        bool first;
        bool second;
    };
    // The last three rows must answer false twice: a real library of neither kind, a text file
    // with a library's extension, and a path where nothing exists.
    const Case cases[] = {{L"docklets/TestOD/TestDockletOD.dll", true, false},
                          {L"docklets/TestVo/TestDockletVo.dll", false, true},
                          {L"docklets/Plain/PlainLibrary.dll", false, false},
                          {L"docklets/Plain/Text.dll", false, false},
                          {L"docklets/Plain/Missing.dll", false, false}};
    for (const Case& c : cases) {
        const CString path = CString((files.folder / c.file).c_str());
        // Both probes are asked about each file, so a probe that accepts the other kind's library
        // fails here too.
        EXPECT_EQ(ZTDockItemDocklet::IsFirstKindDll(path), c.first) << c.file;
        EXPECT_EQ(ZTDockItemDocklet::IsSecondKindDll(path), c.second) << c.file;
    }
}

TEST_F(Docklets, TheFactoryMakesBothKinds)
{
    ZTDockItemFactory factory;
    // The dock pointer is null, so constructing an item must not touch the dock.
    std::unique_ptr<ZTDockItem> second(factory.CreateByName(nullptr, L"docklet_vo"));
    std::unique_ptr<ZTDockItem> first(factory.CreateByName(nullptr, L"docklet_od"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, nullptr);
    // These numbers identify the kinds elsewhere as well: the test of unloaded copies loops over 4
    // and 5 to choose what it loads.
    EXPECT_EQ(second->type, 4);
    EXPECT_EQ(first->type, 5);
    EXPECT_NE(dynamic_cast<ZTDockItemDockletVo*>(second.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZTDockItemDockletOD*>(first.get()), nullptr);
}

TEST_F(Docklets, APathInASubFolderLoadsAndIsWrittenBackTheSame)
{
    // The path comes in with a backslash and is expected with a forward slash in the folder, in
    // the full path and in the saved text, so a list is written the same way however it was typed.
    auto* item = Load<ZTDockItemDockletVo>({{L"type", L"docklet_vo"},
                                            {L"name", L"Clock"},
                                            {L"link", L"C:/somewhere/else.exe"},
                                            {L"path", L"TestVo\\TestDockletVo.dll"},
                                            {L"dockletArg1", L"first"}});
    ASSERT_NE(item->GetModule(), nullptr);
    EXPECT_TRUE(files.boxes.empty());
    EXPECT_EQ(item->folder, files.AppFolder() + L"docklets/TestVo/");
    EXPECT_EQ(item->GetDllPath(), files.AppFolder() + L"docklets/TestVo/TestDockletVo.dll");
    EXPECT_EQ(item->GetName(), L"Clock") << "an empty label takes the name";
    // A link in the section wins as the shell path. An item without one answers with the program's
    // own library, as checked in the image path test.
    EXPECT_EQ(item->GetShellPath(), L"C:/somewhere/else.exe");

    // New (no "loaded"), and the link is never written.
    const std::wstring before = L"[ZTDockItem]\ntype = docklet_vo\nname = Clock\nshow = normal\n"
                                L"path = TestVo/TestDockletVo.dll\nloaded = 0\nlabel = Clock\n"
                                L"dockletArg1 = first\n";
    EXPECT_EQ(Saved(*item), before);
    // Saving leaves the link out of the text but must not clear it in the item.
    EXPECT_EQ(item->link, L"C:/somewhere/else.exe");

    item->Initialize();
    std::wstring after = before;
    // The text "loaded = 0" is 10 characters long, so exactly that setting is exchanged.
    // Everything else in the section has to come through Initialize unchanged.
    after.replace(after.find(L"loaded = 0"), 10, L"loaded = 1");
    EXPECT_EQ(Saved(*item), after);
}

TEST_F(Docklets, LibrariesThatDoNotLoadStayAsItemsAndSayWhy)
{
    // Two failures that differ in the path: one names a sub-folder, the other is a bare file name.
    // The sub-folder's full path opens the first message, while the second has no folder and
    // starts with the blank lines.
    auto* missing = Load<ZTDockItemDockletVo>({{L"name", L"Gone"}, {L"path", L"Gone/Gone.dll"}, {L"loaded", L"1"}});
    EXPECT_EQ(missing->GetModule(), nullptr);
    auto* bare = Load<ZTDockItemDockletVo>({{L"name", L"Bare"}, {L"path", L"Bare.dll"}});
    EXPECT_EQ(bare->GetModule(), nullptr);
    const std::vector<std::wstring> expected = {
        std::wstring(files.AppFolder()) + L"docklets/Gone/\n\nNot loaded!\n\nOriginal:Gone/Gone.dll|(none)",
        L"\n\nNot loaded!\n\nOriginal:Bare.dll|(none)"};
    // Comparing the whole list also proves that each failed load shows one box and that nothing
    // else complains.
    EXPECT_EQ(files.boxes, expected);
    EXPECT_EQ(dock->count, 2);
    // The item keeps its place in the list, path included.
    EXPECT_NE(Saved(*missing).find(L"path = Gone/Gone.dll\nloaded = 1\nlabel = Gone\n"), std::wstring::npos);
    int handled = -1;
    // With no library there is no handler to call, so the click must come back unhandled instead
    // of going through a null function pointer.
    EXPECT_FALSE(missing->OnMouseEvent(0, 0, 0, &handled));
}

TEST_F(Docklets, AFirstKindDockletWhoseLibraryIsMissingKeepsItsSectionAndSettings)
{
    // Includes settings that only the docklet understands. As its library cannot be loaded, they
    // can reach the saved text only if the item kept them from the section.
    const auto section = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>{
        {L"type", L"docklet_od"}, {L"name", L"Weather"}, {L"path", L"Gone/Weather.dll"}, {L"loaded", L"1"},
        {L"label", L"Weather"}, {L"dockletArg1", L"first"}, {L"configIniFile", L"dockletstemp.ini"},
        {L"configIniGroup", L"DockletOD"}, {L"City", L"M\u00FCnchen"}, {L"Units", L"metric"},
        {L"Title", L"Weather"}};
    auto* missing = Load<ZTDockItemDockletOD>(section);
    ASSERT_EQ(missing->GetModule(), nullptr);
    missing->Initialize(); // as at the dock window's creation: nothing to create
    EXPECT_EQ(missing->window, nullptr);
    // The line "show = normal" was not in the section; it is the value written when none is given.
    // The rest returns in the same order, with the settings last.
    const std::wstring expected = L"[ZTDockItem]\ntype = docklet_od\nname = Weather\nshow = normal\n"
                                  L"path = Gone/Weather.dll\nloaded = 1\nlabel = Weather\ndockletArg1 = first\n"
                                  L"configIniFile = dockletstemp.ini\nconfigIniGroup = DockletOD\n"
                                  L"City = M\u00FCnchen\nUnits = metric\nTitle = Weather\n";
    EXPECT_EQ(Saved(*missing), expected);
    // Saved again (every save of the dock), and after the shut-down's unload, it stays the same.
    EXPECT_EQ(Saved(*missing), expected);
    missing->Unload();
    EXPECT_EQ(Saved(*missing), expected);
    EXPECT_TRUE(files.Bytes(L"dockletstemp.ini").empty()) << "nothing asked a missing docklet to write";

    // A library that loaded but whose docklet made no window is still left out.
    auto* windowless = Load<ZTDockItemDockletOD>({{L"name", L"Weather"}, {L"path", L"TestOD/TestDockletOD.dll"}});
    // Initialize was not called, so there is no window and the whole section is dropped. The
    // difference from the item above is that here the library did load.
    EXPECT_EQ(Saved(*windowless), L"");
}

TEST_F(Docklets, ImagePathsFollowTheDocklet)
{
    SaveSolidPng(files.folder / L"docklets/TestVo/face.png", 8, 8, Gdiplus::Color(0xFF0000FF));
    auto* item = Load<ZTDockItemDockletVo>({{L"name", L"Face"},
                                            {L"path", L"TestVo/TestDockletVo.dll"},
                                            {L"icon", L"DockletPath:face.png"}});
    EXPECT_EQ(item->iconPath, L"DockletPath:face.png");
    ASSERT_NE(item->image, nullptr);
    // The 8x8 picture is scaled up to the 128x128 item image, so (64, 64) is its middle, well away
    // from edges that scaling may blend.
    EXPECT_EQ(PixelAt(*item->image, 64, 64), 0xFF0000FFu);
    ASSERT_NE(item->iconImage, nullptr);
    EXPECT_EQ(PixelAt(*item->iconImage, 64, 64), 0xFF0000FFu);

    const CString app = files.AppFolder();
    struct Case {
        CString path;
        CString resolved;
    };
    // In order: empty stays empty, the program folder itself is left alone, the prefix becomes the
    // docklet's folder, a bare file name is looked for in icons, and full paths are kept whether
    // or not they lie inside the program folder.
    const Case cases[] = {
        {L"", L""},
        {app, app},
        {L"DockletPath:face.png", item->folder + L"face.png"},
        {L"moon.png", app + L"icons/moon.png"},
        {L"D:/pictures/moon.png", L"D:/pictures/moon.png"},
        {app + L"icons/moon.png", app + L"icons/moon.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item->ResolveImagePath(c.path), c.resolved) << static_cast<const wchar_t*>(c.path);

    // Inside the docklet's folder: stored with the prefix; elsewhere: the base's rules.
    CString backslashed = item->folder + L"Sub\\other.png";
    // True means that the stored path changed. No such picture exists on disk, so storing a path
    // does not depend on the file being there.
    EXPECT_TRUE(item->SetIconPath(backslashed));
    EXPECT_EQ(item->iconPath, L"DockletPath:Sub/other.png");
    // The same path in capitals counts as no change, unlike names, where letter case matters.
    EXPECT_FALSE(item->SetIconPath(item->folder + L"SUB/OTHER.PNG"));
    EXPECT_TRUE(item->SetIconPath(app + L"icons/moon.png"));
    EXPECT_EQ(item->iconPath, L"icons/moon.png");
    // Without a docklet folder nothing is stored.
    ZTDockItemDockletVo empty(dock.get());
    EXPECT_FALSE(empty.SetIconPath(L"icons/moon.png"));
    // This item has no link, so the shell path falls back to the library in the program folder.
    EXPECT_EQ(empty.GetShellPath(), app + L"Tolvane.dll");
}

TEST_F(Docklets, NamesAndArguments)
{
    // The path leads to no library, so names and arguments are tested as values the item holds by
    // itself, with no docklet to hand them back changed.
    auto* item = Load<ZTDockItemDockletVo>({{L"name", L"Name"}, {L"label", L"Label"}, {L"path", L"x/none.dll"}});
    EXPECT_EQ(item->GetName(), L"Label");
    // The answer tells whether the name changed, so giving the label it already has returns false.
    EXPECT_FALSE(item->SetName(L"Label"));
    EXPECT_TRUE(item->SetName(L"label")) << "letter case counts";
    item->SetArgument(L"zero", 0);
    item->SetArgument(L"one", 1);
    item->SetArgument(L"two", 2);
    EXPECT_EQ(item->GetArgument(0), L"zero");
    EXPECT_EQ(item->GetArgument(1), L"one");
    EXPECT_EQ(item->GetArgument(2), L"two");
}

// --- Second kind ---

TEST_F(Docklets, SecondKindCallOrderAtLoadAndInitialisation)
{
    auto* item = Load<ZTDockItemDockletVo>({{L"name", L"Clock"},
                                            {L"path", L"TestVo/TestDockletVo.dll"},
                                            {L"icon", L"icons/clock.png"},
                                            {L"dockletArg1", L"a1"},
                                            {L"dockletArg2", L"a2"}});
    // The arguments are passed on during the load already, before OnInitialize. Without a "loaded"
    // key the item counts as new, hence new=1.
    EXPECT_EQ(files.TakeLog(), (Log{"OnArguments1 a1 new=1", "OnArguments2 a2 new=1"}));
    item->Initialize();
    EXPECT_TRUE(item->IsInitialized());
    EXPECT_FALSE(item->isNew);
    // The arguments are sent a second time here. The flag still reads new=1 in the last call
    // although isNew is false afterwards, so it may be cleared only once all values have been
    // exchanged. The icon loses its icons/ prefix on the way, and 1 is the normal show command.
    EXPECT_EQ(files.TakeLog(), (Log{"OnInitialize dock=1 window=1", "OnLabel Clock new=1", "OnArguments1 a1 new=1",
                                    "OnArguments2 a2 new=1", "OnShowCommand 1 new=1", "OnIcon clock.png new=1"}));
    EXPECT_EQ(item->QueryVersion(), 7);
    EXPECT_TRUE(item->QueryInformation());
    EXPECT_EQ(item->author, L"Tests");
    EXPECT_EQ(item->versionText, L"1.0");
    EXPECT_EQ(item->notes, L"Second kind");
    // Drops the calls made by the two queries, so that the log below holds only what Unload
    // causes.
    files.TakeLog();
    item->Unload();
    EXPECT_EQ(files.TakeLog(), (Log{"OnTerminate window=1"}));
    EXPECT_EQ(item->GetModule(), nullptr);
    // The handler pointers lead into the library. They must be cleared with it, or a later paint
    // would jump into unmapped code.
    EXPECT_EQ(item->onPaint, nullptr);
}

TEST_F(Docklets, SecondKindTakesValuesBackOnlyWhereTheRulesSay)
{
    struct Case {
        const wchar_t* loaded;
        const wchar_t* label;
        const wchar_t* icon;
    };
    // New: label and icon are replaced; loaded before: only the arguments come back.
    const Case cases[] = {{L"0", L"Written", L"icons/written.png"}, {L"1", L"Clock", L"icons/clock.png"}};
    for (const Case& c : cases) {
        auto* item = Load<ZTDockItemDockletVo>({{L"name", L"Clock"},
                                                {L"path", L"TestVo/TestDockletVo.dll"},
                                                {L"icon", L"icons/clock.png"},
                                                {L"loaded", c.loaded}});
        DockletScript script(item->GetModule());
        script.Reset();
        // The docklet tries to replace all four values in both rounds; only the item's "loaded"
        // value differs. In the first round "Written" becomes the label and "written.png" is
        // stored as icons/written.png. In the second both are ignored and the values from the
        // section stay.
        script.Set("OnLabel.write", "Written");
        script.Set("OnIcon.write", "written.png");
        script.Set("OnArguments1.write", "back1");
        script.Set("OnArguments2.write", "back2");
        item->Initialize();
        EXPECT_EQ(item->GetName(), c.label) << c.loaded;
        EXPECT_EQ(item->iconPath, c.icon) << c.loaded;
        EXPECT_EQ(item->dockletArg1, L"back1") << c.loaded;
        EXPECT_EQ(item->dockletArg2, L"back2") << c.loaded;
        // Setting an argument passes it on without taking anything back.
        item->SetArgument(L"set", 1);
        // The field is read directly here. GetArgument on the next line asks the docklet again,
        // which writes "back1" over the value just set.
        EXPECT_EQ(item->dockletArg1, L"set");
        EXPECT_EQ(item->GetArgument(1), L"back1") << "reading takes it back";
        item->Unload();
        // The row must be empty again before the next round loads its item. Unloading comes first,
        // as in the fixture's destructor.
        dock->RemoveItem(0);
    }
}

TEST_F(Docklets, SecondKindIconsFolderStripAndUnterminatedWrites)
{
    auto* item = Load<ZTDockItemDockletVo>(
        {{L"name", L"Clock"}, {L"path", L"TestVo/TestDockletVo.dll"}, {L"icon", L"icons/clock.png"}});
    DockletScript script(item->GetModule());
    files.TakeLog();
    item->QueryIcon();
    EXPECT_EQ(files.TakeLog(), (Log{"OnIcon clock.png new=1"}));
    // With an icons folder inside icons the short form could mean two places, so the prefix is now
    // left on and the docklet gets icons/clock.png.
    files.folder.MakeFolder(L"icons/icons");
    item->QueryIcon();
    EXPECT_EQ(files.TakeLog(), (Log{"OnIcon icons/clock.png new=1"}));

    // A docklet that fills the whole buffer without a terminator.
    script.Set("OnLabel.write", "!unterminated");
    item->QueryLabel();
    // The text stops at 390 characters although the docklet wrote no terminator, so reading the
    // buffer cannot run past its end.
    EXPECT_EQ(item->GetName(), CString(std::wstring(390, L'x').c_str()));
}

TEST_F(Docklets, SecondKindPaintsOnlyOnceInitialisedWithGraphicsThenDC)
{
    auto* item = Load<ZTDockItemDockletVo>({{L"name", L"Clock"}, {L"path", L"TestVo/TestDockletVo.dll"}});
    ASSERT_NE(item->image, nullptr) << "the default icon";
    DockletScript script(item->GetModule());
    files.TakeLog();
    // Before Initialize the docklet is not asked to paint at all, which the empty log confirms.
    EXPECT_FALSE(item->ComposeDockletImage(nullptr));
    EXPECT_TRUE(files.TakeLog().empty());
    item->Initialize();
    files.TakeLog();
    EXPECT_FALSE(item->ComposeDockletImage(nullptr));
    // One compose makes up to two calls: first with graphics and no DC, then, as that was refused,
    // with a DC and no graphics. Both refuse here, so there is nothing to redraw.
    EXPECT_EQ(files.TakeLog(), (Log{"OnPaint graphics null 128x128", "OnPaint null hdc 128x128"}));
    script.Set("OnPaint.hdcAnswer", "1");
    EXPECT_TRUE(item->ComposeDockletImage(nullptr));
    // The DC answer is taken back so that the next result depends on the graphics call alone.
    // Either of the two accepting is enough.
    script.Set("OnPaint.hdcAnswer", "0");
    script.Set("OnPaint.graphicsAnswer", "1");
    EXPECT_TRUE(item->ComposeDockletImage(nullptr));
    // Without OnPaint: no redraw.
    item->onPaint = nullptr;
    EXPECT_FALSE(item->ComposeDockletImage(nullptr));
}

TEST_F(Docklets, SecondKindLeftClickAnswersByThePointerVariable)
{
    auto* item = Load<ZTDockItemDockletVo>({{L"name", L"Clock"}, {L"path", L"TestVo/TestDockletVo.dll"}});
    item->Initialize();
    DockletScript script(item->GetModule());
    struct Case {
        const char* variable; // what the docklet writes through the seventh argument
        bool answer;
    };
    // What counts is the value left in the variable and not the docklet's return value: 0 and 1
    // mean that the click was dealt with, while 2 or an untouched variable lets the dock go on
    // with its own action.
    const Case cases[] = {{nullptr, false}, {"0", true}, {"1", true}, {"2", false}};
    for (const Case& c : cases) {
        script.Set("OnLeftButtonClick.variable", c.variable ? c.variable : "");
        int handled = -1;
        EXPECT_EQ(item->OnMouseEvent(0, 10, 10, &handled), c.answer) << (c.variable ? c.variable : "none");
        // Checked for each case, so the dock window is set to be activated even when the docklet
        // leaves the click to the dock.
        EXPECT_EQ(dock->windowToActivate, dock->GetWindowHandle());
    }
    files.TakeLog();
    int handled = 0;
    // Event 2 is passed to the docklet, as the single log entry shows, yet the method answers
    // false and reports through handled instead. The two results must be read separately.
    EXPECT_FALSE(item->OnMouseEvent(2, 10, 10, &handled));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(files.TakeLog().size(), 1u);
    // A right click the docklet handles without a menu shows nothing.
    EXPECT_TRUE(item->OnMouseEvent(1, 10, 10, &handled));
    // A lock count still above 0 would mean that a menu had been opened and not closed again.
    EXPECT_EQ(dock->mouseLockCount, 0);
    // A long press is not the docklet's.
    EXPECT_FALSE(item->OnMouseEvent(3, 10, 10, &handled));
    EXPECT_EQ(handled, 0);
}

TEST_F(Docklets, DockletMenusAreCopiedAndGreyTheExclusion)
{
    auto* item = Load<ZTDockItemDockletVo>({{L"name", L"Clock"}, {L"path", L"TestVo/TestDockletVo.dll"}});
    HMENU handed = CreatePopupMenu();
    AppendMenuW(handed, MF_STRING, 0x4242, L"Docklet command");
    item->SetDockletMenu(handed);
    // The docklet may destroy its menu as soon as it has handed it over. The item must hold a
    // copy, or the commands added below would come from a dead handle.
    DestroyMenu(handed);
    EXPECT_TRUE(item->menuPending);
    ASSERT_NE(item->dockletMenu, nullptr);

    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, ID_ITEM_EXCLUDE, L"Exclude");
    item->BuildContextMenu(menu);
    EXPECT_TRUE(item->hasShellMenu) << "a menu was pending";
    EXPECT_NE(GetMenuState(menu, ID_ITEM_EXCLUDE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // GetMenuState answers -1 for a command that is not in the menu, so any other value proves
    // that the docklet's command was added.
    EXPECT_NE(GetMenuState(menu, 0x4242, MF_BYCOMMAND), static_cast<UINT>(-1));
    DestroyMenu(menu);

    // Cleared by hand to build a menu with nothing pending. hasShellMenu goes from true to false,
    // and the next build leaves it false even though a menu is pending again.
    item->menuPending = false;
    menu = CreatePopupMenu();
    item->BuildContextMenu(menu);
    EXPECT_FALSE(item->hasShellMenu);
    item->menuPending = true;
    item->BuildContextMenu(menu);
    EXPECT_FALSE(item->hasShellMenu) << "never set back";
    DestroyMenu(menu);
    // Null removes the copy held by the item.
    item->SetDockletMenu(nullptr);
    EXPECT_EQ(item->dockletMenu, nullptr);
}

// --- First kind ---

TEST_F(Docklets, FirstKindNewDockletThenSavedAndRestarted)
{
    auto* item = Load<ZTDockItemDockletOD>({{L"type", L"docklet_od"}, {L"name", L"Weather"},
                                            {L"path", L"TestOD/TestDockletOD.dll"}});
    DockletScript script(item->GetModule());
    // The letter is given as the single byte 0xFC, because the docklet writes its settings in the
    // 8-bit code page. The saved text below must contain it as a wide character.
    script.Set("OnSave.pairs", "City=M\xFCnchen;Units=metric");
    item->Initialize();
    // A new docklet has no settings yet, so it gets null for both the file and the group instead
    // of the name of an empty file.
    EXPECT_EQ(files.TakeLog(), (Log{"OnCreate ini=null group=null"}));
    ASSERT_TRUE(IsWindow(item->window));
    wchar_t text[64] = {};
    GetClassNameW(item->window, text, 64);
    EXPECT_STREQ(text, L"ZTDockDockletClassOD");
    GetWindowTextW(item->window, text, 64);
    EXPECT_STREQ(text, L"FennickWnd");
    EXPECT_FALSE(IsWindowVisible(item->window));
    // The class reserves room for two pointers in each window: the message handler at offset 0 and
    // the docklet's data right behind it, at offset 8 in a 64-bit build. The window procedure can
    // find both from the handle alone.
    EXPECT_EQ(GetClassLongPtrW(item->window, GCL_CBWNDEXTRA), static_cast<ULONG_PTR>(2 * sizeof(LONG_PTR)));
    EXPECT_EQ(GetWindowLongPtrW(item->window, 0), reinterpret_cast<LONG_PTR>(item->onProcessMessage));
    EXPECT_EQ(GetWindowLongPtrW(item->window, sizeof(LONG_PTR)), reinterpret_cast<LONG_PTR>(item->dockletData));

    const std::wstring saved = Saved(*item);
    const std::wstring iniPath = std::wstring(files.AppFolder()) + L"dockletstemp.ini";
    EXPECT_EQ(saved, L"[ZTDockItem]\ntype = docklet_od\nname = Weather\nshow = normal\n"
                     L"path = TestOD/TestDockletOD.dll\nloaded = 1\nlabel = Weather\n"
                     L"configIniFile = dockletstemp.ini\nconfigIniGroup = DockletOD\n"
                     L"City = M\u00FCnchen\nUnits = metric\nTitle = Weather\n");
    // Copies each wide character into one byte, which gives the right path only while the folder's
    // name is plain ASCII. The test in the foreign folder therefore does not compare paths.
    std::string ansiPath(iniPath.begin(), iniPath.end());
    EXPECT_EQ(files.TakeLog(), (Log{"OnSave ini=" + ansiPath + " group=DockletOD export=0 data=1"}));
    // The file only carries the settings between docklet and item. Once they have been read back
    // it holds nothing but the comment, and the item list is the only place that keeps them.
    EXPECT_EQ(files.Bytes(L"dockletstemp.ini"), tolvane::DockletTempIni::kComment);

    // The next start hands the pairs back, the non-ASCII letter included.
    item->Unload();
    EXPECT_EQ(files.TakeLog(), (Log{"OnDestroy window=1"}));
    auto section = ItemSection({{L"type", L"docklet_od"}, {L"name", L"Weather"},
                                {L"path", L"TestOD/TestDockletOD.dll"}, {L"loaded", L"1"}, {L"label", L"Weather"},
                                {L"configIniFile", L"dockletstemp.ini"}, {L"configIniGroup", L"DockletOD"},
                                {L"City", L"M\u00FCnchen"}, {L"Units", L"metric"}, {L"Title", L"Weather"}});
    auto* again = new ZTDockItemDockletOD(dock.get());
    again->LoadFromSection(section.get());
    dock->InsertItem(again, dock->count);
    // Only the docklet's own pairs are collected, one per line. The item's keys, including the two
    // configIni ones, are not part of this text.
    EXPECT_EQ(again->settingsText, L"City = M\u00FCnchen\nUnits = metric\nTitle = Weather\n");
    again->Initialize();
    // The settings are already readable inside OnCreate, so the file must be filled before that
    // call. The check below shows that it is emptied again afterwards.
    EXPECT_EQ(files.TakeLog(), (Log{"OnCreate ini=" + ansiPath + " group=DockletOD",
                                    "OnCreate.settings City=M\xFCnchen|Units=metric|Title=Weather"}));
    EXPECT_EQ(files.Bytes(L"dockletstemp.ini"), tolvane::DockletTempIni::kComment);
}

// The docklet reads and writes its settings through 8-bit profile functions: in a folder the
// code page cannot spell it must still find them at start and hand them back on every save.
TEST_F(DockletsInAForeignFolder, FirstKindSettingsSurviveStartAndSaves)
{
    // If the name survived the trip to 8 bits and back, this folder would be no different from the
    // usual one and the test would prove nothing.
    ASSERT_NE(tolvane::FromDockletAnsi(tolvane::ToDockletAnsi(files.AppFolder()).c_str()), files.AppFolder())
        << "the folder's name holds letters outside the code page";
    auto section = SavedWeatherSection();
    auto* item = new ZTDockItemDockletOD(dock.get());
    item->LoadFromSection(section.get());
    dock->InsertItem(item, dock->count);
    item->Initialize();

    // The test docklet saves the settings it read at its creation.
    const std::wstring settings = L"City = M\u00FCnchen\nUnits = metric\nTitle = Weather\n";
    // The first save shows that the docklet found its settings at the start, the second that
    // saving did not use them up.
    for (int save = 0; save < 2; ++save) {
        const std::wstring saved = Saved(*item);
        // Compares the end of the text. Taking the smaller length keeps the start position from
        // wrapping below zero: an empty save gives position 0 and a readable failure instead of an
        // exception from substr.
        EXPECT_EQ(saved.substr(saved.size() - std::min(saved.size(), settings.size())), settings) << "save " << save;
    }
    EXPECT_EQ(files.Bytes(L"dockletstemp.ini"), tolvane::DockletTempIni::kComment);
}

// A docklet that writes a line the parser refuses keeps the settings it had.
TEST_F(Docklets, FirstKindKeepsItsSettingsWhenWhatItWroteCannotBeRead)
{
    auto section = SavedWeatherSection();
    auto* item = new ZTDockItemDockletOD(dock.get());
    item->LoadFromSection(section.get());
    dock->InsertItem(item, dock->count);
    DockletScript script(item->GetModule());
    item->Initialize();
    const std::wstring settings = L"City = M\u00FCnchen\nUnits = metric\nTitle = Weather\n";
    std::wstring saved = Saved(*item);
    // Proves that the docklet's settings normally come through, so the check after the broken
    // write is about that write alone.
    ASSERT_NE(saved.find(settings), std::wstring::npos) << "a good save first";

    // A bracket that is never closed makes the whole file unreadable. The item must then keep its
    // last good settings and take over no part of the new text.
    script.Set("OnSave.pairs", "[broken=1");
    saved = Saved(*item);
    EXPECT_NE(saved.find(settings), std::wstring::npos);
    EXPECT_EQ(saved.find(L"broken"), std::wstring::npos);
    EXPECT_EQ(files.Bytes(L"dockletstemp.ini"), tolvane::DockletTempIni::kComment);
}

TEST_F(Docklets, FirstKindUnloadOrderAndTwoItemsOfOneLibrary)
{
    auto* one = Load<ZTDockItemDockletOD>({{L"name", L"One"}, {L"path", L"TestOD/TestDockletOD.dll"}});
    auto* two = Load<ZTDockItemDockletOD>({{L"name", L"Two"}, {L"path", L"TestOD/TestDockletOD.dll"}});
    one->Initialize();
    EXPECT_TRUE(files.boxes.empty());
    two->Initialize();
    // Both items register the same window class. The second registration fails and is reported,
    // but the window is still created from the existing class, as the IsWindow checks show.
    ASSERT_EQ(files.boxes.size(), 1u) << "the class is registered already";
    CString caption;
    caption.LoadString(IDS_ERROR_CAPTION);
    wchar_t* system = nullptr;
    // The expected message is fetched from the system because its wording depends on the language
    // of Windows. The buffer is allocated by the call and must be freed with LocalFree.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, ERROR_CLASS_ALREADY_EXISTS, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                   reinterpret_cast<wchar_t*>(&system), 0, nullptr);
    EXPECT_EQ(files.boxes[0], std::wstring(system ? system : L"") + L"|" + static_cast<const wchar_t*>(caption));
    LocalFree(system);
    EXPECT_TRUE(IsWindow(one->window));
    EXPECT_TRUE(IsWindow(two->window));

    // The handle and the path are noted first, because Unload sets the window field to null and
    // both are needed for checks afterwards.
    HWND window = one->window;
    const CString path = one->GetDllPath();
    files.TakeLog();
    one->Unload();
    // The docklet is told while its window still exists (window=1), so it can clean up; the window
    // is destroyed only after that.
    EXPECT_EQ(files.TakeLog(), (Log{"OnDestroy window=1"}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(one->window, nullptr);
    EXPECT_EQ(one->dockletData, nullptr);
    EXPECT_EQ(Saved(*one), L"") << "without its window the item is left out";
    two->Unload();
    // Each item loaded the library for itself and holds its own reference. It may leave the
    // process only when the second one is released, so the docklet of the other item is never cut
    // off.
    EXPECT_EQ(GetModuleHandleW(path), nullptr) << "both references freed";
}

TEST_F(Docklets, FirstKindLeftOutOnceItsWindowIsGone)
{
    auto* item = Load<ZTDockItemDockletOD>({{L"name", L"Weather"}, {L"path", L"TestOD/TestDockletOD.dll"}});
    EXPECT_EQ(Saved(*item), L"") << "not created yet";
    item->Initialize();
    EXPECT_NE(Saved(*item), L"");
    // Destroyed behind the item's back, without Unload. Saving must therefore find out whether the
    // window is still alive and not rely on having created one.
    DestroyWindow(item->window);
    EXPECT_EQ(Saved(*item), L"");
}

TEST_F(Docklets, FirstKindMouseAndDrops)
{
    auto* item = Load<ZTDockItemDockletOD>({{L"name", L"Weather"}, {L"path", L"TestOD/TestDockletOD.dll"}});
    item->Initialize();
    // Gives the item a known size, which appears as 48x48 in each logged click.
    item->SetRect(0, 0, 48, 48, true);
    DockletScript script(item->GetModule());
    tolvane::RowRect screen;
    item->GetScreenRect(screen);
    files.TakeLog();
    int handled = -1;
    // The event comes in screen coordinates and the docklet gets them relative to the item, so
    // left + 5 and top + 7 are logged as 5,7.
    EXPECT_FALSE(item->OnMouseEvent(0, screen.left + 5, screen.top + 7, &handled)) << "no bounce";
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(item->OnMouseEvent(1, screen.left + 5, screen.top + 7, &handled));
    EXPECT_EQ(handled, 1);
    // With the answer 0 the right click falls through to OnConfigure. That explains four log
    // entries for three clicks: the first right click was accepted and stopped there.
    script.Set("OnRightButtonClick.answer", "0");
    EXPECT_FALSE(item->OnMouseEvent(1, screen.left + 5, screen.top + 7, &handled));
    EXPECT_EQ(dock->mouseLockCount, 0);
    EXPECT_EQ(files.TakeLog(), (Log{"OnLeftButtonClick 5,7 48x48", "OnRightButtonClick 5,7 48x48",
                                    "OnRightButtonClick 5,7 48x48", "OnConfigure"}));
    EXPECT_TRUE(RecordingDock::commands().empty());

    // Without both handlers the item properties dialog is asked for.
    item->onRightButtonClick = nullptr;
    item->onConfigure = nullptr;
    EXPECT_FALSE(item->OnMouseEvent(1, 0, 0, &handled));
    EXPECT_EQ(RecordingDock::commands(), (std::vector<WPARAM>{ID_ITEM_PROPERTIES}));
    // The command itself does not say which item is meant; the dock has to know the index before
    // the dialog is asked for.
    EXPECT_EQ(dock->menuItemIndex, item->index);

    // The result is the reverse of the docklet's answer: 0 gives true and 1 gives false.
    EXPECT_TRUE(item->OnDoubleClick(0, 0, 0)) << "it answered 0";
    script.Set("OnDoubleClick.answer", "1");
    EXPECT_FALSE(item->OnDoubleClick(0, 0, 0));
    // A held button goes to this kind's own handler, and its answer is passed on unchanged, unlike
    // that of the double click.
    EXPECT_FALSE(item->OnMouseEvent(3, 0, 0, &handled));
    script.Set("OnLeftButtonHeld.answer", "1");
    EXPECT_TRUE(item->OnMouseEvent(3, 0, 0, &handled));
    EXPECT_TRUE(item->AcceptsDrop(nullptr));
    EXPECT_TRUE(item->DropFiles(nullptr));

    EXPECT_TRUE(item->QueryInformation());
    EXPECT_EQ(item->name, L"Test OD");
    EXPECT_EQ(item->versionText, L"1.23");
}

TEST_F(Docklets, FirstKindOverlaySurvivesANewIcon)
{
    SaveSolidPng(files.folder / L"icons/blue.png", 16, 16, Gdiplus::Color(0xFF0000FF));
    auto* item = Load<ZTDockItemDockletOD>({{L"name", L"Weather"}, {L"path", L"TestOD/TestDockletOD.dll"}});
    // The overlay covers the left half only.
    std::unique_ptr<Gdiplus::Bitmap> overlay(SolidBitmap(16, 16, Gdiplus::Color(0, 0, 0, 0)));
    {
        // The inner block ends the drawing object before the bitmap is handed on, since GDI+ must
        // be finished with a bitmap before others use or delete it.
        Gdiplus::Graphics graphics(overlay.get());
        Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000));
        graphics.FillRectangle(&red, 0, 0, 8, 16);
    }
    EXPECT_TRUE(item->ComposeDockletImage(overlay.get()));
    overlay.reset(); // the item keeps its own copy
    ASSERT_NE(item->image, nullptr);
    // The 16x16 overlay is scaled by 8 to 128x128. Column 20 falls on overlay column 2, inside the
    // red half, and column 108 on column 13, where the overlay is transparent and the icon shows.
    EXPECT_EQ(PixelAt(*item->image, 20, 64), 0xFFFF0000u);
    EXPECT_NE(PixelAt(*item->image, 108, 64), 0xFFFF0000u) << "the icon below";
    item->SetIcon(CString(files.AppFolder()) + L"icons/blue.png");
    // A new icon replaces only what lies below. The image is composed again with the stored
    // overlay on top, without asking the docklet.
    EXPECT_EQ(PixelAt(*item->image, 20, 64), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*item->image, 108, 64), 0xFF0000FFu);
}

// --- Copies that share a library ---

TEST_F(Docklets, AnUnloadedCopyLeavesTheRowItemSilent)
{
    // Kind 4 is the second kind and 5 the first. Both branches must have the same pointer type for
    // the conditional, hence the cast to the common base.
    for (int kind : {4, 5}) {
        ZTDockItemDocklet* row = kind == 4 ? static_cast<ZTDockItemDocklet*>(Load<ZTDockItemDockletVo>(
                                                 {{L"name", L"Vo"}, {L"path", L"TestVo/TestDockletVo.dll"}}))
                                           : Load<ZTDockItemDockletOD>(
                                                 {{L"name", L"OD"}, {L"path", L"TestOD/TestDockletOD.dll"}});
        row->Initialize();
        std::unique_ptr<ZTDockItem> copy(row->Clone());
        EXPECT_EQ(copy->id, row->id);
        // The copy shares the module instead of taking another reference, so unloading either one
        // ends the library for both. This differs from two items loaded separately from the same
        // file.
        EXPECT_EQ(copy->GetModule(), row->GetModule()) << "not loaded again";
        files.TakeLog();
        copy->Unload(); // the item dragged off the dock
        // The docklet is told once about its end, not once for each item that refers to it.
        EXPECT_EQ(files.TakeLog().size(), 1u) << kind;
        EXPECT_EQ(row->GetModule(), nullptr);
        EXPECT_EQ(row->window, nullptr);
        // From here on, each way into the docklet is tried on the row item whose library is gone.
        // None may call through an old pointer, and the empty log shows that none did.
        int handled = 0;
        row->OnMouseEvent(0, 0, 0, &handled);
        row->OnMouseEvent(1, 0, 0, &handled);
        row->ComposeDockletImage(nullptr);
        row->AcceptsDrop(nullptr);
        row->Unload(); // shut-down
        EXPECT_TRUE(files.TakeLog().empty()) << kind;
        dock->RemoveItem(0);
    }
}

// --- Plain helpers ---

TEST(DockletText, BuffersAreBoundedAndAlwaysTerminated)
{
    // The letter takes one byte in the code page and must come back as the same wide character.
    tolvane::DockletTextBuffer fits(L"M\u00FCnchen");
    EXPECT_STREQ(fits.Data(), "M\xFCnchen");
    EXPECT_EQ(fits.Text(), L"M\u00FCnchen");
    tolvane::DockletTextBuffer cut(std::wstring(500, L'a').c_str());
    // A long text is cut to 389 characters on the way in. On the way out up to 390 are accepted,
    // as the next check shows.
    EXPECT_EQ(std::strlen(cut.Data()), 389u);
    // Overwrites the terminator as a careless docklet would. Text() must stop by its own limit and
    // not search for a zero byte.
    std::memset(cut.Data(), 'b', 391);
    EXPECT_EQ(cut.Text().GetLength(), 390);

    char out[16];
    std::memset(out, '#', sizeof(out));
    // The count includes the terminator: four letters and the zero make 5. DockletAnsiLength below
    // counts the letters only and gives 4.
    EXPECT_EQ(tolvane::WriteDockletAnsi(L"\u00FCber", out), 5);
    // The literal is split because b and e are hex digits and would otherwise be read as part of
    // the escape.
    EXPECT_STREQ(out, "\xFC" "ber");
    EXPECT_EQ(out[5], '#') << "nothing after the terminator";
    EXPECT_EQ(tolvane::DockletAnsiLength(L"\u00FCber"), 4);
    EXPECT_EQ(tolvane::WriteDockletAnsi(L"", out), 1);
    // Without a buffer nothing is written and the count is 0, which differs from the 1 returned
    // for an empty text.
    EXPECT_EQ(tolvane::WriteDockletAnsi(L"x", nullptr), 0);
}

TEST(DockletNesting, AnUnloadInsideWaitsForTheOutermostCall)
{
    tolvane::DockletNesting nesting;
    std::vector<std::string> steps;
    // With no call in progress there is nothing to wait for, so the action runs at once.
    nesting.Unload([&] { steps.push_back("now"); });
    EXPECT_EQ(steps, (std::vector<std::string>{"now"}));
    steps.clear();
    // Two nested calls. The first Leave brings the depth from 2 to 1 and must run nothing, since
    // the outer call would return into an unloaded library. The second reaches 0 and runs the
    // waiting actions in the order in which they were given.
    nesting.Enter();
    nesting.Enter();
    nesting.Unload([&] { steps.push_back("first"); });
    nesting.Unload([&] { steps.push_back("second"); });
    nesting.Leave();
    EXPECT_TRUE(steps.empty()) << "the inner call returning does not end it";
    EXPECT_TRUE(nesting.IsUnloadPending());
    nesting.Leave();
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(nesting.IsInside());
}

TEST(DockletTempIni, WritesTheSystemCodePageWithCrLf)
{
    tolvane::test::TempFolder folder;
    const tolvane::DockletTempIni ini(CString((folder / L"temp.ini").c_str()));
    ASSERT_TRUE(ini.WriteSettings(L"DockletOD", L"City = M\u00FCnchen\nNote = \u20AC5\n"));
    std::ifstream file(std::filesystem::path(folder / L"temp.ini"), std::ios::binary);
    // The extra brackets around the first argument keep the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Closed before the file is parsed and rewritten below, so that this reader cannot stand in
    // the way.
    file.close();
    // Each line feed becomes CR LF and each letter one byte: the u-umlaut is 0xFC and the euro
    // sign 0x80. The literal is split before the 5, which would otherwise belong to the escape.
    EXPECT_EQ(bytes, "[DockletOD]\r\nCity = M\xFCnchen\r\nNote = \x80" "5\r\n");
    ZParserINI parser(true);
    ASSERT_TRUE(ini.Parse(parser));
    ZParserINI::SectionList sections;
    parser.GetSections(sections);
    // Reading goes back through the same code page, so the text matches what was handed to
    // WriteSettings.
    EXPECT_EQ(ZParserINI::GetString(sections, L"DockletOD", L"City", true), L"M\u00FCnchen");
    ASSERT_TRUE(ini.WriteComment());
    ASSERT_TRUE(ini.Truncate());
    // Whatever the writes needed on the way, no file with a tilde may stay beside the INI.
    // INVALID_FILE_ATTRIBUTES is the answer for a path that does not exist.
    EXPECT_EQ(GetFileAttributesW((folder / L"temp.ini~").c_str()), INVALID_FILE_ATTRIBUTES);
}
