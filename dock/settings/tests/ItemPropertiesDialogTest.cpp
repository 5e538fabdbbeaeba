// The item properties dialog: its link and icon path rules, writing back on OK and not on
// Cancel, icons applied at once (dropped, switched off, chosen), docklets, an item removed
// while the dialog is open, and the link browser's answers.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "DialogTestDock.h"
#include "FileBytes.h"
#include "TempFolder.h"
#include "kit/CommonDialogs.h"
#include "settings/DlgImageLoad.h"
#include "settings/DlgItemProperties.h"
#include "settings/ItemPropertiesRules.h"
#include "settings/SettingsDialogs.h"

using dialogtest::DialogTest;
using dialogtest::FakeDockletItem;
using dialogtest::FixtureApp;

namespace {

TEST(ItemPropertiesRules, DockletLinksAndChosenIconPaths)
{
    EXPECT_EQ(CString(L"B/first.dll"), settings::DockletRelativeLink(L"C:/app/docklets/B/first.dll", L"C:/app/"));
    EXPECT_EQ(CString(), settings::DockletRelativeLink(L"C:/x.dll", L"C:/app/"));

    struct Case {
        const wchar_t* chosen;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"a.png", L"C:/app/icons/a.png"},
        {L"sub/b.ico", L"C:/app/icons/sub/b.ico"},
        {L"DockletPath:icons/sub/c.png", L"DockletPath:icons/sub/c.png"},
        {L"D:\\pictures\\p.png", L"D:\\pictures\\p.png"},
        {L"D:/pictures/p.png", L"D:/pictures/p.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), settings::IconPathFromChoice(c.chosen, L"C:/app/")) << c.chosen;
}

// Counts what the dialog writes to it and tells when it is deleted.
class WitnessItem : public ZTDockItem {
public:
    WitnessItem(tolvane::ZTDock* dock, int* writes, bool* deleted) : ZTDockItem(dock), writes(writes), deleted(deleted)
    {
    }
    ~WitnessItem() override { *deleted = true; }
    bool SetName(const wchar_t* text) override
    {
        ++*writes;
        return ZTDockItem::SetName(text);
    }
    int* writes;
    bool* deleted;
};

// Answers of the folder-browser stand-in.
PIDLIST_ABSOLUTE browseAnswer = nullptr;
PIDLIST_ABSOLUTE WINAPI FakeBrowse(BROWSEINFOW* request)
{
    wcscpy_s(request->pszDisplayName, MAX_PATH, L"Chosen");
    return browseAnswer;
}

std::function<void(HWND)> chooserScript;
void RunChooserScript(HWND dialog)
{
    if (chooserScript)
        chooserScript(dialog);
}

class ItemPropertiesDialog : public DialogTest {
protected:
    void TearDown() override
    {
        if (dialog)
            dialog->OnClose();
        EXPECT_EQ(nullptr, dialog);
        kit::SetBrowseFolderFunction(nullptr);
        kit::SetModalDialogHook(nullptr);
        DialogTest::TearDown();
    }

    void Open(ZTDockItem* item)
    {
        dialog = new CDlgItemProperties(&dialog);
        dialog->SetItem(item);
        window = dialog->Create(nullptr);
        ASSERT_NE(window, nullptr);
    }

    std::wstring Shown(int id)
    {
        wchar_t text[1024] = {};
        ::GetDlgItemTextW(window, id, text, 1024);
        return text;
    }

    void Click(int id) { ::SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(id), 0); }

    void SetCustomIcon(bool on)
    {
        ::CheckDlgButton(window, CDlgItemProperties::kCustomIconId, on ? BST_CHECKED : BST_UNCHECKED);
        Click(CDlgItemProperties::kCustomIconId);
    }

    // Types a new name, arguments with quotes and blanks and a work folder, and picks
    // "maximized" and bringing a running instance forward.
    void EditEverything()
    {
        ::SetDlgItemTextW(window, CDlgItemProperties::kNameId, L"Editor");
        ::SetDlgItemTextW(window, CDlgItemProperties::kArgumentsId, L"\"C:/My Files/a b.txt\" -b");
        ::SetDlgItemTextW(window, CDlgItemProperties::kWorkFolderId, L"C:/other folder");
        ::SendDlgItemMessageW(window, CDlgItemProperties::kShowComboId, CB_SETCURSEL, 2, 0);
        ::CheckDlgButton(window, CDlgItemProperties::kSameInstanceId, BST_CHECKED);
    }

    ZTDockItem* Notepad()
    {
        auto* item = AddItem<ZTDockItem>();
        item->name = L"Notepad";
        item->SetLink(L"C:/windows/notepad.exe");
        item->arguments = L"-a";
        item->workFolder = L"C:/work";
        return item;
    }

    CDlgItemProperties* dialog = nullptr;
    HWND window = nullptr;
};

TEST_F(ItemPropertiesDialog, ShowsTheItemAndOkWritesTheEditsBack)
{
    ZTDockItem* item = Notepad();
    Open(item);
    EXPECT_EQ(L"Notepad", Shown(CDlgItemProperties::kNameId));
    EXPECT_EQ(L"-a", Shown(CDlgItemProperties::kArgumentsId));
    EXPECT_EQ(L"Arguments:", Shown(CDlgItemProperties::kArgumentsLabelId));
    EXPECT_EQ(L"normal", Shown(CDlgItemProperties::kShowComboId));
    EXPECT_TRUE(item->editing);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, CDlgItemProperties::kIconButtonId)));

    EditEverything();
    Click(IDOK);

    EXPECT_EQ(nullptr, dialog);
    EXPECT_EQ(CString(L"Editor"), item->name);
    EXPECT_EQ(CString(L"\"C:/My Files/a b.txt\" -b"), item->arguments);
    EXPECT_EQ(CString(L"C:/other folder"), item->workFolder);
    EXPECT_EQ(3, item->showCommand);
    EXPECT_TRUE(item->sameInstance);
    EXPECT_FALSE(item->editing);
}

