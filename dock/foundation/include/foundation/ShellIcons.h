// Icons of files, programs and file types from the shell, from icon group resources and
// from the system image list. Icons handed out are owned by the caller (DestroyIcon).
#pragma once

#include <windows.h>
#include <gdiplus.h>

// The file's shell icon drawn at exactly that size (0 means 128), or null.
Gdiplus::Bitmap* LoadShellIconBitmap(const wchar_t* path, int width, int height);

// The icon of the path's file type. 0 when none was found or when every file of the type
// has its own icon; otherwise 1, or the count ExtractIconEx answers.
int GetFileTypeIcon(const wchar_t* path, HICON& largeIcon, HICON& smallIcon, int width,
                    int height);

// The largest icon of the group (name or MAKEINTRESOURCE id) in the library. The small
// icon is set to null.
bool LoadIconGroupResource(const wchar_t* libraryPath, const wchar_t* groupName,
                           HICON& largeIcon, HICON& smallIcon);

// The icon group at the index (from 0, in resource order) of the library.
bool LoadIconGroupByIndex(const wchar_t* libraryPath, HICON& largeIcon, HICON& smallIcon,
                          int index);

// The path's entry of the shell's large system image list as an icon, or null.
HICON GetSystemImageListIcon(const wchar_t* path);
