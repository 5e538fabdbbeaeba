// The docklet library scan and information reader, and the add-docklet dialog, on a fixture
// docklets folder {A/second.dll (second kind), B/first.dll (first kind), C/none.dll (neither),
// D/long.dll (first kind, texts that fill their buffers)}.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "DialogTestDock.h"
#include "settings/DlgAddDocklet.h"
#include "settings/DockletLibraries.h"

using dialogtest::DialogTest;
using dialogtest::FakeDockletItem;
using dialogtest::FixtureApp;

namespace {

// The folder name is joined on without a separator, so FixtureApp() has to end in one.
CString Docklets() { return FixtureApp() + L"docklets"; }
// Joins with a forward slash because the scan hands back such paths and the tests compare them as
// exact strings.
CString Library(const wchar_t* relative) { return Docklets() + L"/" + relative; }

// Collects paths in a set, so the comparisons do not depend on the order in which the scan meets
// the folders. A path reported twice would count once.
std::set<std::wstring> ScannedPaths(int kind)
{
    std::set<std::wstring> paths;
    for (const settings::DockletEntry& entry : settings::ScanDockletLibraries(Docklets(), kind))
        paths.insert(entry.path.GetString());
    return paths;
}

TEST(DockletLibraries, ScanFindsEachKindWithSlashPaths)
{
    EXPECT_EQ(std::set<std::wstring>({Library(L"A/second.dll").GetString()}),
              ScannedPaths(settings::kSecondKindDocklet));
    EXPECT_EQ(std::set<std::wstring>({Library(L"B/first.dll").GetString(), Library(L"D/long.dll").GetString()}),
              ScannedPaths(settings::kFirstKindDocklet));
    for (const std::wstring& path : ScannedPaths(settings::kFirstKindDocklet))
        EXPECT_EQ(std::wstring::npos, path.find(L'\\')) << path;
    // A folder that does not exist gives an empty list, the same as a folder without docklets.
    EXPECT_TRUE(settings::ScanDockletLibraries(FixtureApp() + L"no-docklets", 0).empty());
}

TEST(DockletLibraries, InformationOfEachKind)
{
    // Only the name is filled beforehand. The second kind's reader supplies author, version and
    // notes but no name, so the caller's "kept name" has to survive a successful read.
    settings::DockletInformation second{L"kept name"};
    ASSERT_TRUE(settings::ReadDockletInformation(Library(L"A/second.dll"), settings::kSecondKindDocklet, second));
    EXPECT_EQ(CString(L"kept name"), second.name);
    EXPECT_EQ(CString(L"Second Author"), second.author);
    EXPECT_EQ(CString(L"2.5"), second.version);
    EXPECT_EQ(CString(L"Second notes\nline two"), second.notes);

    settings::DockletInformation first;
    ASSERT_TRUE(settings::ReadDockletInformation(Library(L"B/first.dll"), settings::kFirstKindDocklet, first));
    EXPECT_EQ(CString(L"First Docklet"), first.name);
    EXPECT_EQ(CString(L"First Author"), first.author);
    EXPECT_EQ(CString(L"1.23"), first.version);
    EXPECT_EQ(CString(L"First notes"), first.notes);

    // Neither kind's entry point, a wrong kind or a missing library change nothing.
    settings::DockletInformation untouched{L"n", L"a", L"v", L"x"};
    // One structure goes through all three failing reads, so an author that is still "a"
    // afterwards means none of them wrote over it.
    EXPECT_FALSE(settings::ReadDockletInformation(Library(L"C/none.dll"), settings::kFirstKindDocklet, untouched));
    EXPECT_FALSE(settings::ReadDockletInformation(Library(L"B/first.dll"), settings::kSecondKindDocklet, untouched));
    EXPECT_FALSE(settings::ReadDockletInformation(Library(L"gone/gone.dll"), settings::kFirstKindDocklet, untouched));
    EXPECT_EQ(CString(L"a"), untouched.author);
}

TEST(DockletLibraries, TextsFillingTheirBuffersAreReadToTheBufferEnd)
{
    settings::DockletInformation information;
    ASSERT_TRUE(settings::ReadDockletInformation(Library(L"D/long.dll"), settings::kFirstKindDocklet, information));
    // The two limits differ by one: the name stops at 4095 characters, while the notes give all
    // 4096.
    EXPECT_EQ(4095, information.name.GetLength());
    EXPECT_EQ(4096, information.notes.GetLength());
    // The version is read through a pointer to an int that starts at 0.
    EXPECT_EQ(CString(L"0.7"), information.version);
}

// Opens the real dialog on the fixture dock and drives it with window messages. Items a test wants
// in the dock at the start are added before Open(), which fetches the list handles the helpers
// read. ChooseKind() refills the lists, so a Select() has to come after it.
class AddDockletDialog : public DialogTest {
protected:
    // Closes a dialog that the test left open before the base class takes down the dock behind it.
    // The pointer is null when the test never opened the dialog or already closed it with OK, and
    // then OnClose() is not called.
    void TearDown() override
    {
        if (dialog)
            dialog->OnClose();
        EXPECT_EQ(nullptr, dialog);
        DialogTest::TearDown();
    }

