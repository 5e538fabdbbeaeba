// The docklet item base: loading the library from its sub-folder of the docklets folder,
// the docklet keys of the item list, image paths relative to the docklet's folder, the
// docklet's menu and the probes that tell the two kinds apart.
#include "engine/ZTDockItemDocklet.h"

#include <shlwapi.h>

#include "dock-resources/ResourceIds.h"
#include "engine/DockletReport.h"
#include "engine/ZTDock.h"
#include "foundation/BitmapScale.h"
#include "foundation/ZTDockOptions.h"

namespace {

// Marks an icon path as relative to the docklet's own folder. SetIconPath writes the prefix and
// ResolveImagePath turns it back into a full path.
constexpr wchar_t kDockletPathPrefix[] = L"DockletPath:";

// DONT_RESOLVE_DLL_REFERENCES maps the library without running its DllMain or loading its imports,
// so a docklet can be probed without starting it. A null second name asks for the first export
// alone.
bool ProbeExports(const wchar_t* path, const char* first, const char* second)
{
    CModuleExT probe;
    if (!path || !probe.Load(path, DONT_RESOLVE_DLL_REFERENCES))
        return false;
    return probe.GetProc(first) != nullptr && (!second || probe.GetProc(second) != nullptr);
}

} // namespace

namespace tolvane {

Gdiplus::Bitmap* CopyForeignImage(Gdiplus::Image* picture)
{
    if (!picture)
        return nullptr;
    // Only the flat API behind the wrapper's inline members is used: a docklet built by
    // another compiler shares GDI+ but not our virtual functions.
    const int width = static_cast<int>(picture->GetWidth());
    const int height = static_cast<int>(picture->GetHeight());
    // GDI+ reports a size of 0 for a picture it cannot read, which ends here as null.
    if (width <= 0 || height <= 0)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> copy = NewCheckedBitmap(width, height, PixelFormat32bppARGB);
    if (!copy)
        return nullptr;
    {
        Gdiplus::Graphics graphics(copy.get());
        // Source copy writes the alpha values as they are instead of blending them. With nearest
        // neighbour and the half-pixel offset, each source pixel lands on one target pixel.
        graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        if (graphics.DrawImage(picture, 0, 0, width, height) != Gdiplus::Ok)
            return nullptr;
    }
    return copy.release();
}

} // namespace tolvane

ZTDockItemDocklet::ZTDockItemDocklet(tolvane::ZTDock* dock) : ZTDockItem(dock)
{
    type = 3;
    window = nullptr;
}

// The copy holds the same library handle without loading the library again here, so freeing it
// concerns all items with this id. The docklet menu is not taken over, since each destructor
// destroys its own.
ZTDockItemDocklet::ZTDockItemDocklet(const ZTDockItemDocklet& other)
    : ZTDockItem(other),
      module(other.module.GetHandle()),
      dllName(other.dllName),
      folder(other.folder),
      label(other.label),
      isNew(other.isNew),
      initialised(other.initialised),
      libraryMissing(other.libraryMissing),
      version(other.version),
      author(other.author),
      versionText(other.versionText),
      notes(other.notes),
      dockletArg1(other.dockletArg1),
      dockletArg2(other.dockletArg2),
      busy(other.busy),
      shellPath(other.shellPath)
{
    CopyBitmap(&iconImage, other.iconImage);
}

ZTDockItemDocklet::~ZTDockItemDocklet()
{
    delete iconImage;
    if (dockletMenu)
        DestroyMenu(dockletMenu);
}

CString ZTDockItemDocklet::AppFolder() const
{
    return Options() ? Options()->appFolder : CString();
}

bool ZTDockItemDocklet::SetImage(Gdiplus::Bitmap* bitmap)
{
    const bool stored = ZTDockItem::SetImage(bitmap);
    // Copies what the base now holds in image, not the bitmap passed in, so iconImage follows the
    // stored picture and is owned separately.
    CopyBitmap(&iconImage, image);
    return stored;
}

bool ZTDockItemDocklet::SetIcon(const wchar_t* path)
{
    return ZTDockItem::SetIcon(ResolveImagePath(path));
}

// A docklet's visible text lives in label; the inherited name stays as loaded and serves
// LoadFromSection as the fallback.
bool ZTDockItemDocklet::SetName(const wchar_t* text)
{
    const CString value(text ? text : L"");
    if (value == label)
        return false;
    label = value;
    return true;
}

