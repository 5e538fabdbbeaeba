// Brindle's exported interface: what second-kind docklets link against, and the one call
// the dock imports (BrindleDisableLibrary). All exports are cdecl with C linkage.
// Item ids are the ids the dock gave the docklet; text is 8-bit in the system code page.
#pragma once

#include <windows.h>

#ifdef BRINDLE_BUILDING
#define BRINDLE_API
#else
// Declares a flat C interface in which each call names its target by handle: the dock window, or
// the docklet's own module instance. Calls that reach the dock window, and the process count,
// answer 0 or null or do nothing after BrindleDisableLibrary, until BrindleEnableLibrary. The
// settings, folder and window calls don't ask that switch.
#define BRINDLE_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

BRINDLE_API void __cdecl BrindleRedraw(HWND dock, INT_PTR itemId);
BRINDLE_API void __cdecl BrindleChangeLabel(HWND dock, INT_PTR itemId, const char* label);
BRINDLE_API void __cdecl BrindleChangeIcon(HWND dock, INT_PTR itemId, const char* imagePath);
BRINDLE_API void __cdecl BrindleAnimateIcon(HWND dock, INT_PTR itemId);
BRINDLE_API void __cdecl BrindleSetIndicator(HWND dock, INT_PTR itemId, BOOL on);
// The dock writes straight through `out`, which stays untouched while the library is disabled.
BRINDLE_API int __cdecl BrindleGetRect(HWND dock, INT_PTR itemId, RECT* out);
BRINDLE_API void __cdecl BrindlePopupShellContextMenu(HWND dock, INT_PTR itemId, const char* path, HMENU menu);
// No buffer size is passed, so a non-null outPath needs room for 390 bytes.
BRINDLE_API int __cdecl BrindleSelectImageDialog(HINSTANCE docklet, HWND dock, HWND owner, char* outPath);
// The caller owns the returned bitmap and frees it with DeleteObject.
BRINDLE_API HBITMAP __cdecl BrindleLoadImage(HINSTANCE docklet, HWND dock, const char* path);
BRINDLE_API int __cdecl BrindleCountRunningProcess(HWND ignored, const wchar_t* pattern);

BRINDLE_API HWND __cdecl BrindleCreate(HINSTANCE docklet, HWND ignored, WNDPROC proc);
// Answers 1 without destroying anything when the window is of another class.
BRINDLE_API int __cdecl BrindleDestroy(HINSTANCE docklet, HWND window);

BRINDLE_API int __cdecl BrindleGetString(HINSTANCE docklet, const char* section, const char* key,
                                         const char* defaultValue, char* out, int size);
BRINDLE_API int __cdecl BrindleGetInt(HINSTANCE docklet, const char* section, const char* key, int defaultValue);
BRINDLE_API int __cdecl BrindleWriteString(HINSTANCE docklet, const char* section, const char* key,
                                           const char* value);
BRINDLE_API int __cdecl BrindleWriteInt(HINSTANCE docklet, const char* section, const char* key, int value);
BRINDLE_API int __cdecl BrindleGetFolderPath(HINSTANCE docklet, char* out, int size);

BRINDLE_API void __cdecl BrindleDisableLibrary(void);
BRINDLE_API void __cdecl BrindleEnableLibrary(void);
// `out` needs room for 25 units, terminator included.
BRINDLE_API void __cdecl TolvaneGetVoVersion(wchar_t* out);

#ifdef __cplusplus
}
#endif