    void Open()
    {
        // The dialog gets the address of the fixture's pointer and sets it to null when it closes.
        // Nothing in the fixture deletes the dialog, and the pointer must not be used after
        // closing.
        dialog = new CDlgAddDocklet(&dialog);
        window = dialog->Create(nullptr);
        ASSERT_NE(window, nullptr);
        available = ::GetDlgItem(window, CDlgAddDocklet::kAvailableListId);
        inDock = ::GetDlgItem(window, CDlgAddDocklet::kInDockListId);
    }

    // CB_SETCURSEL changes the combo box without notifying its parent, so the CBN_SELCHANGE a
    // user's choice would cause is sent by hand. The kind constants serve directly as combo row
    // numbers, so the rows must stay in that order.
    void ChooseKind(int kind)
    {
        HWND combo = ::GetDlgItem(window, CDlgAddDocklet::kKindComboId);
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(CDlgAddDocklet::kKindComboId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo));
    }

    // Reads the first column of each row into a set, so neither the row order nor repeated texts
    // affect a comparison.
    static std::set<std::wstring> Texts(HWND list)
    {
        std::set<std::wstring> texts;
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            wchar_t text[MAX_PATH] = {};
            ListView_GetItemText(list, row, 0, text, MAX_PATH);
            texts.insert(text);
        }
        return texts;
    }

    // Selects by the exact, case-sensitive row text. The list notifies the dialog while the state
    // is being set, so the details are up to date on return. If no row matches, nothing is
    // selected and no failure is reported here.
    void Select(const wchar_t* text)
    {
        for (int row = 0; row < ListView_GetItemCount(available); ++row) {
            wchar_t found[MAX_PATH] = {};
            ListView_GetItemText(available, row, 0, found, MAX_PATH);
            if (std::wstring(found) == text)
                ListView_SetItemState(available, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
    }

    std::wstring Shown(int id)
    {
        // Large enough for the longest fixture text, the 4096 characters of notes, which a smaller
        // buffer would cut short without an error.
        wchar_t text[8192] = {};
        ::GetDlgItemTextW(window, id, text, 8192);
        return text;
    }

    CDlgAddDocklet* dialog = nullptr;
    // Keeps its value after the dialog closes, so the OK test can still ask whether the window
    // exists.
    HWND window = nullptr;
    HWND available = nullptr;
    HWND inDock = nullptr;
};

TEST_F(AddDockletDialog, SecondKindInTheDockIsNotOfferedFirstKindAlwaysIs)
{
    // The fixture file is A/second.dll. The different case here checks that a docklet is
    // recognised as already in the dock whatever the case of its path.
    auto* second = AddItem<FakeDockletItem>(4, Library(L"a/SECOND.dll"));
    second->label = L"Second in dock";
    auto* first = AddItem<FakeDockletItem>(5, Library(L"B/first.dll"));
    first->label = L"First in dock";
    // A plain item that is no docklet: it must appear in neither kind's list of docklets in the
    // dock.
    AddItem<ZTDockItem>();
    Open();

    wchar_t kindText[64] = {};
    ::GetDlgItemTextW(window, CDlgAddDocklet::kKindComboId, kindText, 64);
    // The expected text comes from the resources, so the check that the dialog opens on the second
    // kind holds in whatever language is loaded.
    CString secondKind;
    secondKind.LoadString(IDS_DOCKLET_KIND_SECOND);
    EXPECT_EQ(secondKind, CString(kindText));
    EXPECT_TRUE(Texts(available).empty());
    EXPECT_EQ(std::set<std::wstring>({L"Second in dock"}), Texts(inDock));

    ChooseKind(settings::kFirstKindDocklet);
    // Available entries carry the file name without its extension, while the list for the dock
    // shows the item's label. B/first.dll stays on offer although it is in the dock.
    EXPECT_EQ(std::set<std::wstring>({L"first", L"long"}), Texts(available));
    EXPECT_EQ(std::set<std::wstring>({L"First in dock"}), Texts(inDock));
    // Every entry's icon is in the image list at the entry's index.
    EXPECT_EQ(2, ImageList_GetImageCount(ListView_GetImageList(available, LVSIL_NORMAL)));
}

TEST_F(AddDockletDialog, SelectionShowsInformationAndKindChangeEmptiesIt)
{
    Open();
    ChooseKind(settings::kFirstKindDocklet);
    Select(L"first");
    EXPECT_EQ(L"First Docklet", Shown(CDlgAddDocklet::kNameTextId));
    EXPECT_EQ(L"First Author", Shown(CDlgAddDocklet::kAuthorTextId));
    EXPECT_EQ(L"1.23", Shown(CDlgAddDocklet::kVersionTextId));
    EXPECT_EQ(L"First notes", Shown(CDlgAddDocklet::kNotesTextId));

    ChooseKind(settings::kSecondKindDocklet);
    for (int id : {CDlgAddDocklet::kNameTextId, CDlgAddDocklet::kAuthorTextId, CDlgAddDocklet::kVersionTextId,
                   CDlgAddDocklet::kNotesTextId})
        EXPECT_EQ(L"", Shown(id)) << id;
    Select(L"second");
    EXPECT_EQ(L"Second Author", Shown(CDlgAddDocklet::kAuthorTextId));
    EXPECT_EQ(L"2.5", Shown(CDlgAddDocklet::kVersionTextId));
    // The second kind's reader leaves the name alone, so the field stays empty rather than keeping
    // "First Docklet" from the earlier selection.
    EXPECT_EQ(L"", Shown(CDlgAddDocklet::kNameTextId));
}

TEST_F(AddDockletDialog, DetailsShowOnlyTheSelectedDockletsInformation)
{
    const int texts[] = {CDlgAddDocklet::kNameTextId, CDlgAddDocklet::kAuthorTextId, CDlgAddDocklet::kVersionTextId,
                         CDlgAddDocklet::kNotesTextId};
    auto expectEmpty = [&](const char* when) {
        for (int id : texts)
            EXPECT_EQ(L"", Shown(id)) << when << ", text " << id;
    };
    Open();
    ChooseKind(settings::kFirstKindDocklet);
    Select(L"first");
    ASSERT_EQ(L"First Author", Shown(CDlgAddDocklet::kAuthorTextId));

    // A click on the list's empty area leaves nothing selected.
    ListView_SetItemState(available, -1, 0, LVIS_SELECTED);
    expectEmpty("nothing selected");

    Select(L"long");
    EXPECT_EQ(L"Long & Sons", Shown(CDlgAddDocklet::kAuthorTextId));
    // Going from the long texts back to the short ones checks that each selection replaces the
    // whole text of the one before.
    Select(L"first");
    EXPECT_EQ(L"First Author", Shown(CDlgAddDocklet::kAuthorTextId));
    EXPECT_EQ(L"First notes", Shown(CDlgAddDocklet::kNotesTextId));

    // Adding fills the lists again, with nothing selected.
    ::SendMessageW(window, WM_COMMAND, CDlgAddDocklet::kAddButtonId, 0);
    ASSERT_EQ(1u, dock->requests.size());
    // A search that starts at -1 covers the list from its first row, and the result -1 means no
    // row is selected.
    EXPECT_EQ(-1, ListView_GetNextItem(available, -1, LVNI_SELECTED));
    expectEmpty("after adding");
}

TEST_F(AddDockletDialog, ListsFollowTheKindShownWhenTheDropDownPutsItsEntryBack)
{
    Open();
    HWND combo = ::GetDlgItem(window, CDlgAddDocklet::kKindComboId);
    // An arrow key in the open drop-down picks the first kind, then a click beside the
    // entries closes it and shows the second kind again, with no selection change.
    ChooseKind(settings::kFirstKindDocklet);
    // Makes sure the lists really moved to the first kind. Otherwise the last check could pass
    // without the close-up having refilled anything.
    ASSERT_EQ(std::set<std::wstring>({L"first", L"long"}), Texts(available));
    ::SendMessageW(combo, CB_SETCURSEL, settings::kSecondKindDocklet, 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(CDlgAddDocklet::kKindComboId, CBN_CLOSEUP),
                   reinterpret_cast<LPARAM>(combo));
    // CB_SETCURSEL sent no notification, so CBN_CLOSEUP alone has to make the dialog read the
    // combo box again.
    EXPECT_EQ(std::set<std::wstring>({L"second"}), Texts(available));
}

TEST_F(AddDockletDialog, NotesShowTheirLineBreaksAndScrollToTheirLastLine)
{
    Open();
    ::ShowWindow(window, SW_SHOWNA);
    HWND notes = ::GetDlgItem(window, CDlgAddDocklet::kNotesTextId);
    Select(L"second");
    ASSERT_EQ(2, ::SendMessageW(notes, EM_GETLINECOUNT, 0, 0));
    // EM_GETLINE takes the buffer's capacity from its first word, hence the 64 stored there before
    // the call.
    wchar_t line[64] = {64};
    // EM_GETLINE adds no terminator but returns the number of characters copied. For "line two"
    // that is 8, so the zero goes into line[8].
    line[::SendMessageW(notes, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line))] = L'\0';
    EXPECT_STREQ(L"line two", line);
    // Two lines fit: no idle scroll bar beside them.
    EXPECT_EQ(0, ::GetWindowLongW(notes, GWL_STYLE) & WS_VSCROLL);

    // 4096 characters are far more lines than the box shows: scrolled to its end, the box
    // shows the last of them.
    ChooseKind(settings::kFirstKindDocklet);
    Select(L"long");
    // Lines made by wrapping count in EM_GETLINECOUNT but add no characters to the text, so the
    // length is still that of the notes.
    EXPECT_EQ(4096, ::GetWindowTextLengthW(notes));
    const int lines = static_cast<int>(::SendMessageW(notes, EM_GETLINECOUNT, 0, 0));
    RECT client = {};
    ::GetClientRect(notes, &client);
    // EM_CHARFROMPOS returns the line number in its high word, counted from 0, so the last line is
    // lines - 1. The point lies 2 pixels inside the left and bottom edges to stay within the text
    // area.
    auto lineAtBottom = [&] {
        return HIWORD(::SendMessageW(notes, EM_CHARFROMPOS, 0, MAKELPARAM(2, client.bottom - 2)));
    };
    // The last line must be out of sight at first, or reaching it after SB_BOTTOM would prove
    // nothing.
    ASSERT_LT(lineAtBottom(), lines - 1);
    EXPECT_NE(0, ::GetWindowLongW(notes, GWL_STYLE) & WS_VSCROLL);
    ::SendMessageW(notes, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(lines - 1, lineAtBottom());
}

// The pixels a static text paints in its client area, as the screen shows them.
std::vector<COLORREF> PaintedPixels(HWND text)
{
    RECT client = {};
    ::GetClientRect(text, &client);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a one-bit bitmap and a
    // bitmap compatible with that would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    // The previous bitmap is kept so it can be selected back: a bitmap still selected into a
    // context cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::SendMessageW(text, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    // Pixels are stored row by row, so the results of two controls of the same size can be
    // compared element by element.
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < client.bottom; ++y)
        for (LONG x = 0; x < client.right; ++x)
            pixels.push_back(::GetPixel(memory, x, y));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// The same text written as it stands, on one line that ends in "..." where it runs out, in
// the control's font and colours over the control's place.
std::vector<COLORREF> WrittenAsItStands(HWND text, const std::wstring& words)
{
    RECT client = {};
    ::GetClientRect(text, &client);
    // A child of the same parent, so the same window is asked for its colours. It is never made
    // visible, which does not matter because PaintedPixels has it print into a bitmap.
    HWND plain = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 0,
                                   client.right, client.bottom, ::GetParent(text), nullptr, nullptr, nullptr);
    ::SendMessageW(plain, WM_SETFONT, ::SendMessageW(text, WM_GETFONT, 0, 0), FALSE);
    ::SetWindowTextW(plain, words.c_str());
    std::vector<COLORREF> pixels = PaintedPixels(plain);
    ::DestroyWindow(plain);
    return pixels;
}

