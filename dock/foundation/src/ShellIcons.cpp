// Shell icon lookups: icon extractors, file-type icons from the registry, icon group
// resources and the system image list.
#include "foundation/ShellIcons.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include <kit/ComPtr.h>

#include "GdiHandles.h"
#include "foundation/BitmapScale.h"
#include "foundation/IconBitmap.h"
#include "foundation/ModuleHolder.h"
#include "foundation/Registry.h"
#include "foundation/ShellItems.h"
#include "foundation/ShellPaths.h"

namespace {

// Finds an icon for a path and turns it into a bitmap of the wanted size. LoadShellIconBitmap
// tries the shell's icon extractor, then the icons inside the file, then the icon registered for
// the file type, and at last the system image list. GetFileTypeIcon follows the registry from
// extension to class to DefaultIcon, and reads the named file through the icon group loaders, as
// an .ico file, or through the shell. Functions that hand out icon handles pass ownership to the
// caller.
constexpr int RegistryTextBytes = 520;

#pragma pack(push, 2)
// The icon group resource: a 6-byte header followed by 14-byte entries.
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
#pragma pack(pop)
// The entry size depends on the packing: by default the DWORD member would pad an entry to 16
// bytes, and reading the second entry would start at the wrong place.
static_assert(sizeof(IconGroupHeader) == 6 && sizeof(IconGroupEntry) == 14);

// A resource name kept beyond the enumeration: an id or a copied text.
struct ResourceName {
    // Counts only while text is empty; a resource has either an id or a name.
    WORD id = 0;
    std::wstring text;
    // For a named resource the pointer refers to this object's own text and must not outlive it.
    const wchar_t* Get() const { return text.empty() ? MAKEINTRESOURCEW(id) : text.c_str(); }
};

// The name pointer is only good during the callback, so a text is copied. Returning TRUE continues
// the enumeration, and the order of the vector gives the index used by LoadIconGroupByIndex.
BOOL CALLBACK CollectGroupName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR data)
{
    auto* names = reinterpret_cast<std::vector<ResourceName>*>(data);
    ResourceName copy;
    if (IS_INTRESOURCE(name))
        copy.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    else
        copy.text = name;
    names->push_back(copy);
    return TRUE;
}

// The text buffer must hold RegistryTextBytes bytes, that is 260 characters.
bool ReadClassesRootText(const CString& key, wchar_t* text)
{
    CZTRegistry::Entry entry(L"HKEY_CLASSES_ROOT", key);
    DWORD size = RegistryTextBytes;
    return CZTRegistry::GetInstance()->ReadDefaultValue(entry, text, size);
}

// The result code is dropped; on failure extractor stays null, and callers test for that.
void GetIconExtractor(const wchar_t* path, CComPtr<IExtractIconW>& extractor)
{
    GetShellUIObject(nullptr, path, IID_IExtractIconW, reinterpret_cast<void**>(&extractor));
}

// Extract expects two sizes in one value, low word first: 48 and 48 give 0x00300030.
UINT PackIconSize(int width, int height)
{
    return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height));
}

// An icon's hotspot is its centre, so twice its x position is the width: 16 gives 32. GetIconInfo
// creates both bitmaps for the caller, and the two handles take them over. A null icon gives 0.
int IconWidth(HICON icon)
{
    ICONINFO info = {};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return 0;
    GdiObjectHandle<HBITMAP> colour(info.hbmColor);
    GdiObjectHandle<HBITMAP> mask(info.hbmMask);
    return static_cast<int>(info.xHotspot) * 2;
}

} // namespace

// Finds the widest entry of the group and loads the icon at that size. Only largeIcon is ever
// filled; smallIcon is always null on return.
bool LoadIconGroupResource(const wchar_t* libraryPath, const wchar_t* groupName,
                           HICON& largeIcon, HICON& smallIcon)
{
    largeIcon = nullptr;
    smallIcon = nullptr;
    if (groupName == nullptr)
        return false;
    // Opened as data only, so no code of the library runs.
    CModuleExT library(libraryPath, LOAD_LIBRARY_AS_DATAFILE);
    if (!library.IsLoaded())
        return false;
    HRSRC resource = FindResourceW(library, groupName, RT_GROUP_ICON);
    if (resource == nullptr)
        return false;
    const DWORD size = SizeofResource(library, resource);
    HGLOBAL loaded = LoadResource(library, resource);
    const BYTE* bytes = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded))
                                          : nullptr;
    if (bytes == nullptr || size < sizeof(IconGroupHeader))
        return false;
    IconGroupHeader header;
    memcpy(&header, bytes, sizeof(header));
    // A group from any file the user picks: its entries must lie inside the resource.
    if (sizeof(IconGroupHeader) + static_cast<size_t>(header.count) * sizeof(IconGroupEntry) >
        size)
        return false;
    // If this stays 0 because each width byte is 0, LoadImageW uses the resource's own size.
    int largest = 0;
    for (WORD i = 0; i < header.count; ++i) {
        IconGroupEntry entry;
        memcpy(&entry, bytes + sizeof(header) + i * sizeof(IconGroupEntry), sizeof(entry));
        // A width byte of 0 (256 pixels) does not count as larger.
        if (entry.width > largest)
            largest = entry.width;
    }
    largeIcon = static_cast<HICON>(
        LoadImageW(library, groupName, IMAGE_ICON, largest, largest, 0));
    return largeIcon != nullptr;
}

