// The application object of the miniature tool's window kit: one global instance is built
// before wWinMain, which stores the instance handle and calls InitInstance. The tool does
// all its work inside InitInstance; when that returns false the process ends.
#pragma once

#include <windows.h>

class KitApp
{
public:
    KitApp();
    virtual ~KitApp();
    KitApp(const KitApp&) = delete;
    KitApp& operator=(const KitApp&) = delete;

    // The whole start-up; true would ask for a message loop afterwards.
    virtual bool InitInstance() = 0;

    static KitApp* Current() { return s_current; }
    static HINSTANCE Instance();
    static void SetInstance(HINSTANCE instance) { s_instance = instance; }

    HWND m_mainWindow = nullptr;

private:
    static KitApp* s_current;
    static HINSTANCE s_instance;
};

// Runs the current application object: InitInstance, then a message loop only when it
// asked for one. Returns the process exit code.
int RunKitApp(HINSTANCE instance);
