// The Docklet* functions and TolvaneGetVersion that the dock program exports for
// first-kind docklets. Each finds the dock through the application object and the item
// through the docklet window; none lets an exception reach the docklet.
#include "engine/DockletExports.h"

#include <shlwapi.h>

#include <cstring>

#include "dock-resources/ResourceIds.h"
#include "engine/CZTDockApp.h"
#include "engine/DockletHost.h"
#include "engine/DockletText.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItemDocklet.h"
#include "foundation/BitmapScale.h"
#include "foundation/ImageLoad.h"
#include "foundation/ZTDockOptions.h"

namespace {

// Starts out empty, which makes ReleaseHandedImage fall back to ReleaseForeignBitmap until
// SetForeignImageRelease stores a function here.
tolvane::ForeignImageRelease& Release()
{
    static tolvane::ForeignImageRelease release;
    return release;
}

void ReleaseHandedImage(Gdiplus::Image* picture)
{
    if (!picture)
        return;
    if (Release())
        Release()(picture);
    else
        ReleaseForeignBitmap(picture);
}

// Null without a dock or when no item owns the window. A non-null item therefore proves that the
// dock is non-null too, which is why the exports below often test only the item before they use
// the dock.
ZTDockItem* ItemOf(tolvane::ZTDock* dock, HWND window)
{
    return dock ? dock->ItemByWindow(window) : nullptr;
}

// Empty without a dock or its options. Callers append names directly, with no separator in
// between, so the stored folder has to end in one.
CString AppFolderOf(tolvane::ZTDock* dock)
{
    return dock && dock->options ? dock->options->appFolder : CString();
}

// A path from a docklet: relative ones are taken from the program folder.
CString FromProgramFolder(tolvane::ZTDock* dock, const char* path)
{
    CString converted = tolvane::FromDockletAnsi(path);
    // With the program folder C:/Dock/, the path icons/a.png becomes C:/Dock/icons/a.png, while
    // D:/a.png stays as it is.
    if (PathIsRelativeW(converted))
        converted = AppFolderOf(dock) + converted;
    return converted;
}

// Callers name Result explicitly, as in Guarded<BOOL>(FALSE, ...), so that the failure value and
// the lambda's answer have one type. The body runs before this returns, so lambdas may capture the
// export's parameters by reference.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body)
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// For exports without a result: an exception ends the body early and the docklet is not told.
template <typename Body>
void Guarded(Body body)
{
    try {
        body();
    } catch (...) {
    }
}

} // namespace

namespace tolvane {

// Passing an empty function brings back the default release.
void SetForeignImageRelease(ForeignImageRelease release)
{
    Release() = std::move(release);
}

} // namespace tolvane