// The user renames an item and closes the dialog with Ok: a dock that saves on change has
// the new name in its item list on disk at once (nothing is lost if the dock never ends
// cleanly); one that saves only on exit leaves the file alone.
TEST_F(ItemPropertiesDialog, OkWritesTheItemListAtOnceWhenTheDockSavesOnChange)
{
    for (bool saveOnChange : {true, false}) {
        SCOPED_TRACE(saveOnChange ? "saves on change" : "saves on exit");
        suite::test::TempFolder folder(L"item-properties");
        options.appFolder = CString((folder.Path() + L"\\").c_str());
        options.saveOnChange = saveOnChange;
        ZTDockItem* item = Notepad();
        Open(item);
        ::SetDlgItemTextW(window, CDlgItemProperties::kNameId, L"Renamed editor");
        Click(IDOK);
        const std::wstring list = suite::test::FromUtf16Le(suite::test::ReadBytes(folder / L"itemlist.conf"));
        EXPECT_EQ(saveOnChange, list.find(L"name = Renamed editor") != std::wstring::npos);
        dock->RemoveItem(0);
    }
    options.appFolder = FixtureApp();
}

// Cancel (the button, and Esc and the close box, which the dialog manager turns into it)
// leaves the item as the dialog found it, its icon included: icons apply while it is open.
TEST_F(ItemPropertiesDialog, CancelLeavesTheItemAsItWas)
{
    ZTDockItem* item = Notepad();
    item->iconPath = L"default";
    Open(item);
    EditEverything();
    SetCustomIcon(false);
    EXPECT_EQ(CString(), item->iconPath) << "switching the icon off applies at once";
    Click(IDCANCEL);

    EXPECT_EQ(nullptr, dialog);
    EXPECT_EQ(CString(L"Notepad"), item->name);
    EXPECT_EQ(CString(L"-a"), item->arguments);
    EXPECT_EQ(CString(L"C:/work"), item->workFolder);
    EXPECT_EQ(1, item->showCommand);
    EXPECT_FALSE(item->sameInstance);
    EXPECT_EQ(CString(L"default"), item->iconPath);
    EXPECT_FALSE(item->editing);
}

// Remembers for which target its picture was last made.
class PictureTargetItem : public ZTDockItem {
public:
    using ZTDockItem::ZTDockItem;
    bool SetIcon(const wchar_t* path) override
    {
        pictureTarget = GetShellPath();
        return ZTDockItem::SetIcon(path);
    }
    CString pictureTarget;
};

