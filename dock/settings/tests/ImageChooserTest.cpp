// The image chooser: its stored-path and folder rules, and the dialog run modally through
// the kit's modal hook on the fixture's icons/{a.png, sub/b.ico}, a docklet's
// icons/sub/c.png, a program folder without icons and a tree with links back up.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogTestDock.h"
#include "ImageListWatch.h"
#include "kit/CommonDialogs.h"
#include "settings/DlgImageLoad.h"
#include "settings/IconChoice.h"

using dialogtest::DialogTest;
using dialogtest::FakeDockletItem;
using dialogtest::FixtureApp;
using dialogtest::ProgramFolder;

namespace {

// Tests the icon chooser in two ways: its path rules as plain function calls, and the dialog
// itself through real window messages. For the dialog, a test stores a lambda in the shared
// script, and DoModal reaches it through the modal hook once the window is open. The lambda drives
// the tree and the file list, records what it sees and then ends the dialog. Checks on those
// records follow after DoModal has returned, so the locals that the lambda captures by reference
// must outlive that call.
TEST(IconChoice, StoredPathAndFolderOfATreePath)
{
    struct Case {
        std::vector<CString> tree;
        const wchar_t* stored;
        const wchar_t* folder;
    };
    // The first tree entry picks the root and the rest are joined with slashes. The icons root
    // vanishes from the stored path, while the docklet root stays as a prefix: {<docklet icons>,
    // sub} with x.png gives DockletPath:icons/sub/x.png.
    const Case cases[] = {
        {{L"<icons>"}, L"x.png", L"C:/app/icons"},
        {{L"<icons>", L"sub"}, L"sub/x.png", L"C:/app/icons/sub"},
        {{L"<icons>", L"sub", L"deep"}, L"sub/deep/x.png", L"C:/app/icons/sub/deep"},
        {{L"<docklet icons>"}, L"DockletPath:icons/x.png", L"C:/app/docklets/A/icons"},
        {{L"<docklet icons>", L"sub"}, L"DockletPath:icons/sub/x.png", L"C:/app/docklets/A/icons/sub"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.stored), settings::ComposeChosenIconPath(c.tree, L"x.png"));
        EXPECT_EQ(CString(c.folder), settings::IconTreeFolder(c.tree, L"C:/app/", L"C:/app/docklets/A/"));
    }
}

// The script the modal hook runs on the open chooser.
std::function<void(HWND)> script;
// The hook stays installed for the whole test, so an empty script is skipped; calling an empty
// std::function would throw.
void RunScript(HWND dialog)
{
    if (script)
        script(dialog);
}

// The buffer starts zeroed, so an item that can't be read gives an empty string. Texts are cut at
// MAX_PATH - 1 characters.
std::wstring TreeText(HWND tree, HTREEITEM item)
{
    wchar_t buffer[MAX_PATH] = {};
    TVITEMW data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = buffer;
    data.cchTextMax = MAX_PATH;
    TreeView_GetItem(tree, &data);
    return buffer;
}

// Matches one path entry per tree level: it scans the siblings for the text, then goes on with the
// first child of the match. For {<icons>, sub} it finds the root, then looks for sub among its
// children. A missing entry or an empty path gives null.
HTREEITEM FindTreeItem(HWND tree, const std::vector<std::wstring>& path)
{
    HTREEITEM item = TreeView_GetRoot(tree);
    HTREEITEM found = nullptr;
    for (const std::wstring& text : path) {
        // Cleared for each level, so a miss further down isn't reported as the parent that matched
        // before.
        found = nullptr;
        for (; item; item = TreeView_GetNextSibling(tree, item)) {
            if (text == TreeText(tree, item)) {
                found = item;
                break;
            }
        }
        if (!found)
            return nullptr;
        item = TreeView_GetChild(tree, found);
    }
    return found;
}

// Every tree item's text below item and its siblings, as "parent/child" paths.
void CollectTree(HWND tree, HTREEITEM item, const std::wstring& prefix, std::set<std::wstring>& out)
{
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        const std::wstring text = TreeText(tree, item);
        const std::wstring path = prefix.empty() ? text : prefix + L"/" + text;
        out.insert(path);
        CollectTree(tree, TreeView_GetChild(tree, item), path, out);
    }
}

// Returns a set, so the tests don't depend on the row order; rows with equal texts would collapse
// into one.
std::set<std::wstring> ListTexts(HWND list)
{
    std::set<std::wstring> texts;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(list, row, 0, text, MAX_PATH);
        texts.insert(text);
    }
    return texts;
}