// Indexes 1 and 2 are the docklet's own arguments; any other index goes to the single text of the
// base item.
void ZTDockItemDocklet::SetArgument(const wchar_t* text, int index)
{
    if (index != 1 && index != 2) {
        ZTDockItem::SetArgument(text, index);
        return;
    }
    (index == 1 ? dockletArg1 : dockletArg2) = text ? text : L"";
    QueryArgument(index, false);
}

CString ZTDockItemDocklet::GetArgument(int index)
{
    if (index != 1 && index != 2)
        return arguments;
    // Runs before the field is read, so that a value it stores is the one returned.
    QueryArgument(index, true);
    return index == 1 ? dockletArg1 : dockletArg2;
}

// Falls back to a file in the application folder when the item has no link. That path is built
// once and kept, so a later change of the folder does not reach it.
CString ZTDockItemDocklet::GetShellPath()
{
    if (!linkExpanded.IsEmpty())
        return linkExpanded;
    if (shellPath.IsEmpty())
        shellPath = AppFolder() + L"Tolvane.dll";
    return shellPath;
}

CString ZTDockItemDocklet::GetDllPath() const
{
    CString path = folder + dllName;
    path.Replace(L'\\', L'/');
    return path;
}

LRESULT ZTDockItemDocklet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // SendMessageW waits until the docklet's window has handled the message. Without a window the
    // answer is 0.
    return window ? SendMessageW(window, message, wParam, lParam) : 0;
}

bool ZTDockItemDocklet::MarkInitialized()
{
    isNew = false;
    initialised = true;
    return true;
}

bool ZTDockItemDocklet::Unload()
{
    FreeLibraryAfterCalls(nullptr);
    return true;
}

// The last callback runs while the library is still loaded, just before FreeLibrary. With no
// library loaded the method returns at once and last is not called.
void ZTDockItemDocklet::FreeLibraryAfterCalls(std::function<void()> last)
{
    if (!module.IsLoaded())
        return;
    // Detaching first makes this item count as unloaded, so a second call returns early. The
    // closure carries the handle, and the siblings forget theirs before the unload is handed to
    // busy.
    HMODULE library = module.Detach();
    ForgetSiblings();
    busy->Unload([last = std::move(last), library] {
        if (last)
            last();
        FreeLibrary(library);
    });
}

void ZTDockItemDocklet::ForgetSiblings()
{
    // Items with this id (the row item and a dragged copy) share the library: none of them
    // may call into it once it is freed.
    if (!dock)
        return;
    for (ZTDockItem* other : dock->items) {
        if (other == this || other->id != id)
            continue;
        if (auto* sibling = dynamic_cast<ZTDockItemDocklet*>(other))
            sibling->ForgetLibrary();
    }
}

void ZTDockItemDocklet::ForgetLibrary()
{
    // Drops the handle without a FreeLibrary here, because the item that started the unload frees
    // the library. With window cleared, HandleMessage answers 0.
    module.Attach(nullptr);
    window = nullptr;
}

bool ZTDockItemDocklet::LoadFromSection(ZParserINI::Section* section)
{
    if (!section)
        return false;
    isNew = section->GetInt(L"loaded", true) == 0;
    const CString stored = section->GetString(L"path", true);
    if (!stored.IsEmpty()) {
        CString path = stored;
        path.Replace(L'\\', L'/');
        const int slash = path.ReverseFind(L'/');
        if (slash >= 0) {
            // A stored path of Clock/Clock.dll gives dllName Clock.dll and a folder ending in
            // Clock/ below the docklets folder. A path without a slash is passed over and loads
            // nothing.
            dllName = path.Mid(slash + 1);
            folder = (Options() ? Options()->GetDockletsFolder() : CString()) + path.Left(slash + 1);
            module.Free();
            module.Attach(LoadLibraryW(folder + dllName));
            BindEntryPoints();
        }
    }
    // True only when a library was named but did not load; an item without any stored path does
    // not count as missing. Either way the rest of the section is still read, so the item's texts
    // are kept.
    libraryMissing = !module.IsLoaded() && !dllName.IsEmpty();
    if (!module.IsLoaded())
        tolvane::ReportDockletError(folder + L"\n\nNot loaded!\n\nOriginal:" + stored, nullptr);

    // Must follow the folder assignment, because the base loads the icon and a docklet path is
    // resolved against folder. It must also precede the label, which falls back to the name read
    // here.
    ZTDockItem::LoadFromSection(section);
    CString text = section->GetString(L"label", true);
    if (text.IsEmpty())
        text = name;
    SetName(text);
    SetArgument(section->GetString(L"dockletArg1", true), 1);
    SetArgument(section->GetString(L"dockletArg2", true), 2);
    return true;
}

