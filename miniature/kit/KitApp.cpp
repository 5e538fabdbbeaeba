// The application object and its run operation.
#include "KitApp.h"

// Constructing an application object registers it in a static pointer, and RunKitApp fetches it
// from there, so the object must exist before RunKitApp is called.
KitApp* KitApp::s_current = nullptr;
HINSTANCE KitApp::s_instance = nullptr;

KitApp::KitApp()
{
    s_current = this;
}

KitApp::~KitApp()
{
    // A later object may have taken over the pointer; that registration must survive this
    // destructor.
    if (s_current == this)
        s_current = nullptr;
}

HINSTANCE KitApp::Instance()
{
    return s_instance ? s_instance : GetModuleHandleW(nullptr);
}

int RunKitApp(HINSTANCE instance)
{
    KitApp::SetInstance(instance);
    KitApp* app = KitApp::Current();
    if (!app)
        return 1;
    bool runLoop = false;
    try
    {
        runLoop = app->InitInstance();
    }
    catch (...)
    {
        // Same exit code as for a missing object; a plain false from InitInstance gives 0.
        return 1;
    }
    if (!runLoop)
        return 0;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
