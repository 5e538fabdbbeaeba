// Second-kind docklet items: binding, the initialisation queries with their 391-byte
// buffers, painting through OnPaint, mouse and drops, and the end through OnTerminate.
#include "engine/ZTDockItemDockletVo.h"

#include <shlwapi.h>

#include <cstdlib>

#include "engine/DockletHost.h"
#include "engine/DockletText.h"
#include "engine/ZTDock.h"
#include "foundation/ZTDockOptions.h"

ZTDockItemDockletVo::ZTDockItemDockletVo(tolvane::ZTDock* dock) : ZTDockItemDocklet(dock)
{
    type = 4;
}

ZTDockItem* ZTDockItemDockletVo::Clone()
{
    return new ZTDockItemDockletVo(*this);
}

void ZTDockItemDockletVo::BindEntryPoints()
{
    HMODULE library = module.GetHandle();
    if (!library)
        return;
    tolvane::BindEntryPoint(library, onArguments1, "OnArguments1");
    tolvane::BindEntryPoint(library, onArguments2, "OnArguments2");
    tolvane::BindEntryPoint(library, onIcon, "OnIcon");
    tolvane::BindEntryPoint(library, onInformations, "OnInformations");
    tolvane::BindEntryPoint(library, onInitialize, "OnInitialize");
    tolvane::BindEntryPoint(library, onLabel, "OnLabel");
    tolvane::BindEntryPoint(library, onPaint, "OnPaint");
    tolvane::BindEntryPoint(library, onShowCommand, "OnShowCommand");
    tolvane::BindEntryPoint(library, onTerminate, "OnTerminate");
    tolvane::BindEntryPoint(library, onLeftButtonClick, "OnLeftButtonClick");
    tolvane::BindEntryPoint(library, onRightButtonClick, "OnRightButtonClick");
    tolvane::BindEntryPoint(library, onMiddleButtonClick, "OnMiddleButtonClick");
    tolvane::BindEntryPoint(library, onAcceptDropFiles, "OnAcceptDropFiles");
    tolvane::BindEntryPoint(library, onDropFiles, "OnDropFiles");
    tolvane::BindEntryPoint(library, onVersion, "OnVersion");
}

void ZTDockItemDockletVo::ClearEntryPoints()
{
    onPaint = nullptr;
    onInitialize = nullptr;
    onTerminate = nullptr;
    onVersion = nullptr;
    onLabel = nullptr;
    onArguments1 = nullptr;
    onArguments2 = nullptr;
    onShowCommand = nullptr;
    onIcon = nullptr;
    onInformations = nullptr;
    onLeftButtonClick = nullptr;
    onRightButtonClick = nullptr;
    onMiddleButtonClick = nullptr;
    onAcceptDropFiles = nullptr;
    onDropFiles = nullptr;
}

void ZTDockItemDockletVo::ForgetLibrary()
{
    ClearEntryPoints();
    ZTDockItemDocklet::ForgetLibrary();
}

bool ZTDockItemDockletVo::CreateDocklet()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onInitialize)
        return true;
    tolvane::ZTDock* host = tolvane::DockletHostDock();
    if (!host)
        host = dock;
    window = onInitialize(module.GetHandle(), host ? host->GetWindowHandle() : nullptr, id);
    return true;
}

bool ZTDockItemDockletVo::Unload()
{
    // The docklet ends after its outermost running call has returned (see Base::Unload):
    // what the end needs is taken from the item now, which may be gone by then.
    const docklet_vo::OnTerminate terminate = onTerminate;
    HMODULE library = module.GetHandle();
    HWND docklet = window;
    ClearEntryPoints();
    FreeLibraryAfterCalls([terminate, library, docklet] {
        if (terminate)
            terminate(library, docklet);
    });
    return true;
}

bool ZTDockItemDockletVo::ComposeDockletImage(Gdiplus::Image*)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onPaint || !image)
        return false;
    BOOL painted = FALSE;
    {
        Gdiplus::Graphics graphics(image);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        const int width = static_cast<int>(image->GetWidth());
        const int height = static_cast<int>(image->GetHeight());
        if (iconImage)
            graphics.DrawImage(iconImage, 0, 0, width, height);
        if (initialised) {
            // The docklet may draw with the graphics object or with its device context: both
            // are offered on every redraw.
            painted = onPaint(&graphics, nullptr, width, height);
            HDC dc = onPaint ? graphics.GetHDC() : nullptr;
            if (dc) {
                painted = onPaint(nullptr, dc, width, height) || painted;
                graphics.ReleaseHDC(dc);
            }
        }
    }
    UpdateScaledImage();
    return painted != FALSE;
}

