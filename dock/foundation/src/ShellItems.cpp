// Shortcuts through the shell link object, item ID list arithmetic, and names of items
// through their parent folders.
#include "foundation/ShellItems.h"

#include <msi.h>
#include <shlwapi.h>

#include <memory>
#include <string>

#include <kit/ComPtr.h>

namespace {

// Frees an item ID list allocated by the shell.
struct PidlDeleter {
    // Matches the COM task allocator the shell uses for these lists. PidlHolder does not call it
    // for a null pointer.
    void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using PidlHolder = std::unique_ptr<ITEMIDLIST, PidlDeleter>;

// The name buffer must hold ShellNameLength characters. child points into list and is not freed
// separately.
HRESULT NameOfPidl(LPCITEMIDLIST list, SHGDNF flags, wchar_t* name)
{
    CComPtr<IShellFolder> parent;
    LPCITEMIDLIST child = nullptr;
    HRESULT result = SHBindToParent(list, IID_IShellFolder,
                                    reinterpret_cast<void**>(&parent), &child);
    if (FAILED(result))
        return result;
    STRRET text = {};
    result = parent->GetDisplayNameOf(child, flags, &text);
    if (FAILED(result))
        return result;
    // The shell may return the name as a pointer, an offset into the item or a built-in buffer.
    // This call handles all three, needs child for the offset form and frees the pointer form.
    return StrRetToBufW(&text, child, name, ShellNameLength);
}

} // namespace

// COM must already be initialised on the calling thread. Only creating the object, getting the
// file interface and saving decide the result; the results of the three setters are ignored.
HRESULT CreateShortcut(const wchar_t* targetPath, const wchar_t* linkPath,
                       const wchar_t* description, const wchar_t* workingFolder)
{
    CComPtr<IShellLinkW> link;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&link));
    if (FAILED(result))
        return result;
    link->SetPath(targetPath);
    link->SetWorkingDirectory(workingFolder);
    link->SetDescription(description);
    // The same object has two interfaces: the link interface holds the settings and this one
    // writes them to disk.
    CComPtr<IPersistFile> file;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (FAILED(result))
        return result;
    return file->Save(linkPath, TRUE);
}

// Asks Windows Installer first, because an advertised shortcut holds product and component codes
// instead of an ordinary path. On that route only target is written; workingFolder and arguments
// keep their old contents.
HRESULT ResolveShortcut(const wchar_t* linkPath, CString& target, CString& workingFolder,
                        CString& arguments)
{
    // A code is a braced GUID of 38 characters plus the closing null.
    wchar_t productCode[39] = {};
    wchar_t componentCode[39] = {};
    if (MsiGetShortcutTargetW(linkPath, productCode, nullptr, componentCode) ==
        ERROR_SUCCESS) {
        wchar_t path[ShellNameLength] = {};
        DWORD length = ShellNameLength;
        // Any state other than a local installation falls through to the ordinary shell link.
        if (MsiGetComponentPathW(productCode, componentCode, path, &length) ==
            INSTALLSTATE_LOCAL) {
            target = path;
            return S_OK;
        }
    }

    CComPtr<IShellLinkW> link;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&link));
    if (FAILED(result))
        return result;
    CComPtr<IPersistFile> file;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (FAILED(result))
        return result;
    result = file->Load(linkPath, STGM_READ);
    if (FAILED(result))
        return result;
    // No user interface, no search, tracking, link information or update.
    result = link->Resolve(nullptr, 0xE9);
    if (FAILED(result))
        return result;

    wchar_t text[ShellNameLength] = {};
    // The raw path can still contain environment variables such as %SystemRoot%.
    result = link->GetPath(text, ShellNameLength, nullptr, SLGP_RAWPATH);
    if (FAILED(result))
        return result;
    target = text;
    // Cleared before each getter so that the former text cannot be taken for the next result. If a
    // later getter fails, the outputs set before it stay set.
    text[0] = L'\0';
    result = link->GetWorkingDirectory(text, ShellNameLength);
    if (FAILED(result))
        return result;
    workingFolder = text;
    text[0] = L'\0';
    result = link->GetArguments(text, ShellNameLength);
    if (FAILED(result))
        return result;
    arguments = text;
    return result;
}