// An item without a picture of its own shows its target's: a new link shows the new target's
// picture when the dialog closes, not only after the dock starts again; one with its own
// picture keeps it.
TEST_F(ItemPropertiesDialog, ANewLinkRenewsThePictureOfAnItemWithoutItsOwn)
{
    for (const wchar_t* ownPicture : {L"", L"default"}) {
        SCOPED_TRACE(*ownPicture ? "its own picture" : "its target's picture");
        auto* item = AddItem<PictureTargetItem>();
        item->SetLink(L"C:/windows/notepad.exe");
        item->SetIcon(ownPicture);
        Open(item);
        ::SetDlgItemTextW(window, CDlgItemProperties::kLinkId, L"C:/windows");
        Click(IDOK);
        EXPECT_EQ(CString(ownPicture), item->iconPath);
        EXPECT_EQ(CString(*ownPicture ? L"C:/windows/notepad.exe" : L"C:/windows"), item->pictureTarget);
        dock->RemoveItem(0);
    }
}

TEST_F(ItemPropertiesDialog, DroppedFileBecomesTheIconAtOnceAndSwitchingOffRestoresTheDefault)
{
    ZTDockItem* item = Notepad();
    Open(item);
    SetCustomIcon(true);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, CDlgItemProperties::kIconButtonId)));

    const std::wstring file = std::wstring(FixtureApp() + L"icons/a.png");
    const SIZE_T bytes = sizeof(DROPFILES) + (file.size() + 2) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES), file.c_str(), file.size() * sizeof(wchar_t));
    ::GlobalUnlock(block);
    ::SendDlgItemMessageW(window, CDlgItemProperties::kIconFrameId, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);

    // Stored relative to the program folder, before the dialog closes.
    EXPECT_EQ(CString(L"icons/a.png"), item->iconPath);
    EXPECT_NE(nullptr, item->GetIconImage());

    SetCustomIcon(false);
    EXPECT_EQ(CString(), item->iconPath);
    Click(IDOK);
    EXPECT_EQ(CString(), item->iconPath);
}

TEST_F(ItemPropertiesDialog, ChosenIconIsAppliedAtOnce)
{
    ZTDockItem* item = Notepad();
    item->iconPath = L"default";
    Open(item);
    chooserScript = [](HWND chooser) {
        HWND list = ::GetDlgItem(chooser, CDlgImageLoad::kFileListId);
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ::SendMessageW(chooser, WM_COMMAND, IDOK, 0);
    };
    kit::SetModalDialogHook(&RunChooserScript);
    Click(CDlgItemProperties::kIconButtonId);
    chooserScript = nullptr;
    EXPECT_EQ(CString(L"icons/a.png"), item->iconPath);
}

TEST_F(ItemPropertiesDialog, DockletShowsItsRelativeLibraryAndArguments)
{
    auto* docklet = AddItem<FakeDockletItem>(5, FixtureApp() + L"docklets/B/first.dll");
    // The path whose shell menu the docklet handed over; its menu and picture use it.
    docklet->SetLink(L"C:/windows/notepad.exe");
    docklet->label = L"First";
    docklet->arg1 = L"one";
    docklet->arg2 = L"two";
    Open(docklet);
    EXPECT_EQ(L"First", Shown(CDlgItemProperties::kNameId));
    EXPECT_EQ(L"B/first.dll", Shown(CDlgItemProperties::kLinkId));
    EXPECT_EQ(L"Docklet Args1:", Shown(CDlgItemProperties::kArgumentsLabelId));
    EXPECT_EQ(L"Docklet Args2:", Shown(CDlgItemProperties::kWorkFolderLabelId));
    EXPECT_EQ(L"one", Shown(CDlgItemProperties::kArgumentsId));
    EXPECT_EQ(L"two", Shown(CDlgItemProperties::kWorkFolderId));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, CDlgItemProperties::kLinkId)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, CDlgItemProperties::kLinkBrowseId)));

    ::SetDlgItemTextW(window, CDlgItemProperties::kWorkFolderId, L"three");
    Click(IDOK);
    EXPECT_EQ(CString(L"three"), docklet->arg2);
    // The relative library text shown in the disabled field is not written back as the link.
    EXPECT_EQ(CString(L"C:/windows/notepad.exe"), docklet->link);
    EXPECT_EQ(CString(L"C:/windows/notepad.exe"), docklet->GetShellPath());
}

