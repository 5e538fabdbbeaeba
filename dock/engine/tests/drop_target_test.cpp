// The dock window's drop target with data as another program's drag source offers it: the
// first shell item becomes a dragged dock item (folder, file, shortcut resolved), a file
// already in the dock is refused, a drop inside hands the files over during the button-up
// only, a drop outside is refused, malformed shell lists build nothing, and the item is built
// once per drag.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MinimizeDockFixture.h"
#include "FakeDataObject.h"
#include "RecordingLaunch.h"
#include "TestFiles.h"
#include "engine/ShellIdList.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "foundation/ShellItems.h"

namespace tolvane::test {
namespace {

// A CIDA block: the item count, the offsets, the desktop as the parent and the item's
// absolute ID list.
HGLOBAL MakeShellList(const std::wstring& path)
{
    // The shell resolves the path here, so the file or folder must exist before this is called. A
    // path it cannot parse gives null.
    LPITEMIDLIST item = nullptr;
    if (FAILED(SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr)))
        return nullptr;
    const UINT itemSize = static_cast<UINT>(GetPidlSize(item));
    // One item needs three fields: the count, the parent's offset and the item's offset. That
    // makes 12 bytes, so the parent's list starts at 12 and the item's at 14.
    const UINT header = 3 * sizeof(UINT);
    const UINT parentSize = sizeof(USHORT);
    // GHND zeroes the block. The two parent bytes are never written and stay zero, which is an
    // empty ID list and so means the desktop.
    HGLOBAL memory = GlobalAlloc(GHND, header + parentSize + itemSize);
    auto* bytes = static_cast<BYTE*>(GlobalLock(memory));
    const UINT fields[3] = {1, header, header + parentSize};
    std::memcpy(bytes, fields, sizeof(fields));
    std::memcpy(bytes + header + parentSize, item, itemSize);
    GlobalUnlock(memory);
    // The list came from the shell's task allocator and has been copied into the block, so it is
    // freed here; the block itself goes to the caller.
    CoTaskMemFree(item);
    return memory;
}

HGLOBAL MakeBlock(const std::vector<BYTE>& bytes)
{
    // A movable block of size 0 would be allocated as discarded and could not be locked, so an
    // empty input still gets one byte.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

HGLOBAL MakeDropFiles(const std::wstring& path)
{
    // One extra character ends the path and a second ends the list of paths. "C:\a.txt" has 8
    // characters, so it takes 10. Only the path and its own terminator are copied; the final null
    // comes from the zeroed allocation.
    const size_t characters = path.size() + 2;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // The offset counts from the start of the header, so the names begin straight after it, where
    // the path is copied below.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    wcscpy(reinterpret_cast<wchar_t*>(header + 1), path.c_str());
    GlobalUnlock(memory);
    return memory;
}

// Builds a raw shell list from its number fields followed by loose bytes. Bytes({1, 12, 14}, {0,
// 0, 0, 0}) is 16 bytes long: the fields fill 0 to 11, the parent's terminator sits at 12 and the
// item's at 14.
std::vector<BYTE> Bytes(std::initializer_list<UINT> fields, std::initializer_list<BYTE> tail = {})
{
    std::vector<BYTE> bytes(fields.size() * sizeof(UINT));
    std::memcpy(bytes.data(), fields.begin(), bytes.size());
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

class DropTarget : public MinimizeDockFixture {
protected:
    void SetUp() override
    {
        MinimizeDockFixture::SetUp();
        // Windows gives the same number to everyone who registers the same format name, so data
        // stored under this number is found by code that registers that name itself.
        shellFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Shell IDList Array"));
        Settle();
    }
    void TearDown() override
    {
        // A test may finish with its drag still active, so the flag is cleared before the base
        // fixture takes the dock down.
        if (dock && dock->dragItem)
            dock->dragItem->active = false;
        MinimizeDockFixture::TearDown();
    }

    // A screen point over the dock's row, and one well away from it.
    POINTL Inside()
    {
        RECT rect{};
        dock->GetDockRect(&rect);
        // Walks up the middle column from the bottom edge and takes the first pixel the dock
        // counts as its own, so the tests do not depend on the theme's margins. The hit test wants
        // window coordinates, the drop target screen coordinates, hence the rectangle's corner is
        // added back.
        for (int y = rect.bottom - rect.top - 1; y >= 0; --y) {
            POINT client{(rect.right - rect.left) / 2, y};
            if (!dock->IsOutside(client))
                return POINTL{rect.left + client.x, rect.top + client.y};
        }
        // The failure does not stop the test, so a point still has to be returned.
        ADD_FAILURE() << "no point over the dock";
        return POINTL{0, 0};
    }
    POINTL Outside()
    {
        RECT rect{};
        dock->GetDockRect(&rect);
        return POINTL{rect.left + 2, rect.top - 300};
    }

    // Enter and one move over the dock; answers the effect of the move.
    DWORD EnterAndMove(IDataObject* data)
    {
        // The effect is both input and output. It is set to copy again before the move, so a
        // refusal written by DragEnter cannot pass for the answer of DragOver.
        DWORD effect = DROPEFFECT_COPY;
        CZTDropTarget& target = dock->dropTarget;
        target.DragEnter(data, 0, Inside(), &effect);
        effect = DROPEFFECT_COPY;
        // A move carries no data object, so the target has to work from what it got in DragEnter.
        target.DragOver(0, Inside(), &effect);
        return effect;
    }

    CLIPFORMAT shellFormat = 0;
    TempFolder folder;
};

TEST_F(DropTarget, DataWithoutTheShellListIsRefused)
{
    FakeDataObject data;
    // The path need not exist: a drop-files block only holds its text. It is also a format the
    // dock reads at a drop, which shows that it is not enough to start a drag.
    data.Put(CF_HDROP, MakeDropFiles(L"C:\\a.txt"));
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(dock->dropTarget.DragEnter(&data, 0, Inside(), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(dock->dropTarget.DragOver(0, Inside(), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(dock->dropTarget.GetDraggedItem(), nullptr);
    EXPECT_EQ(dock->dropTarget.DragLeave(), S_OK);
}

TEST_F(DropTarget, AFolderBecomesAFolderItemAndADragStarts)
{
    folder.MakeFolder(L"stuff");
    FakeDataObject data;
    data.Put(shellFormat, MakeShellList(Backslashed(folder / L"stuff")));
    // Taken before the drag, because the gap opened under the pointer counts as an item until the
    // drag is over.
    const int before = dock->count;
    EXPECT_EQ(EnterAndMove(&data), static_cast<DWORD>(DROPEFFECT_COPY));
    ZTDockItem* item = dock->dropTarget.GetDraggedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, 6);
    EXPECT_TRUE(dock->IsDragging());
    // The simulated move over the dock opened a gap for it, as for an item dragged back in.
    EXPECT_TRUE(dock->dragItem->inDock);
    EXPECT_EQ(dock->count, before + 1);
    dock->dropTarget.DragLeave();
}

TEST_F(DropTarget, AShortcutBringsItsTargetFolderAndArguments)
{
    const std::wstring link = Backslashed(folder / L"tool.lnk");
    {
        IShellLinkW* shortcut = nullptr;
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                  reinterpret_cast<void**>(&shortcut)));
        shortcut->SetPath(L"C:\\windows\\notepad.exe");
        shortcut->SetWorkingDirectory(L"C:\\windows");
        shortcut->SetArguments(L"-a b");
        IPersistFile* file = nullptr;
        shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        // The link must be on disk before the shell list is made, since that step parses its path.
        ASSERT_HRESULT_SUCCEEDED(file->Save(link.c_str(), TRUE));
        file->Release();
        shortcut->Release();
    }
    FakeDataObject data;
    data.Put(shellFormat, MakeShellList(link));
    EnterAndMove(&data);
    ZTDockItem* item = dock->dropTarget.GetDraggedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, 0);
    // Paths are compared without case because Windows treats them so, while the arguments below
    // must match exactly.
    EXPECT_EQ(CString(item->link).CompareNoCase(L"C:\\windows\\notepad.exe"), 0) << static_cast<const wchar_t*>(item->link);
    EXPECT_EQ(CString(item->workFolder).CompareNoCase(L"C:\\windows"), 0);
    EXPECT_STREQ(item->arguments, L"-a b");
    dock->dropTarget.DragLeave();
}

TEST_F(DropTarget, AFileAlreadyInTheDockIsRefusedAndBuiltOncePerDrag)
{
    folder.WriteText(L"known.txt", "x");
    const std::wstring path = Backslashed(folder / L"known.txt");
    auto* known = new ZTDockItem(dock.get());
    // The dock's own item and the dragged file carry the same path, which is the duplicate the
    // drop target has to notice.
    known->SetLink(path.c_str());
    dock->InsertItem(known, 0);
    FakeDataObject data;
    data.Put(shellFormat, MakeShellList(path));

    EXPECT_EQ(EnterAndMove(&data), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(dock->dropTarget.Exists());
    EXPECT_FALSE(dock->IsDragging()) << "no drag for a file the dock has";
    // Together with the enter and the first move this makes five calls in one drag, and the count
    // below must still be 1.
    for (int i = 0; i < 3; ++i) {
        DWORD effect = DROPEFFECT_COPY;
        dock->dropTarget.DragOver(0, Inside(), &effect);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    }
    EXPECT_EQ(dock->dropTarget.BuildCount(), 1) << "built once per drag";
    dock->dropTarget.DragLeave();
    EnterAndMove(&data);
    // Leaving does not reset the count, so the second drag brings it to 2. The item is therefore
    // built anew rather than kept from the drag before.
    EXPECT_EQ(dock->dropTarget.BuildCount(), 2) << "a new drag builds again";
    dock->dropTarget.DragLeave();
}

// What the hook below sees while the button-up is being delivered. Its defaults are the values
// that would remain if no such message came.
struct DropSeen {
    int buttonUps = 0;
    bool inMessage = false;
    UINT files = 0;
    bool hadData = false;
};
// A hook procedure is a plain function with no room for a context argument, so the test hands it
// the record and the window through these two. A null record turns the recording off.
DropSeen* seen = nullptr;
ZTDockWnd* watched = nullptr;

// This kind of hook runs before the window procedure gets a sent message, so it sees the drop
// target's state in the middle of Drop. A posted message would not pass through here.
LRESULT CALLBACK WatchMessages(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && seen && watched && message->hwnd == watched->m_hWnd && message->message == WM_LBUTTONUP) {
        ++seen->buttonUps;
        seen->inMessage = watched->dropTarget.IsInMessage();
        seen->hadData = watched->dropTarget.GetDataObject() != nullptr;
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        if (HDROP files = watched->dropTarget.GetDroppedFiles())
            seen->files = DragQueryFileW(files, 0xFFFFFFFF, nullptr, 0);
    }
    // Every message is passed on, whether it was recorded or not, so other hooks still get it.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(DropTarget, ADropOverTheDockHandsTheFilesOverDuringTheButtonUpOnly)
{
    folder.WriteText(L"dropped.txt", "x");
    const std::wstring path = Backslashed(folder / L"dropped.txt");
    FakeDataObject data;
    data.Put(shellFormat, MakeShellList(path));
    // Both formats are needed: the shell list builds the dragged item, and the drop-files block is
    // what the window can fetch during the button-up.
    data.Put(CF_HDROP, MakeDropFiles(path));
    DropSeen record;
    seen = &record;
    watched = dock.get();
    // The hook is limited to this thread and its procedure lies in this process, so no module
    // handle is given.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchMessages, nullptr, GetCurrentThreadId());
    RecordingLaunch launches; // the item under the drop starts its program with the files
    EnterAndMove(&data);
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(dock->dropTarget.Drop(&data, 0, Inside(), &effect), S_OK);
    // The hook goes and the pointer is cleared before the local record leaves scope; otherwise a
    // later button-up would write to a dead object.
    UnhookWindowsHookEx(hook);
    seen = nullptr;
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(record.buttonUps, 1);
    EXPECT_TRUE(record.inMessage);
    EXPECT_TRUE(record.hadData);
    EXPECT_EQ(record.files, 1u);
    // The files and the data object were there inside the message and are gone once Drop returns,
    // so a handler must not keep them for later.
    EXPECT_FALSE(dock->dropTarget.IsInMessage());
    EXPECT_EQ(dock->dropTarget.GetDroppedFiles(), nullptr);
    EXPECT_EQ(dock->dropTarget.GetDataObject(), nullptr);
    ASSERT_EQ(RecordingLaunch::Calls().size(), 1u);
    // The launched program gets the path followed by one blank.
    EXPECT_EQ(RecordingLaunch::Calls()[0].arguments, CString(path.c_str()) + L" ");
}

TEST_F(DropTarget, ADropAwayFromTheDockIsRefused)
{
    folder.WriteText(L"away.txt", "x");
    FakeDataObject data;
    data.Put(shellFormat, MakeShellList(Backslashed(folder / L"away.txt")));
    // The drag first enters over the dock, so there is a running drag for the drop outside to end.
    EnterAndMove(&data);
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(dock->dropTarget.Drop(&data, 0, Outside(), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(dock->dragItem->active);
    EXPECT_FALSE(dock->IsDragging());
}

TEST_F(DropTarget, MalformedShellListsBuildNothing)
{
    // Each block breaks one part of the layout. In the sixth, the item at offset 14 claims 40
    // bytes and would end at 54 in a block of 18. In the seventh it claims 1 byte, less than its
    // own 2-byte size field. In the last, a 2-byte item ends exactly at the block's end with no
    // terminator, and the count plus one wraps to 0 in 32 bits.
    const std::vector<std::vector<BYTE>> blocks = {
        {},                                           // empty
        Bytes({1}),                                   // shorter than the header
        Bytes({0, 12, 14}, {0, 0, 0, 0}),             // no items
        Bytes({1, 12, 400}, {0, 0, 0, 0}),            // item offset outside
        Bytes({1, 4000, 14}, {0, 0, 0, 0}),           // folder offset outside
        Bytes({1, 12, 14}, {0, 0, 40, 0, 1, 2}),      // item list runs past the end
        Bytes({1, 12, 14}, {0, 0, 1, 0, 0, 0}),       // an item smaller than its size field
        Bytes({0xFFFFFFFF, 12, 14}, {0, 0, 2, 0}),    // huge count, list unterminated
    };
    // Every block is tried twice: straight through the reader with its exact length, then through
    // a whole drag. For the empty block the drag sees one byte rather than none.
    for (size_t i = 0; i < blocks.size(); ++i) {
        ShellIdListItem first;
        EXPECT_FALSE(ReadFirstShellItem(blocks[i].data(), blocks[i].size(), first)) << i;
        FakeDataObject data;
        data.Put(shellFormat, MakeBlock(blocks[i]));
        EnterAndMove(&data);
        EXPECT_EQ(dock->dropTarget.GetDraggedItem(), nullptr) << i;
        EXPECT_FALSE(dock->IsDragging()) << i;
        dock->dropTarget.DragLeave();
    }
    // A metafile medium is not read as a shell list.
    FakeDataObject picture;
    // The format number matches but the medium does not, so the refusal has to come from checking
    // the medium's type.
    picture.Put(shellFormat, MakeBlock(std::vector<BYTE>(sizeof(METAFILEPICT), 0)), TYMED_MFPICT);
    EnterAndMove(&picture);
    EXPECT_EQ(dock->dropTarget.GetDraggedItem(), nullptr);
    dock->dropTarget.DragLeave();
    // The smallest sound list: the desktop in the desktop.
    const std::vector<BYTE> sound = Bytes({1, 12, 14}, {0, 0, 0, 0});
    ShellIdListItem first;
    // Guards against a reader that refuses everything: the same 16-byte layout with two empty
    // lists must be accepted.
    EXPECT_TRUE(ReadFirstShellItem(sound.data(), sound.size(), first));
}

} // namespace
} // namespace tolvane::test
