// The entry points the dock looks up by name in docklet libraries. First-kind docklets use
// the WINAPI calling convention, second-kind docklets the C calling convention; text is
// 8-bit in the system code page. Every entry point is optional.
#pragma once

#include <windows.h>
#include <gdiplus.h>

namespace docklet_od {

using OnGetInformation = void(WINAPI*)(char* name, char* author, int* version, char* notes);
using OnCreate = void*(WINAPI*)(HWND window, HINSTANCE library, const char* iniPath, const char* iniGroup);
using OnSave = void(WINAPI*)(void* data, const char* iniPath, const char* iniGroup, BOOL isForExport);
using OnDestroy = void(WINAPI*)(void* data, HWND window);
using OnExportFiles = void(WINAPI*)(void* data);
using OnPointerEvent = BOOL(WINAPI*)(void* data, POINT* point, SIZE* size);
using OnConfigure = void(WINAPI*)(void* data);
using OnAcceptDropFiles = BOOL(WINAPI*)(void* data);
using OnDropFiles = void(WINAPI*)(void* data, HDROP drop);
using OnProcessMessage = LRESULT(WINAPI*)(void* data, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace docklet_od

namespace docklet_vo {

using OnInitialize = HWND(__cdecl*)(HINSTANCE library, HWND dock, INT_PTR itemId);
using OnTerminate = void(__cdecl*)(HINSTANCE library, HWND window);
using OnPaint = BOOL(__cdecl*)(Gdiplus::Graphics* graphics, HDC dc, int width, int height);
using OnText = void(__cdecl*)(char* buffer, BOOL isNew);
using OnShowCommand = void(__cdecl*)(int* show, BOOL isNew);
using OnVersion = int(__cdecl*)();
using OnInformations = void(__cdecl*)(char* author, char* version, char* notes);
using OnLeftButtonClick = void(__cdecl*)(int x, int y, int width, int height, int zero, int* handled,
                                         int** handledVariable);
using OnRightButtonClick = BOOL(__cdecl*)(int x, int y, int width, int height, int zero, int* handled);
using OnMiddleButtonClick = void(__cdecl*)(int x, int y, int width, int height, int zero, int* handled);
using OnAcceptDropFiles = BOOL(__cdecl*)();
using OnDropFiles = void(__cdecl*)(HDROP drop);

} // namespace docklet_vo
