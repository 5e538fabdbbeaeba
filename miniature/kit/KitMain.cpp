// The program entry of a kit application; kept in its own file so that only programs
// linked with -municode pull it in.
#include "KitApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    return RunKitApp(instance);
}
