// Shortcuts, shell item ID lists and shell names of paths.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <kit/String.h>

// Characters of the name buffers that the name functions fill.
constexpr int ShellNameLength = 520;

HRESULT CreateShortcut(const wchar_t* targetPath, const wchar_t* linkPath,
                       const wchar_t* description, const wchar_t* workingFolder);

// The installer's target first (folder and arguments then stay as they are), else the
// shell link's own. Values read before a failing step stay in the outputs.
HRESULT ResolveShortcut(const wchar_t* linkPath, CString& target, CString& workingFolder,
                        CString& arguments);

// Bytes of all items plus the 2-byte terminator; 0 for a null list.
int GetPidlSize(LPCITEMIDLIST list);
// The first list followed by the second, allocated with the given allocator.
LPITEMIDLIST ConcatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second, IMalloc* allocator);

// E_ACCESSDENIED for a null path or without a desktop folder, E_ABORT when the path does
// not parse. The caller frees the list with CoTaskMemFree.
HRESULT ParsePathToPidl(const wchar_t* path, LPITEMIDLIST* list);

// The UI object (interfaceId) of the path's item, asked of its parent folder.
HRESULT GetShellUIObject(HWND owner, const wchar_t* path, REFIID interfaceId, void** object);

// The buffers hold ShellNameLength characters. The display name is emptied first, so it
// is empty whenever the result is a failure.
HRESULT GetDisplayNameOfPath(const wchar_t* path, wchar_t* name);
HRESULT GetParsingNameOfPidl(LPCITEMIDLIST list, wchar_t* name);
