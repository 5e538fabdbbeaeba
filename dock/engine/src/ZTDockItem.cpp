// The dock item base: construction and copying, texts and link, item-list keys, the
// animation queue and the neutral answers of the slots that other kinds fill in.
#include "engine/ZTDockItem.h"

#include <memory>
#include <vector>

#include "engine/AppLock.h"
#include "engine/ZTDock.h"
#include "engine/ZTDockItemFactory.h"
#include "engine/ZTItemOperation.h"
#include "foundation/GrowingBuffer.h"
#include "foundation/ShellPaths.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTGuard.h"

namespace tolvane {

// Makes a key for comparing paths without regard to letter case; null gives an empty key. Slashes
// are left as they are, so callers that compare folders must bring both sides to the same slash
// first.
CString UpperPathKey(const wchar_t* path)
{
    CString key(path ? path : L"");
    if (!key.IsEmpty()) {
        CharUpperBuffW(key.GetBuffer(), static_cast<DWORD>(key.GetLength()));
        key.ReleaseBuffer(key.GetLength());
    }
    return key;
}

} // namespace tolvane

namespace {

// Answers an empty string for a null or empty path, and also when GetLongPathNameW fails, as it
// does for a file that does not exist. SetLink relies on that.
CString LongPathOf(const wchar_t* path)
{
    if (!path || !*path)
        return CString();
    return WithGrowingBuffer([&](wchar_t* out, DWORD size) -> DWORD {
               // Answers the length without the terminator when it fit, the size needed otherwise.
               const DWORD length = GetLongPathNameW(path, out, size);
               // Both outcomes become a size that includes the terminator. A long path of 20
               // characters gives 20 in a buffer of 260 and is answered as 21; in a buffer of 10
               // the call itself returns 21, which is passed on. Zero stays zero and means
               // failure.
               return length == 0 ? 0 : length < size ? length + 1 : length;
           })
        .c_str();
}

} // namespace

// The id is the object's own address, so it differs between items alive at the same time unless
// one was copied from the other.
ZTDockItem::ZTDockItem(tolvane::ZTDock* dock) : id(reinterpret_cast<INT_PTR>(this)), dock(dock)
{
    if (ZTDockOptions* options = Options())
        indicatorVisible = !options->hideIndicators;
}

// The copy keeps the id of the original, which is how ForgetSiblings finds items that share a
// docklet library. The shell menu and the queued operations are not taken over: both objects would
// otherwise release or delete them.
ZTDockItem::ZTDockItem(const ZTDockItem& other)
    : tolvane::ItemRect(other),
      index(other.index),
      type(other.type),
      moveOffset(other.moveOffset),
      bounceOffset(other.bounceOffset),
      id(other.id),
      dock(other.dock),
      name(other.name),
      iconPath(other.iconPath),
      linkExpanded(other.linkExpanded),
      linkKey(other.linkKey),
      link(other.link),
      arguments(other.arguments),
      workFolder(other.workFolder),
      showCommand(other.showCommand),
      visible(other.visible),
      indicatorVisible(other.indicatorVisible),
      pressed(other.pressed),
      keepAspect(other.keepAspect),
      running(other.running),
      idle(other.idle),
      poofs(other.poofs),
      sameInstance(other.sameInstance),
      savable(other.savable),
      hasShellMenu(other.hasShellMenu),
      editing(other.editing),
      window(other.window)
{
    // Each item deletes its own bitmaps, so the pictures are duplicated here and not shared by
    // pointer.
    CopyBitmap(&image, other.image);
    CopyBitmap(&scaledImage, other.scaledImage);
}

ZTDockItem::~ZTDockItem()
{
    delete image;
    delete scaledImage;
    if (shellMenu)
        shellMenu->Release();
    ClearOperations();
}

// Null for an item without a dock, so callers must test the answer before using it.
ZTDockOptions* ZTDockItem::Options() const
{
    return dock ? dock->options : nullptr;
}

ZTDockTheme* ZTDockItem::Theme() const
{
    return dock ? dock->theme : nullptr;
}

ZTDockItem* ZTDockItem::Clone()
{
    return new ZTDockItem(*this);
}

// Replaces the destination with a 32-bit copy and leaves the source to its owner. A null source or
// a failed copy leaves the destination null, with the old picture already deleted. Passing the
// picture the destination already holds changes nothing.
void ZTDockItem::CopyBitmap(Gdiplus::Bitmap** destination, Gdiplus::Bitmap* source)
{
    if (!destination || source == *destination)
        return;
    Gdiplus::Bitmap* copy = nullptr;
    if (source) {
        const Gdiplus::Rect whole(0, 0, static_cast<INT>(source->GetWidth()),
                                  static_cast<INT>(source->GetHeight()));
        copy = source->Clone(whole, PixelFormat32bppARGB);
        if (copy && copy->GetLastStatus() != Gdiplus::Ok) {
            delete copy;
            copy = nullptr;
        }
    }
    delete *destination; // the previous picture would otherwise leak with every copy
    *destination = copy;
}