// The index counts groups from 0 in enumeration order; a negative one or one past the end gives
// false.
bool LoadIconGroupByIndex(const wchar_t* libraryPath, HICON& largeIcon, HICON& smallIcon,
                          int index)
{
    largeIcon = nullptr;
    smallIcon = nullptr;
    std::vector<ResourceName> names;
    {
        // The library is released at the end of this block and LoadIconGroupResource opens it
        // again, which works because the names were copied.
        CModuleExT library(libraryPath, LOAD_LIBRARY_AS_DATAFILE);
        if (!library.IsLoaded())
            return false;
        EnumResourceNamesW(library, RT_GROUP_ICON, &CollectGroupName,
                           reinterpret_cast<LONG_PTR>(&names));
    }
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return false;
    return LoadIconGroupResource(libraryPath, names[index].Get(), largeIcon, smallIcon);
}

HICON GetSystemImageListIcon(const wchar_t* path)
{
    LPITEMIDLIST parsed = nullptr;
    if (FAILED(ParsePathToPidl(path, &parsed)))
        return nullptr;
    // child will point into this list, so the list has to live until the index has been looked up.
    std::unique_ptr<ITEMIDLIST, decltype(&CoTaskMemFree)> list(parsed, &CoTaskMemFree);
    CComPtr<IShellFolder> parent;
    LPCITEMIDLIST child = nullptr;
    if (FAILED(SHBindToParent(list.get(), IID_IShellFolder, reinterpret_cast<void**>(&parent),
                              &child)))
        return nullptr;
    const int index = SHMapPIDLToSystemImageListIndex(parent, child, nullptr);
    HIMAGELIST large = nullptr;
    HIMAGELIST small = nullptr;
    // The image lists belong to the system and must not be destroyed, but the icon made from one
    // is a new handle for the caller.
    if (index < 0 || !Shell_GetImageLists(&large, &small) || large == nullptr ||
        index >= ImageList_GetImageCount(large))
        return nullptr;
    return ImageList_GetIcon(large, index, ILD_TRANSPARENT);
}

// Returns 0 when no icon is found or when each file of the type has its own icon. The width and
// height matter for .ico files and for the extractor; icons from a group come in their largest
// size.
int GetFileTypeIcon(const wchar_t* path, HICON& largeIcon, HICON& smallIcon, int width,
                    int height)
{
    largeIcon = nullptr;
    smallIcon = nullptr;
    if (path == nullptr)
        return 0;
    // The extension keeps its dot, since the registry key is ".txt". A path without a dot is
    // looked up whole, as a class name.
    const wchar_t* dot = wcsrchr(path, L'.');
    const CString extension(dot != nullptr ? dot : path);

    wchar_t className[RegistryTextBytes / 2] = {};
    CString fileClass;
    // Without a registered class the name is built from the extension: ".txt" gives "txtfile".
    if (ReadClassesRootText(extension, className))
        fileClass = className;
    else
        fileClass = extension.Mid(1) + L"file";

    wchar_t iconText[RegistryTextBytes / 2] = {};
    if (!ReadClassesRootText(fileClass + L"\\DefaultIcon", iconText))
        wcscpy(iconText, L"%SystemRoot%\\system32\\shell32.dll,0");

    // The text has the form "file,index": "shell32.dll,-154" gives the file "shell32.dll" and the
    // index -154.
    CString text(iconText);
    const int comma = text.Find(L',');
    const bool namesIndex = comma >= 0;
    int index = 0;
    CString file = text;
    if (namesIndex) {
        index = static_cast<int>(wcstol(text.Mid(comma + 1), nullptr, 10));
        file = text.Left(comma);
    }
    // The whole expansion, however long: a result cut to a fixed buffer would name
    // another file, or none.
    const CString expanded = ExpandEnvironmentText(file);
    // An empty expansion leaves the unexpanded name in place.
    if (!expanded.IsEmpty())
        file = expanded;

    // Each file of this type has its own icon.
    if (file == L"\"%1\"" || file == L"%1")
        return 0;
    // A negative index is a resource id with its sign turned round: -154 loads the group with id
    // 154. Zero and positive ones are positions, handled next.
    if (index < 0 && LoadIconGroupResource(file, MAKEINTRESOURCEW(-index), largeIcon, smallIcon))
        return 1;
    if (namesIndex && (EndsWithNoCase(file, L".exe") || EndsWithNoCase(file, L".dll")) &&
        LoadIconGroupByIndex(file, largeIcon, smallIcon, index))
        return 1;
    if (EndsWithNoCase(file, L".ico")) {
        largeIcon = static_cast<HICON>(
            LoadImageW(nullptr, file, IMAGE_ICON, width, height, LR_LOADFROMFILE));
        if (largeIcon != nullptr)
            return 1;
    }

    // The extractor is only asked when the text named no index; otherwise ExtractIconExW takes the
    // index directly.
    CComPtr<IExtractIconW> extractor;
    if (!namesIndex)
        GetIconExtractor(file, extractor);
    if (extractor == nullptr)
        return static_cast<int>(ExtractIconExW(file, index, &largeIcon, &smallIcon, 1));

    const UINT size = PackIconSize(width, height);
    if (FAILED(extractor->Extract(file, index, &largeIcon, &smallIcon, size)))
        return 0;
    // Extract can succeed without giving an icon, which means the caller should ask for the icon's
    // location and extract from there.
    if (largeIcon == nullptr && smallIcon == nullptr) {
        wchar_t location[ShellNameLength] = {};
        int locationIndex = 0;
        UINT flags = 0;
        if (FAILED(extractor->GetIconLocation(0, location, ShellNameLength, &locationIndex,
                                              &flags)) ||
            FAILED(extractor->Extract(location, locationIndex, &largeIcon, &smallIcon, size)))
            return 0;
    }
    return 1;
}