extern "C" {

BOOL WINAPI DockletIsVisible(HWND window)
{
    return Guarded<BOOL>(FALSE, [&]() -> BOOL {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        ZTDockItem* item = ItemOf(dock, window);
        // A hidden dock makes its items count as not visible, whatever their own flag says.
        return item && item->visible && !dock->hidden;
    });
}

BOOL WINAPI DockletGetRect(HWND window, RECT* out)
{
    return Guarded<BOOL>(FALSE, [&]() -> BOOL {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        ZTDockItem* item = ItemOf(dock, window);
        if (!out || !item)
            return FALSE;
        return dock->GetItemRect(item->id, out);
    });
}

void WINAPI DockletSetImageOverlay(HWND window, Gdiplus::Image* overlay, BOOL autoDelete)
{
    // A null picture ends the call here, so the release below is reached only with something to
    // free.
    if (!overlay)
        return;
    Guarded([&] {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        if (ZTDockItem* item = ItemOf(dock, window); item && item->ComposeDockletImage(overlay))
            dock->redraw = 1;
    });
    // Also for a window no item owns: the docklet gave the picture away.
    if (autoDelete)
        ReleaseHandedImage(overlay);
}

// Locks nest, so two locks need two unlocks. Locking answers whether the pointer position could be
// read, unlocking answers how many locks are left: after two locks the first unlock returns 1 and
// the second 0.
int WINAPI DockletLockMouseEffect(HWND, BOOL lock)
{
    return Guarded<int>(0, [&]() -> int {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        if (!dock)
            return 0;
        if (lock) {
            POINT point{};
            BOOL read = TRUE;
            if (dock->pointerSource)
                point = dock->pointerSource();
            else
                read = GetCursorPos(&point);
            dock->frozenPoint = point;
            // The count rises even when the position could not be read, so a lock has to be paired
            // with an unlock whatever it returned.
            ++dock->mouseLockCount;
            return read;
        }
        // The floor at zero keeps a surplus unlock from making the count negative, which would
        // cancel out a later lock.
        if (dock->mouseLockCount > 0)
            --dock->mouseLockCount;
        return dock->mouseLockCount;
    });
}

void WINAPI DockletDoAttentionAnimation(HWND window)
{
    Guarded([&] {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        if (ZTDockItem* item = ItemOf(dock, window))
            dock->Bounce(item->id, false);
    });
}

void WINAPI DockletDefaultConfigDialog(HWND window)
{
    Guarded([&] {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        if (ZTDockItem* item = ItemOf(dock, window)) {
            // Must be set before the message goes out, because the command itself carries no item.
            dock->menuItemIndex = item->index;
            SendMessageW(dock->GetWindowHandle(), WM_COMMAND, ID_ITEM_PROPERTIES, 0);
        }
    });
}

// Answers in the numbering that DockletSetDockEdge accepts: 0 bottom, 1 top, 2 left, 4 right.
// Position 7, for example, gives 2. Positions 3 to 5 and values outside the ranges fall through to
// 0, which is also the answer without a dock.
int WINAPI DockletQueryDockEdge(HWND)
{
    return Guarded<int>(0, []() -> int {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        if (!dock)
            return 0;
        const int position = dock->position;
        if (position >= 0 && position <= 2)
            return 1;
        if (position >= 6 && position <= 8)
            return 2;
        if (position >= 9 && position <= 11)
            return 4;
        return 0;
    });
}

int WINAPI DockletSetDockEdge(HWND window, int edge)
{
    return Guarded<int>(0, [&]() -> int {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        if (!dock)
            return 0;
        // Without a window the call changes nothing and turns into a query for the current edge.
        if (!window)
            return DockletQueryDockEdge(window);
        WORD command = 0;
        // An edge selects its centre position, so an off-centre placement is not carried over to
        // the new edge.
        switch (edge) {
        case 0:
            command = ID_POSITION_BOTTOM_CENTER;
            break;
        case 1:
            command = ID_POSITION_TOP_CENTER;
            break;
        case 2:
            command = ID_POSITION_LEFT_CENTER;
            break;
        case 4:
            command = ID_POSITION_RIGHT_CENTER;
            break;
        default:
            // An unlisted edge, 3 for instance, sends no command and comes back as given.
            return edge;
        }
        SendMessageW(dock->GetWindowHandle(), WM_COMMAND, command, 0);
        return edge;
    });
}

int WINAPI DockletQueryDockAlign(HWND)
{
    // Alignment is fixed here: the query and the setter both answer 1 and ignore their arguments.
    return 1;
}

int WINAPI DockletSetDockAlign(HWND, int)
{
    return 1;
}

const char* WINAPI TolvaneGetVersion()
{
    // Static storage keeps the returned pointer valid after the call; the docklet must not free
    // it.
    static const char version[] = "Tolvane 0.41 Beta";
    return version;
}

BOOL WINAPI DockletSetIndicator(HWND window, BOOL on)
{
    return Guarded<BOOL>(FALSE, [&]() -> BOOL {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        ZTDockItem* item = ItemOf(dock, window);
        if (!item)
            return FALSE;
        // A docklet may pass any nonzero value for on, hence the comparison as bool. An unchanged
        // state skips the redraw but still returns TRUE.
        if (item->running != (on != 0)) {
            item->SetRunning(on != 0);
            dock->redraw = 1;
        }
        return TRUE;
    });
}

int WINAPI DockletGetRootFolder(HWND, char* out)
{
    return Guarded<int>(0, [&]() -> int {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        if (!dock || !out)
            return 0;
        // The answer counts the terminator. No buffer size is passed in, so out must have room for
        // the whole folder.
        return tolvane::WriteDockletAnsi(AppFolderOf(dock), out);
    });
}

int WINAPI DockletGetLabel(HWND window, char* out)
{
    return Guarded<int>(0, [&]() -> int {
        ZTDockItem* item = ItemOf(tolvane::DockletHostDock(), window);
        if (!item)
            return 0;
        const CString label = item->GetName();
        // Lengths are the bytes of the system code page, which a double-byte code page
        // makes longer than the characters: a caller sizes its buffer from this answer.
        if (!out)
            return tolvane::DockletAnsiLength(label);
        out[0] = '\0';
        if (label.IsEmpty())
            return 0;
        // This answer includes the terminator, unlike the length query above: for the label Mail a
        // null out gives 4 and a written one 5, so a caller must reserve one byte more than the
        // query returned.
        return tolvane::WriteDockletAnsi(label, out);
    });
}

int WINAPI DockletSetLabel(HWND window, const char* label)
{
    return Guarded<int>(0, [&]() -> int {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        ZTDockItem* item = ItemOf(dock, window);
        if (!item || !label)
            return 0;
        const CString text = tolvane::FromDockletAnsi(label);
        dock->RenameItem(item->id, text);
        // Counts UTF-16 units plus one, not the bytes the docklet passed. An empty label is
        // accepted and returns 1.
        return text.GetLength() + 1;
    });
}

Gdiplus::Bitmap* WINAPI DockletLoadGDIPlusImage(const char* path)
{
    // The bitmap is a GDI+ object of this program's build. A docklet from another compiler
    // that deletes it through its own virtual destructor relies on a matching object layout:
    // a known limit of the 32-bit build.
    return Guarded<Gdiplus::Bitmap*>(nullptr, [&]() -> Gdiplus::Bitmap* {
        if (!path || !*path)
            return nullptr;
        return LoadItemImage(FromProgramFolder(tolvane::DockletHostDock(), path), 0, 0);
    });
}

void WINAPI DockletSetImage(HWND window, Gdiplus::Image* picture, BOOL autoDelete)
{
    if (!picture)
        return;
    Guarded([&] {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        ZTDockItem* item = ItemOf(dock, window);
        if (!item || !dock->options)
            return;
        // The item receives this copy, never the docklet's own picture, so the release at the end
        // can go ahead whether or not the image was set.
        Gdiplus::Bitmap* copy = tolvane::CopyForeignImage(picture);
        if (!copy)
            return;
        const ZTDockOptions& options = *dock->options;
        // Takes the largest size at which the item is drawn: with small size 48 and magnify size
        // 96 the side is 96, or 48 when magnification is off.
        int side = options.magnification && options.magnifySize >= options.smallSize ? options.magnifySize
                                                                                      : options.smallSize;
        // Options that hold a size of zero would otherwise ask for an empty bitmap.
        if (side == 0)
            side = 128;
        ResizeBitmap(copy, PixelFormat32bppARGB, side, side);
        item->SetImage(copy);
        item->ComposeDockletImage(nullptr);
        dock->redraw = 1;
    });
    if (autoDelete)
        ReleaseHandedImage(picture);
}

void WINAPI DockletSetImageFile(HWND window, const char* path)
{
    Guarded([&] {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        ZTDockItem* item = ItemOf(dock, window);
        if (!path || !item)
            return;
        CString file = FromProgramFolder(dock, path);
        file.Replace(L'\\', L'/');
        dock->SetItemIcon(item->id, file);
    });
}

void WINAPI DockletGetRelativeFolder(HWND window, char* out)
{
    Guarded([&] {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        // The cast gives null both for a missing item and for one that is not a docklet item, so
        // the one test below covers both.
        auto* item = dynamic_cast<ZTDockItemDocklet*>(ItemOf(dock, window));
        if (!out || !item || !item->GetModule())
            return;
        CString relative = item->folder;
        const CString appFolder = AppFolderOf(dock);
        // With the program folder C:/Dock/, the folder C:/Dock/Docklets/Clock/ is written as
        // Docklets/Clock/. The search compares case and slashes literally; without a match the
        // full folder is written.
        const int at = appFolder.IsEmpty() ? -1 : relative.Find(appFolder);
        if (at >= 0)
            relative.Delete(at, appFolder.GetLength());
        tolvane::WriteDockletAnsi(relative, out);
    });
}

BOOL WINAPI DockletBrowseForImage(HWND, char* out, LPARAM)
{
    return Guarded<BOOL>(FALSE, [&]() -> BOOL {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        CZTDockApp* app = CZTDockApp::Instance();
        tolvane::DockDialogs* dialogs = app ? app->GetDialogs() : nullptr;
        if (!out || !dock || !dialogs)
            return FALSE;
        CString chosen;
        if (!dialogs->ChooseImage(GetActiveWindow(), nullptr, true, chosen))
            return FALSE;
        // Comes before the search for a slash below, so that a path with backslashes is not
        // mistaken for a bare name.
        chosen.Replace(L'\\', L'/');
        const CString appFolder = AppFolderOf(dock);
        // A bare sun.png is taken from the icons folder, pics/sun.png from the program folder, and
        // C:/pics/sun.png stays as it is.
        if (chosen.IsEmpty() || chosen.Find(L'/') < 0)
            chosen = appFolder + L"icons/" + chosen;
        else if (PathIsRelativeW(chosen))
            chosen = appFolder + chosen;
        tolvane::DockletTextBuffer bounded(chosen);
        // At most 390 bytes with the terminator.
        std::memcpy(out, bounded.Data(), std::strlen(bounded.Data()) + 1);
        dock->redraw = 1;
        return TRUE;
    });
}

} // extern "C"