// The item becomes a square of the row's small size; without a dock that size is 0.
void ZTDockItem::SetPosition(int x, int y, bool alsoCurrent)
{
    const int size = dock ? dock->RowSmallSize() : 0;
    SetRect(x, y, size, size, alsoCurrent);
    UpdateScaledImage();
}

bool ZTDockItem::SetName(const wchar_t* text)
{
    // Compared exactly: a rename that only mends the letter case is a rename the user asked for.
    if (name == (text ? text : L""))
        return false;
    name = text ? text : L"";
    return true;
}

// The plain item has a single argument text and ignores the index, as GetArgument does. Docklet
// items override both to keep two more.
void ZTDockItem::SetArgument(const wchar_t* text, int)
{
    arguments = text ? text : L"";
}

CString ZTDockItem::GetName() { return name; }
CString ZTDockItem::GetShellPath() { return linkExpanded; }
CString ZTDockItem::GetLink() { return link; }
CString ZTDockItem::GetArgument(int) { return arguments; }
// The item keeps ownership: callers must not delete the bitmap, and the pointer goes stale once
// CopyBitmap replaces the picture.
Gdiplus::Bitmap* ZTDockItem::GetImage() { return image; }
Gdiplus::Bitmap* ZTDockItem::GetIconImage() { return image; }
bool ZTDockItem::OwnsWindow(HWND hwnd) { return hwnd == window; }

// Keeps the link as given, with its environment variables, because that is the text written to the
// item list. The expanded form and its upper-case key are derived from it.
void ZTDockItem::SetLink(const wchar_t* path)
{
    link = path ? path : L"";
    const CString expanded = ExpandEnvironmentText(link);
    // Another spelling of the same existing file keeps the current expanded link.
    const CString newLong = LongPathOf(expanded);
    const CString currentLong = LongPathOf(linkExpanded);
    // With C:\PROGRA~1\a.exe stored and C:\Program Files\a.exe given, both long paths agree for an
    // existing file and the stored spelling stays. Two empty long paths are equal too, but only
    // because neither could be resolved, so then the new text is taken.
    if (newLong != currentLong || (newLong.IsEmpty() && currentLong.IsEmpty()))
        linkExpanded = expanded;
    linkKey = tolvane::UpperPathKey(linkExpanded);
}

// The words are matched with their exact letter case. Null, an empty text or an unknown word gives
// 1, the normal window.
int ZTDockItem::SetShowCommand(const wchar_t* word)
{
    const CString text(word ? word : L"");
    if (text == L"maximized")
        showCommand = 3;
    else if (text == L"minimized")
        showCommand = 2;
    else
        showCommand = 1;
    return showCommand;
}

// The inverse of SetShowCommand for 1, 2 and 3. Another value is saved as normal and so comes back
// as 1.
CString ZTDockItem::GetShowCommandText() const
{
    switch (showCommand) {
    case 3:
        return L"maximized";
    case 2:
        return L"minimized";
    default:
        return L"normal";
    }
}

// LoadFromSection reads these keys back by the same names, except type, so a key renamed here must
// be renamed there too.
void ZTDockItem::FillSection(ZParserINI::Section& section)
{
    section.Add(L"type", ZTDockItemFactory::TypeName(type));
    section.Add(L"name", name);
    section.Add(L"icon", iconPath);
    section.Add(L"link", link);
    section.Add(L"arguments", arguments);
    section.Add(L"workFolder", workFolder);
    section.Add(L"show", GetShowCommandText());
    if (sameInstance) {
        CString flag;
        flag.Format(L"%d", 1);
        section.Add(L"sameInstance", flag);
    }
}

void ZTDockItem::SaveToStream(std::wostream& stream)
{
    ZParserINI::Section section(L"ZTDockItem");
    FillSection(section);
    section.Write(stream, false);
}