// A docklet's name and author are its maker's words: "Tom & Jerry" shows its "&" (not an
// underlined "J"), and a name far longer than its line ends in "..." inside the field.
TEST_F(AddDockletDialog, NameAndAuthorShowTheirAmpersandsAndLongNamesEndInAnEllipsis)
{
    Open();
    ChooseKind(settings::kFirstKindDocklet);
    Select(L"long");
    ASSERT_EQ(L"Long & Sons", Shown(CDlgAddDocklet::kAuthorTextId));
    for (int id : {CDlgAddDocklet::kNameTextId, CDlgAddDocklet::kAuthorTextId}) {
        HWND text = ::GetDlgItem(window, id);
        const std::vector<COLORREF> painted = PaintedPixels(text);
        // Two blank controls would compare as equal. If all pixels match the first one, nothing
        // was drawn and the comparison below would mean nothing.
        ASSERT_NE(std::count(painted.begin(), painted.end(), painted[0]), static_cast<ptrdiff_t>(painted.size()))
            << "text " << id << " shows nothing";
        EXPECT_TRUE(painted == WrittenAsItStands(text, Shown(id))) << id;
    }
}

TEST_F(AddDockletDialog, OneDockletInTheDockNeedsNoScrollBar)
{
    AddItem<FakeDockletItem>(5, Library(L"B/first.dll"))->label = L"First in dock";
    Open();
    ChooseKind(settings::kFirstKindDocklet);
    ::ShowWindow(window, SW_SHOWNA);
    ::UpdateWindow(window);
    ASSERT_EQ(1, ListView_GetItemCount(inDock));
    // Windows keeps these style bits set while a list has the scroll bar, so zero means neither
    // bar is present in either list.
    for (HWND list : {available, inDock})
        EXPECT_EQ(0, ::GetWindowLongW(list, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) << ::GetDlgCtrlID(list);
}

TEST_F(AddDockletDialog, AddSendsTheKindPathAndNameOnlyWithASelection)
{
    Open();
    ::SendMessageW(window, WM_COMMAND, CDlgAddDocklet::kAddButtonId, 0);
    // Without a selection the button sends the dock nothing.
    EXPECT_TRUE(dock->requests.empty());

    Select(L"second");
    ::SendMessageW(window, WM_COMMAND, CDlgAddDocklet::kAddButtonId, 0);
    ChooseKind(settings::kFirstKindDocklet);
    Select(L"first");
    ::SendMessageW(window, WM_COMMAND, CDlgAddDocklet::kAddButtonId, 0);

    // The requests arrive in the order of the clicks: type 4 for the second kind, then type 5 for
    // the first.
    ASSERT_EQ(2u, dock->requests.size());
    EXPECT_EQ(4u, dock->requests[0].type);
    EXPECT_EQ(std::wstring(Library(L"A/second.dll")), dock->requests[0].path);
    EXPECT_EQ(L"second", dock->requests[0].name);
    EXPECT_EQ(5u, dock->requests[1].type);
    EXPECT_EQ(std::wstring(Library(L"B/first.dll")), dock->requests[1].path);
    // The name sent is the list text, not the "First Docklet" that the library gives as its own
    // name.
    EXPECT_EQ(L"first", dock->requests[1].name);
}

TEST_F(AddDockletDialog, RescanLeavesOutTheVanishingItem)
{
    auto* second = AddItem<FakeDockletItem>(4, Library(L"A/second.dll"));
    Open();
    EXPECT_TRUE(Texts(available).empty());
    // The drag window sends a copy of the item that is leaving the dock.
    FakeDockletItem copy(dock.get(), 4, second->library);
    // The constructor is not given the index, so it is copied separately. The copy is another
    // object than the dock's item and shares only its type, library and index with it.
    copy.index = second->index;
    EXPECT_EQ(0, ::SendMessageW(window, WM_ZTDOCK_RESCANDOCKLETS, 0, reinterpret_cast<LPARAM>(&copy)));
    // The item itself is still in the dock at this point. The rescan has to treat it as gone,
    // offering its library again and dropping its row from the other list.
    EXPECT_EQ(std::set<std::wstring>({L"second"}), Texts(available));
    EXPECT_TRUE(Texts(inDock).empty());
}

TEST_F(AddDockletDialog, OkClosesAndClearsTheOwnersField)
{
    Open();
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    // With the pointer cleared here, TearDown does not close the dialog a second time.
    EXPECT_EQ(nullptr, dialog);
    EXPECT_FALSE(::IsWindow(window));
}

} // namespace