// Changing the item state makes the list notify the dialog during the call, as a click would, so
// the effects can be read as soon as this returns. With no matching title nothing is selected.
void SelectFile(HWND list, const wchar_t* title)
{
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(list, row, 0, text, MAX_PATH);
        if (std::wstring(text) == title)
            ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

// Global because the open-file replacement is a plain function pointer and can't capture anything.
// Set it before the dialog browses.
CString browsedFile;
BOOL WINAPI FakeOpenFile(OPENFILENAMEW* request)
{
    wcscpy_s(request->lpstrFile, request->nMaxFile, browsedFile);
    return TRUE;
}

// Installs the hook for each test and removes it afterwards, so no later dialog in the same
// process runs a script left over from here.
class ImageChooser : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        kit::SetModalDialogHook(&RunScript);
    }
    void TearDown() override
    {
        kit::SetModalDialogHook(nullptr);
        kit::SetOpenFileFunction(nullptr);
        // The lambda may still refer to locals of the finished test, so it must not stay callable.
        script = nullptr;
        DialogTest::TearDown();
    }

    // Runs the chooser; the script picks the folder and file, then presses the button.
    CString Choose(HMODULE docklet, std::vector<std::wstring> folder, const wchar_t* file, int button = IDOK)
    {
        // Captures the parameters by reference, which holds because the script runs inside the
        // DoModal call below.
        script = [&](HWND dialog) {
            HWND tree = ::GetDlgItem(dialog, CDlgImageLoad::kFolderTreeId);
            HWND list = ::GetDlgItem(dialog, CDlgImageLoad::kFileListId);
            // The folder comes first: selecting it refills the file list that SelectFile then
            // searches.
            TreeView_SelectItem(tree, FindTreeItem(tree, folder));
            if (file)
                SelectFile(list, file);
            ::SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
        };
        CDlgImageLoad chooser(docklet, 0);
        // The modal result must be the id of the button the script pressed.
        EXPECT_EQ(button, chooser.DoModal(nullptr));
        return chooser.GetPath();
    }
};

TEST_F(ImageChooser, ChosenFilesAreStoredRelativeToTheirRoot)
{
    // An invented handle, used just as a value: the docklet item and the chooser get the same one,
    // which links the chooser to that docklet's folder.
    const HMODULE module = reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x4000));
    AddItem<FakeDockletItem>(4, FixtureApp() + L"docklets/A/second.dll", module);

    EXPECT_EQ(CString(L"a.png"), Choose(nullptr, {L"<icons>"}, L"a"));
    EXPECT_EQ(CString(L"sub/b.ico"), Choose(nullptr, {L"<icons>", L"sub"}, L"b"));
    EXPECT_EQ(CString(L"DockletPath:icons/sub/c.png"), Choose(module, {L"<docklet icons>", L"sub"}, L"c"));
    // OK without a selected file gives an empty path, and so does Cancel after a file was
    // selected.
    EXPECT_EQ(CString(), Choose(nullptr, {L"<icons>"}, nullptr));
    EXPECT_EQ(CString(), Choose(nullptr, {L"<icons>"}, L"a", IDCANCEL));
}

TEST_F(ImageChooser, TreeListsAndPreview)
{
    std::set<std::wstring> tree;
    std::set<std::wstring> rootFiles;
    std::set<std::wstring> subFiles;
    bool previewLoaded = false;
    CDlgImageLoad chooser(nullptr, 0);
    script = [&](HWND dialog) {
        HWND treeView = ::GetDlgItem(dialog, CDlgImageLoad::kFolderTreeId);
        HWND list = ::GetDlgItem(dialog, CDlgImageLoad::kFileListId);
        CollectTree(treeView, TreeView_GetRoot(treeView), L"", tree);
        rootFiles = ListTexts(list);
        SelectFile(list, L"a");
        // Read between the two selections, since the folder change that follows is expected to
        // drop the preview again.
        previewLoaded = chooser.GetPreview() != nullptr;
        TreeView_SelectItem(treeView, FindTreeItem(treeView, {L"<icons>", L"sub"}));
        subFiles = ListTexts(list);
        // A folder change drops the preview.
        previewLoaded = previewLoaded && chooser.GetPreview() == nullptr;
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    chooser.DoModal(nullptr);
    // The walk also covers siblings of the first root, so this shows that no docklet root appears
    // when the chooser gets no docklet.
    EXPECT_EQ(std::set<std::wstring>({L"<icons>", L"<icons>/sub"}), tree);
    EXPECT_EQ(std::set<std::wstring>({L"a"}), rootFiles);
    EXPECT_EQ(std::set<std::wstring>({L"b"}), subFiles);
    EXPECT_TRUE(previewLoaded);
}

TEST_F(ImageChooser, BrowsedPathWinsOverFolderChangesAndTheFlagDisablesBrowsing)
{
    browsedFile = FixtureApp() + L"icons/sub/b.ico";
    kit::SetOpenFileFunction(&FakeOpenFile);
    bool previewLoaded = false;
    CDlgImageLoad chooser(nullptr, 0);
    script = [&](HWND dialog) {
        ::SendMessageW(dialog, WM_COMMAND, CDlgImageLoad::kBrowseButtonId, 0);
        previewLoaded = chooser.GetPreview() != nullptr;
        HWND tree = ::GetDlgItem(dialog, CDlgImageLoad::kFolderTreeId);
        // Changes the folder after browsing; the browsed path must still be the result, in full
        // and not relative to the icons root.
        TreeView_SelectItem(tree, FindTreeItem(tree, {L"<icons>", L"sub"}));
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, chooser.DoModal(nullptr));
    EXPECT_EQ(browsedFile, chooser.GetPath());
    EXPECT_TRUE(previewLoaded);

    // Starts as true, so the check below fails if the script never runs.
    bool browseEnabled = true;
    script = [&](HWND dialog) {
        browseEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, CDlgImageLoad::kBrowseButtonId)) != FALSE;
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    CDlgImageLoad noBrowsing(nullptr, 1);
    noBrowsing.DoModal(nullptr);
    EXPECT_FALSE(browseEnabled);
}

