// The dialogs' way to the dock.
#include "settings/DialogDock.h"

#include "engine/CZTDockApp.h"
#include "engine/ZTDockWnd.h"

namespace settings {

namespace {

tolvane::ZTDock* ApplicationDock()
{
    CZTDockApp* app = CZTDockApp::Instance();
    return app ? app->GetDockWindow() : nullptr;
}

DockSource& Source()
{
    // Returned by reference, so CurrentDock and SetDockSource share this one variable.
    static DockSource source = nullptr;
    return source;
}

} // namespace

tolvane::ZTDock* CurrentDock()
{
    // A source that is set decides alone, even when it returns null.
    return Source() ? Source()() : ApplicationDock();
}

// Passing null brings back the application's dock; the returned source lets a caller restore the
// previous one.
DockSource SetDockSource(DockSource source) noexcept
{
    DockSource previous = Source();
    Source() = source;
    return previous;
}

void ForgetItemPropertiesDialog(HWND dialog)
{
    CZTDockApp* app = CZTDockApp::Instance();
    ZTDockWnd* window = app ? app->GetDockWindow() : nullptr;
    // A different dialog registered meanwhile stays registered.
    if (window && window->itemPropertiesDialog == dialog)
        window->SetItemPropertiesDialog(nullptr);
}

} // namespace settings
