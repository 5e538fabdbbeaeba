// A library that is no docklet of either kind: it exports neither OnInitialize nor the pair
// OnGetInformation and OnCreate (only OnCreate).
#include <windows.h>

extern "C" __declspec(dllexport) void* WINAPI OnCreate(HWND, HINSTANCE, const char*, const char*)
{
    return nullptr;
}
