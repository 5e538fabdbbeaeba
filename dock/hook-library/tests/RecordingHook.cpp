// A stand-in for the dock's hook library used by tests of the dock program. Every call is
// appended as "name argument" to the file named by ZTHOOK_RECORD_LOG; the installer named
// by ZTHOOK_FAIL (for example "ZTSetHookKeyboard") answers 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hook-library/ZTHookApi.h"

namespace {

int Record(const char* name, unsigned long long argument, int answer)
{
    if (const char* path = std::getenv("ZTHOOK_RECORD_LOG")) {
        if (FILE* log = std::fopen(path, "a")) {
            std::fprintf(log, "%s %llu\n", name, argument);
            std::fclose(log);
        }
    }
    return answer;
}

int Installer(const char* name, HWND window)
{
    const char* failing = std::getenv("ZTHOOK_FAIL");
    const bool fails = failing && std::strcmp(failing, name) == 0;
    return Record(name, reinterpret_cast<ULONG_PTR>(window) ? 1 : 0, fails ? 0 : 1);
}

}  // namespace

extern "C" {

int WINAPI ZTSetHookMouse(HWND window) { return Installer("ZTSetHookMouse", window); }
int WINAPI ZTSetHookCBT(HWND window) { return Installer("ZTSetHookCBT", window); }
int WINAPI ZTSetHookKeyboard(HWND window) { return Installer("ZTSetHookKeyboard", window); }
int WINAPI ZTRemoveHookKeyboard(HWND) { return Record("ZTRemoveHookKeyboard", 0, 1); }
int WINAPI ZTRemoveHookCBT(HWND) { return Record("ZTRemoveHookCBT", 0, 1); }
int WINAPI ZTRemoveHookMouse(HWND) { return Record("ZTRemoveHookMouse", 0, 1); }
int WINAPI ZTHookDisable(int type) { return Record("ZTHookDisable", static_cast<unsigned>(type), 1); }
int WINAPI ZTHookEnable(int type) { return Record("ZTHookEnable", static_cast<unsigned>(type), 1); }
int WINAPI ZTSetMinimize(BOOL value) { return Record("ZTSetMinimize", value ? 1 : 0, 1); }

}  // extern "C"