TEST_F(ImageChooser, ThumbnailsAreFreedOnceHoweverTheDialogEnds)
{
    // OK, Cancel, and a WM_QUIT that ends the modal loop early (the dock is quitting), with
    // the template's shared-lists style and without it (a list that owns its images).
    for (int ending : {IDOK, IDCANCEL, 0}) {
        for (bool listOwnsImages : {false, true}) {
            SCOPED_TRACE(testing::Message() << ending << " " << listOwnsImages);
            // Declared outside the script and the chooser's block, because the count is read after
            // both the dialog and the chooser object are gone.
            std::unique_ptr<settings::test::ImageListWatch> watch;
            script = [&](HWND dialog) {
                HWND list = ::GetDlgItem(dialog, CDlgImageLoad::kFileListId);
                // A list view without this style destroys its image lists along with itself, so
                // the dialog must then not destroy them a second time.
                if (listOwnsImages)
                    ::SetWindowLongPtrW(list, GWL_STYLE, ::GetWindowLongPtrW(list, GWL_STYLE) & ~LVS_SHAREIMAGELISTS);
                watch = std::make_unique<settings::test::ImageListWatch>(ListView_GetImageList(list, LVSIL_NORMAL));
                // Posted rather than sent, so the dialog ends from its own message loop after the
                // script has returned.
                if (ending)
                    ::PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(ending), 0);
                else
                    ::PostQuitMessage(0);
            };
            {
                // The block ends the chooser's life before the count, so anything its destructor
                // frees is included.
                CDlgImageLoad chooser(nullptr, 0);
                chooser.DoModal(nullptr);
            }
            // The dialog's loop posts the quit again for the loop around it.
            MSG quit;
            ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            ASSERT_TRUE(watch && watch->Watching());
            // For a list with one reference, the watch starts at 3. One destroy leaves 2, the
            // watch's first release leaves 1, and 3 - 1 - 1 gives 1. A leaked list would give 0, a
            // double destroy 2.
            EXPECT_EQ(watch->Destroys(), 1);
        }
    }
}

TEST_F(ImageChooser, WithoutIconsFolderOnlyTheRootsShow)
{
    options.appFolder = ProgramFolder() + L"no_icons_app/";
    std::set<std::wstring> tree;
    // Starts at -1, so the expected 0 can only come from the script having counted the rows.
    int files = -1;
    script = [&](HWND dialog) {
        HWND treeView = ::GetDlgItem(dialog, CDlgImageLoad::kFolderTreeId);
        CollectTree(treeView, TreeView_GetRoot(treeView), L"", tree);
        files = ListView_GetItemCount(::GetDlgItem(dialog, CDlgImageLoad::kFileListId));
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    };
    CDlgImageLoad chooser(nullptr, 0);
    chooser.DoModal(nullptr);
    EXPECT_EQ(std::set<std::wstring>({L"<icons>"}), tree);
    EXPECT_EQ(0, files);
    EXPECT_EQ(CString(), chooser.GetPath());
}

TEST_F(ImageChooser, LinksBackUpTheTreeAreListedButNotWalked)
{
    // loop_app/icons/{up -> .., sub/again -> ../..}
    options.appFolder = ProgramFolder() + L"loop_app/";
    std::set<std::wstring> tree;
    script = [&](HWND dialog) {
        HWND treeView = ::GetDlgItem(dialog, CDlgImageLoad::kFolderTreeId);
        CollectTree(treeView, TreeView_GetRoot(treeView), L"", tree);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    CDlgImageLoad chooser(nullptr, 0);
    chooser.DoModal(nullptr);
    // Both links lead to loop_app, which contains icons again. Following them would add entries
    // such as <icons>/up/icons, and the exact set comparison would fail.
    EXPECT_EQ(std::set<std::wstring>({L"<icons>", L"<icons>/up", L"<icons>/sub", L"<icons>/sub/again"}), tree);
}

} // namespace