void ZTDockItemDocklet::SaveToStream(std::wostream& stream)
{
    // A docklet's link only names the path of its menu's owner: it is never saved.
    const CString savedLink = link;
    link.Empty();
    ZTDockItem::SaveToStream(stream);
    link = savedLink;

    // The section has no name: these keys continue the item written above, and LoadFromSection
    // reads both groups from one section.
    ZParserINI::Section pairs(L"");
    if (!dllName.IsEmpty()) {
        const int prefix = Options() ? Options()->GetDockletsFolder().GetLength() : 0;
        // Stores the path relative to the docklets folder: with C:/App/Docklets/ (16 characters),
        // the folder C:/App/Docklets/Clock/ is saved as Clock/ plus the library name. The minimum
        // keeps the start within a shorter folder text.
        pairs.Add(L"path", folder.Mid(std::min(prefix, folder.GetLength())) + dllName);
    }
    CString loaded;
    loaded.Format(L"%d", isNew ? 0 : 1);
    pairs.Add(L"loaded", loaded);
    pairs.Add(L"label", GetName());
    pairs.Add(L"dockletArg1", dockletArg1);
    pairs.Add(L"dockletArg2", dockletArg2);
    pairs.Write(stream, false);
}

CString ZTDockItemDocklet::ResolveImagePath(const wchar_t* path)
{
    const CString given(path ? path : L"");
    const CString appFolder = AppFolder();
    if (given.IsEmpty() || given.CompareNoCase(appFolder) == 0)
        return given;
    // The prefix is searched anywhere, because the base loader puts the application folder in
    // front: C:/App/DockletPath:img/a.png becomes the docklet's folder plus img/a.png.
    const int prefix = given.Find(kDockletPathPrefix);
    if (prefix >= 0)
        return folder + given.Mid(prefix + static_cast<int>(wcslen(kDockletPathPrefix)));
    // For a path that does not contain the application folder, a relative a.png is taken from the
    // icons folder there, while an absolute path is used as given.
    if (tolvane::UpperPathKey(given).Find(tolvane::UpperPathKey(appFolder)) < 0)
        return PathIsRelativeW(given) ? appFolder + L"icons/" + given : given;
    return given;
}

// With the folder C:/App/Docklets/Clock/, the path C:\App\Docklets\Clock\img\a.png is stored as
// DockletPath:img/a.png. Paths outside the folder go to the base item, and without a folder
// nothing is stored.
bool ZTDockItemDocklet::SetIconPath(const wchar_t* path)
{
    if (folder.IsEmpty())
        return false;
    CString p(path ? path : L"");
    p.Replace(L'\\', L'/');
    const int at = tolvane::UpperPathKey(p).Find(tolvane::UpperPathKey(folder));
    if (at < 0)
        return ZTDockItem::SetIconPath(path);
    p.Delete(at, folder.GetLength());
    const CString stored = CString(kDockletPathPrefix) + p;
    // Letter case is ignored, so a path that differs only in case counts as unchanged and the old
    // spelling stays.
    if (stored.CompareNoCase(iconPath) == 0)
        return false;
    iconPath = stored;
    return true;
}

// Copies the given menu, so the caller's handle stays the caller's. A handle that is not a menu
// just removes the previous copy.
void ZTDockItemDocklet::SetDockletMenu(HMENU menu)
{
    if (dockletMenu) {
        DestroyMenu(dockletMenu);
        dockletMenu = nullptr;
    }
    if (!IsMenu(menu))
        return;
    dockletMenu = CreatePopupMenu();
    CopyMenu(dockletMenu, menu);
    menuPending = true;
}

bool ZTDockItemDocklet::BuildContextMenu(HMENU menu)
{
    // Without a menu handed over just now, the shell menu of the link is gone for good.
    if (!menuPending)
        hasShellMenu = false;
    const bool built = ZTDockItem::BuildContextMenu(menu);
    CopyMenu(menu, dockletMenu);
    // Found by command id, so it has to run after the base has added its entries.
    EnableMenuItem(menu, ID_ITEM_EXCLUDE, MF_BYCOMMAND | MF_GRAYED);
    return built;
}

bool ZTDockItemDocklet::IsSecondKindDll(const wchar_t* path)
{
    return ProbeExports(path, "OnInitialize", nullptr);
}

// Both exports must be present for the first kind, whereas the second kind is recognised by one.
bool ZTDockItemDocklet::IsFirstKindDll(const wchar_t* path)
{
    return ProbeExports(path, "OnGetInformation", "OnCreate");
}