TEST_F(ItemPropertiesDialog, AnItemThatLeftTheDockIsNeverWritten)
{
    int writes = 0;
    bool deleted = false;
    // Announced before removal.
    auto* announced = AddItem<WitnessItem>(&writes, &deleted);
    Open(announced);
    dialog->ItemRemoved(announced);
    dock->RemoveItem(announced->index);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(nullptr, dialog->GetItem());
    ::UpdateWindow(window);
    Click(IDOK);
    EXPECT_EQ(0, writes);

    // Removed without a word: the id no longer leads to an item.
    deleted = false;
    auto* silent = AddItem<WitnessItem>(&writes, &deleted);
    auto* next = Notepad();
    Open(silent);
    dock->RemoveItem(silent->index);
    ASSERT_TRUE(deleted);
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
    // Re-binding writes back to the old item only when it is still in the dock.
    dialog->SetItem(next);
    ::SendMessageW(window, WM_INITDIALOG, 0, 0);
    EXPECT_EQ(L"Notepad", Shown(CDlgItemProperties::kNameId));
    Click(IDOK);
    EXPECT_EQ(0, writes);
}

TEST_F(ItemPropertiesDialog, BrowsedLinkNeedsAFileSystemPath)
{
    ZTDockItem* item = Notepad();
    Open(item);
    kit::SetBrowseFolderFunction(&FakeBrowse);

    // A virtual folder has no file-system path: name and link stay.
    ASSERT_EQ(S_OK, ::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &browseAnswer));
    Click(CDlgItemProperties::kLinkBrowseId);
    EXPECT_EQ(L"Notepad", Shown(CDlgItemProperties::kNameId));
    EXPECT_EQ(L"C:/windows/notepad.exe", Shown(CDlgItemProperties::kLinkId));

    ::SetDlgItemTextW(window, CDlgItemProperties::kArgumentsId, L"-edited");
    browseAnswer = ::ILCreateFromPathW(L"C:\\windows");
    ASSERT_NE(nullptr, browseAnswer);
    Click(CDlgItemProperties::kLinkBrowseId);
    EXPECT_EQ(L"Chosen", Shown(CDlgItemProperties::kNameId));
    EXPECT_EQ(L"C:\\windows", Shown(CDlgItemProperties::kLinkId));
    EXPECT_EQ(L"-edited", Shown(CDlgItemProperties::kArgumentsId));
    browseAnswer = nullptr;
}

} // namespace

namespace {

// The dock's way in: one item dialog that takes each new item, one add-docklet dialog.
TEST_F(ItemPropertiesDialog, SettingsDialogsKeepOneOfEachAndForwardRemovals)
{
    ZTDockItem* first = Notepad();
    ZTDockItem* second = Notepad();
    second->name = L"Second";
    settings::SettingsDialogs dialogs;

    HWND properties = dialogs.ShowItemProperties(first);
    ASSERT_NE(nullptr, properties);
    EXPECT_EQ(properties, dialogs.ItemPropertiesWindow());
    ::SetDlgItemTextW(properties, CDlgItemProperties::kNameId, L"Renamed");
    EXPECT_EQ(properties, dialogs.ShowItemProperties(second));
    EXPECT_EQ(CString(L"Renamed"), first->name);
    wchar_t shown[64] = {};
    ::GetDlgItemTextW(properties, CDlgItemProperties::kNameId, shown, 64);
    EXPECT_STREQ(L"Second", shown);
    EXPECT_EQ(second, dialogs.ItemPropertiesItem());

    dialogs.ItemRemoved(second);
    EXPECT_EQ(nullptr, dialogs.ItemPropertiesItem());
    dock->RemoveItem(second->index);
    ::SendMessageW(properties, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(nullptr, dialogs.ItemPropertiesWindow());

    HWND addDocklet = dialogs.ShowAddDocklet();
    ASSERT_NE(nullptr, addDocklet);
    EXPECT_EQ(addDocklet, dialogs.ShowAddDocklet());
    dialogs.ShowItemProperties(nullptr);
    dialogs.DestroyAll();
    EXPECT_FALSE(::IsWindow(addDocklet));
    EXPECT_EQ(nullptr, dialogs.AddDockletWindow());
    EXPECT_EQ(nullptr, dialogs.ItemPropertiesWindow());
}

} // namespace