// Each item starts with its own size in bytes, that field included, and a size of 0 ends the list.
// Items of 20 and 30 bytes give 20 + 30 + 2 = 52; an empty list gives 2 and a null one 0.
int GetPidlSize(LPCITEMIDLIST list)
{
    if (list == nullptr)
        return 0;
    int size = 0;
    const BYTE* item = reinterpret_cast<const BYTE*>(list);
    USHORT itemSize;
    while ((itemSize = reinterpret_cast<const SHITEMID*>(item + size)->cb) != 0)
        size += itemSize;
    return size + 2;
}

// The result comes from allocator, and the caller must free it there. A null second list gives a
// plain copy of the first; a null first list or allocator gives null.
LPITEMIDLIST ConcatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second, IMalloc* allocator)
{
    if (first == nullptr || allocator == nullptr)
        return nullptr;
    // The first list loses its 2-byte end mark, or the joined list would stop there; the second
    // list's mark closes the whole. Lists of 22 and 32 bytes give 20 + 32 = 52.
    const int firstSize = second != nullptr ? GetPidlSize(first) - 2 : GetPidlSize(first);
    const int secondSize = GetPidlSize(second);
    BYTE* joined = static_cast<BYTE*>(allocator->Alloc(firstSize + secondSize));
    if (joined == nullptr)
        return nullptr;
    memcpy(joined, first, firstSize);
    if (second != nullptr)
        memcpy(joined + firstSize, second, secondSize);
    return reinterpret_cast<LPITEMIDLIST>(joined);
}

// On success the caller frees the list with CoTaskMemFree; on failure it is null.
HRESULT ParsePathToPidl(const wchar_t* path, LPITEMIDLIST* list)
{
    if (list != nullptr)
        *list = nullptr;
    if (path == nullptr || list == nullptr)
        return E_ACCESSDENIED;
    CComPtr<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(&desktop)) || desktop == nullptr)
        return E_ACCESSDENIED;
    // A copy is needed because the slashes are changed to the backslashes the shell expects, and
    // ParseDisplayName takes a writable text.
    std::wstring text = path;
    for (wchar_t& c : text) {
        if (c == L'/')
            c = L'\\';
    }
    ULONG eaten = 0;
    HRESULT result =
        desktop->ParseDisplayName(nullptr, nullptr, text.data(), &eaten, list, nullptr);
    // Success without a list counts as failure, so callers need not test for null after S_OK.
    if (SUCCEEDED(result) && *list != nullptr)
        return S_OK;
    *list = nullptr;
    return E_ABORT;
}

// Gets an interface such as the icon extractor from the item's parent folder. object is null
// unless the folder supplies one, and the caller releases it.
HRESULT GetShellUIObject(HWND owner, const wchar_t* path, REFIID interfaceId, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    LPITEMIDLIST parsed = nullptr;
    HRESULT result = ParsePathToPidl(path, &parsed);
    if (FAILED(result))
        return result;
    // Keeps the list alive while child, which points into it, is in use.
    PidlHolder list(parsed);
    CComPtr<IShellFolder> parent;
    LPCITEMIDLIST child = nullptr;
    result = SHBindToParent(list.get(), IID_IShellFolder, reinterpret_cast<void**>(&parent),
                            &child);
    if (FAILED(result))
        return result;
    return parent->GetUIObjectOf(owner, 1, &child, interfaceId, nullptr, object);
}

// The name buffer must hold ShellNameLength characters; on failure it is an empty text.
HRESULT GetDisplayNameOfPath(const wchar_t* path, wchar_t* name)
{
    if (name == nullptr)
        return E_POINTER;
    name[0] = L'\0';
    LPITEMIDLIST parsed = nullptr;
    HRESULT result = ParsePathToPidl(path, &parsed);
    if (FAILED(result))
        return result;
    PidlHolder list(parsed);
    result = NameOfPidl(list.get(), SHGDN_NORMAL, name);
    if (FAILED(result))
        name[0] = L'\0';
    return result;
}

// The list stays the caller's. For a file system item the parsing name is the full path, where
// GetDisplayNameOfPath gives the name shown to users.
HRESULT GetParsingNameOfPidl(LPCITEMIDLIST list, wchar_t* name)
{
    if (name == nullptr)
        return E_POINTER;
    name[0] = L'\0';
    if (list == nullptr)
        return E_INVALIDARG;
    return NameOfPidl(list, SHGDN_FORPARSING, name);
}
