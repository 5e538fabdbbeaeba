/* Fennick.dll holds pictures only; its code is an entry point that does nothing and the
   version export, which answers null. Built without a C runtime. */
#include <windows.h>

BOOL WINAPI FennickEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}

/* Exported through the .def file under the decorated name of
   const wchar_t* FennickGetVersion(). */
const wchar_t* FennickGetVersion(void) {
    return NULL;
}