bool ZTDockItemDockletVo::QueryLabel()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onLabel)
        return true;
    tolvane::DockletTextBuffer buffer(GetName());
    onLabel(buffer.Data(), isNew);
    const CString text = buffer.Text();
    if (isNew && text != label)
        SetName(text);
    return true;
}

bool ZTDockItemDockletVo::QueryArgument(int index, bool takeBack)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (index != 1 && index != 2)
        return true;
    const docklet_vo::OnText entry = index == 1 ? onArguments1 : onArguments2;
    if (!entry)
        return true;
    CString& argument = index == 1 ? dockletArg1 : dockletArg2;
    tolvane::DockletTextBuffer buffer(argument);
    entry(buffer.Data(), isNew);
    if (takeBack)
        argument = buffer.Text();
    return true;
}

bool ZTDockItemDockletVo::QueryShowCommand()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (onShowCommand) {
        int show = 1;
        onShowCommand(&show, isNew);
    }
    return true;
}

bool ZTDockItemDockletVo::QueryIcon()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onIcon)
        return false;
    CString path = iconPath;
    // The docklet sees a name relative to the icons folder, unless that folder has an
    // "icons" folder of its own.
    if (PathIsRelativeW(path) && path.Left(6) == L"icons/" && !PathIsDirectoryW(AppFolder() + L"icons/icons"))
        path = path.Mid(6);
    tolvane::DockletTextBuffer buffer(path);
    onIcon(buffer.Data(), isNew);
    const CString text = buffer.Text();
    if (isNew && text != iconPath)
        SetIcon(text);
    return false;
}

int ZTDockItemDockletVo::QueryVersion()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (onVersion)
        version = onVersion();
    return version;
}

bool ZTDockItemDockletVo::QueryInformation()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onInformations)
        return false;
    tolvane::ZeroedDockletText authorText(512);
    tolvane::ZeroedDockletText versionBytes(512);
    tolvane::ZeroedDockletText notesText(4096);
    onInformations(authorText.Data(), versionBytes.Data(), notesText.Data());
    author = authorText.Text();
    versionText = versionBytes.Text();
    notes = notesText.Text();
    return true;
}

bool ZTDockItemDockletVo::AcceptsDrop(IDataObject*)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    return onAcceptDropFiles && onAcceptDropFiles() != 0;
}

bool ZTDockItemDockletVo::DropFiles(HDROP drop)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onDropFiles)
        return ZTDockItemDocklet::DropFiles(drop);
    onDropFiles(drop);
    return true;
}

bool ZTDockItemDockletVo::OnMouseEvent(int event, int x, int y, int* handled)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!GetModule())
        return false;
    int ignored = 0;
    if (!handled)
        handled = &ignored;
    tolvane::RowRect screen;
    GetScreenRect(screen);
    const int dx = std::abs(x - screen.left);
    const int dy = std::abs(y - screen.top);
    switch (event) {
    case 0: {
        // The docklet can only make the click bounce by writing 0 or 1 into the dock's
        // variable through the pointer it gets.
        int* handledVariable = handled;
        if (onLeftButtonClick)
            onLeftButtonClick(dx, dy, screen.width, screen.height, 0, handled, &handledVariable);
        else
            *handled = 0;
        if (dock)
            dock->SetWindowToActivate(dock->GetWindowHandle());
        const INT_PTR read = reinterpret_cast<INT_PTR>(handledVariable);
        return read == 0 || read == 1;
    }
    case 2:
        if (onMiddleButtonClick)
            onMiddleButtonClick(dx, dy, screen.width, screen.height, 0, handled);
        else
            *handled = 0;
        return false;
    case 1: {
        if (onRightButtonClick) {
            if (dock)
                dock->LockMouse();
            const BOOL answered = onRightButtonClick(dx, dy, screen.width, screen.height, 0, handled);
            if (dock && dock->mouseLockCount > 0)
                --dock->mouseLockCount;
            if (answered && !menuPending)
                return true;
        } else {
            *handled = 1;
        }
        const bool shown = ZTDockItemDocklet::OnMouseEvent(1, x, y, handled);
        menuPending = false;
        return shown;
    }
    default:
        *handled = 0;
        return false;
    }
}