// The caller must delete the returned bitmap; null means no icon was found or the conversion
// failed. A width or height of 0 becomes 128, each on its own.
Gdiplus::Bitmap* LoadShellIconBitmap(const wchar_t* path, int width, int height)
{
    if (width == 0)
        width = 128;
    if (height == 0)
        height = 128;
    IconHandle large, small;
    {
        CComPtr<IExtractIconW> extractor;
        GetIconExtractor(path, extractor);
        if (extractor != nullptr) {
            const UINT size = PackIconSize(width, height);
            HICON extractedLarge = nullptr, extractedSmall = nullptr;
            extractor->Extract(path, 0, &extractedLarge, &extractedSmall, size);
            // Extracting from the path itself gave nothing, so the extractor is asked where the
            // icon really lies.
            if (extractedLarge == nullptr && extractedSmall == nullptr) {
                wchar_t location[ShellNameLength] = {};
                int locationIndex = 0;
                UINT flags = 0;
                if (SUCCEEDED(extractor->GetIconLocation(GIL_FORSHELL, location, ShellNameLength,
                                                         &locationIndex, &flags)))
                    extractor->Extract(location, locationIndex, &extractedLarge,
                                       &extractedSmall, size);
            }
            large.Reset(extractedLarge);
            small.Reset(extractedSmall);
        }
    }
    if (large.Get() == nullptr && small.Get() == nullptr) {
        HICON extractedLarge = nullptr, extractedSmall = nullptr;
        const UINT count = ExtractIconExW(path, 0, &extractedLarge, &extractedSmall, 1);
        large.Reset(extractedLarge);
        small.Reset(extractedSmall);
        // UINT_MAX is how ExtractIconExW reports a failed call, so it must not be taken for a
        // large count.
        if (count == 0 || count == UINT_MAX || (extractedLarge == nullptr && extractedSmall == nullptr)) {
            HICON typeLarge = nullptr, typeSmall = nullptr;
            const int found = GetFileTypeIcon(path, typeLarge, typeSmall, width, height);
            large.Reset(typeLarge);
            small.Reset(typeSmall);
            if (found == 0)
                large.Reset(GetSystemImageListIcon(path));
        }
    }

    HICON chosen = large.Get() != nullptr ? large.Get() : small.Get();
    // Declared outside the block because chosen may point to one of these icons until the bitmap
    // has been made.
    IconHandle typeLarge, typeSmall;
    // An icon narrower than wanted would have to be enlarged, so the file type's icon gets a
    // chance. For a width of 128, a 48-pixel type icon replaces a 32-pixel one; an equal or
    // smaller one does not.
    if (chosen != nullptr && IconWidth(chosen) < width) {
        HICON otherLarge = nullptr, otherSmall = nullptr;
        GetFileTypeIcon(path, otherLarge, otherSmall, width, height);
        typeLarge.Reset(otherLarge);
        typeSmall.Reset(otherSmall);
        HICON other = otherLarge != nullptr ? otherLarge : otherSmall;
        if (other != nullptr && IconWidth(other) > IconWidth(chosen))
            chosen = other;
    }
    if (chosen == nullptr)
        return nullptr;
    Gdiplus::Bitmap* bitmap = HiconToBitmap(chosen, width, height);
    if (bitmap != nullptr && !RescaleBitmap(bitmap, width, height)) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}