// A null section leaves the item untouched and answers false.
bool ZTDockItem::LoadFromSection(ZParserINI::Section* section)
{
    if (!section)
        return false;
    name = section->GetString(L"name", true);
    // The link first: an item without a picture of its own shows its target's, which the
    // picture is made from.
    SetLink(section->GetString(L"link", true));
    const CString appFolder = Options() ? Options()->appFolder : CString();
    // The icon is stored relative to the application folder. An empty icon key passes the bare
    // folder on, which ResolveImagePath in the docklet item returns unchanged.
    SetIcon(appFolder + section->GetString(L"icon", true));
    SetArgument(section->GetString(L"arguments", true), 0);
    workFolder = section->GetString(L"workFolder", true);
    SetShowCommand(section->GetString(L"show", true));
    sameInstance = section->GetInt(L"sameInstance", true) != 0;
    return true;
}

// The animation queue.

bool ZTDockItem::HasOperation(int kind)
{
    // Looked up with find, since operator[] would add an empty list for the kind and make
    // HasOperations answer true.
    const auto found = operations.find(kind);
    return found != operations.end() && !found->second.empty();
}

bool ZTDockItem::HasOperations()
{
    return !operations.empty();
}

// The item takes ownership of the operation: StepOperations deletes it when it finishes, or
// ClearOperations with the rest. Without lock it simply joins those already queued for its kind.
void ZTDockItem::AddOperation(tolvane::ZTItemOperation* operation, int kind, bool lock)
{
    idle = false;
    if (lock) {
        // The newer operation replaces those of its kind; docklets and the effect thread queue too.
        ztlib::ZTGuard guard(tolvane::ApplicationLock());
        // Stopped operations stay in the list. StepOperations removes and deletes them once their
        // Run answers false.
        for (tolvane::ZTItemOperation* queued : operations[kind])
            queued->Stop();
        operations[kind].push_back(operation);
    } else {
        operations[kind].push_back(operation);
    }
    // The ticks step it from now on, also when the dock was at rest.
    if (dock)
        dock->tickSignal->Wake();
}

// Runs every queued operation once and deletes those whose Run answers false. The result is false
// when at least one ended in this step, and true also when nothing was queued.
bool ZTDockItem::StepOperations()
{
    bool noneFinished = true;
    for (auto kind = operations.begin(); kind != operations.end();) {
        auto& list = kind->second;
        for (auto it = list.begin(); it != list.end();) {
            tolvane::ZTItemOperation* operation = *it;
            if (operation->Run()) {
                ++it;
                continue;
            }
            operation->Stop();
            // erase returns the following element, so the loop must not advance again after it;
            // the finished operation is deleted once it is out of the list.
            it = list.erase(it);
            delete operation;
            noneFinished = false;
        }
        // A kind whose list ran empty is removed as well, because HasOperations and the idle test
        // below look at the map alone.
        kind = list.empty() ? operations.erase(kind) : std::next(kind);
    }
    if (operations.empty())
        idle = true;
    return noneFinished;
}

// Deletes the operations without calling Stop on them, unlike a regular finish in StepOperations.
void ZTDockItem::ClearOperations()
{
    for (auto& [kind, list] : operations)
        for (tolvane::ZTItemOperation* operation : list)
            delete operation;
    operations.clear();
    idle = true;
}

void ZTDockItem::Initialize()
{
    // The docklet kinds create and query their docklet here; for the other kinds every step
    // is a no-op. The answers are not used.
    CreateDocklet();
    QueryLabel();
    QueryArgument(1, true);
    QueryArgument(2, true);
    QueryShowCommand();
    QueryIcon();
    // Comes last because the docklet kinds clear isNew and set initialised here, after the queries
    // above have run.
    MarkInitialized();
}

// Slots whose behaviour belongs to other kinds (clicks, menus and drops: ZTDockItemClick.cpp
// and ZTDockItemMenu.cpp).

HMODULE ZTDockItem::GetModule() { return nullptr; }
bool ZTDockItem::IsInitialized() { return true; }
bool ZTDockItem::HitTest(POINT) { return true; }
LRESULT ZTDockItem::HandleMessage(UINT, WPARAM, LPARAM) { return 0; }
bool ZTDockItem::ComposeDockletImage(Gdiplus::Image*) { return false; }
bool ZTDockItem::CreateDocklet() { return true; }
bool ZTDockItem::Unload() { return true; }
bool ZTDockItem::QueryLabel() { return true; }
bool ZTDockItem::QueryArgument(int, bool) { return true; }
bool ZTDockItem::QueryShowCommand() { return true; }
bool ZTDockItem::QueryIcon() { return true; }
int ZTDockItem::QueryVersion() { return 1; }
bool ZTDockItem::QueryInformation() { return true; }
bool ZTDockItem::MarkInitialized() { return true; }
bool ZTDockItem::OnDoubleClick(int, int, int) { return true; }
bool ZTDockItem::OnRemove() { return true; }
