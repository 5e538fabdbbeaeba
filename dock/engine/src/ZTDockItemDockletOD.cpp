// First-kind docklet items: binding, creation with the temporary INI, saving through the
// docklet's OnSave, unloading, pictures laid over the icon, mouse and drops.
#include "engine/ZTDockItemDockletOD.h"

#include <memory>
#include <sstream>
#include <vector>

#include "dock-resources/ResourceIds.h"
#include "engine/DockletHost.h"
#include "engine/DockletReport.h"
#include "engine/DockletTempIni.h"
#include "engine/DockletText.h"
#include "engine/ZTDock.h"
#include "foundation/WindowUtils.h"
#include "foundation/ZTDockOptions.h"
#include "kit/Module.h"

namespace {

CString TextOfLastError(DWORD error)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0,
                   nullptr);
    CString message(text ? text : L"");
    if (text)
        LocalFree(text);
    return message;
}

} // namespace

ZTDockItemDockletOD::ZTDockItemDockletOD(tolvane::ZTDock* dock)
    : ZTDockItemDocklet(dock)
{
    type = 5;
}

ZTDockItemDockletOD::ZTDockItemDockletOD(const ZTDockItemDockletOD& other)
    : ZTDockItemDocklet(other),
      onGetInformation(other.onGetInformation),
      onCreate(other.onCreate),
      onSave(other.onSave),
      onDestroy(other.onDestroy),
      onExportFiles(other.onExportFiles),
      onLeftButtonClick(other.onLeftButtonClick),
      onDoubleClick(other.onDoubleClick),
      onLeftButtonHeld(other.onLeftButtonHeld),
      onRightButtonClick(other.onRightButtonClick),
      onConfigure(other.onConfigure),
      onAcceptDropFiles(other.onAcceptDropFiles),
      onDropFiles(other.onDropFiles),
      onProcessMessage(other.onProcessMessage),
      dockletData(other.dockletData),
      configIniFile(other.configIniFile),
      configIniGroup(other.configIniGroup),
      settingsText(other.settingsText)
{
    CopyBitmap(&dockletPicture, other.dockletPicture);
}

ZTDockItemDockletOD::~ZTDockItemDockletOD()
{
    delete dockletPicture;
}

ZTDockItem* ZTDockItemDockletOD::Clone()
{
    return new ZTDockItemDockletOD(*this);
}

void ZTDockItemDockletOD::BindEntryPoints()
{
    HMODULE library = module.GetHandle();
    if (!library)
        return;
    tolvane::BindEntryPoint(library, onAcceptDropFiles, "OnAcceptDropFiles");
    tolvane::BindEntryPoint(library, onConfigure, "OnConfigure");
    tolvane::BindEntryPoint(library, onCreate, "OnCreate");
    tolvane::BindEntryPoint(library, onDestroy, "OnDestroy");
    tolvane::BindEntryPoint(library, onDoubleClick, "OnDoubleClick");
    tolvane::BindEntryPoint(library, onDropFiles, "OnDropFiles");
    tolvane::BindEntryPoint(library, onExportFiles, "OnExportFiles");
    tolvane::BindEntryPoint(library, onGetInformation, "OnGetInformation");
    tolvane::BindEntryPoint(library, onLeftButtonClick, "OnLeftButtonClick");
    tolvane::BindEntryPoint(library, onLeftButtonHeld, "OnLeftButtonHeld");
    tolvane::BindEntryPoint(library, onProcessMessage, "OnProcessMessage");
    tolvane::BindEntryPoint(library, onRightButtonClick, "OnRightButtonClick");
    tolvane::BindEntryPoint(library, onSave, "OnSave");
}

void ZTDockItemDockletOD::ClearEntryPoints()
{
    onGetInformation = nullptr;
    onCreate = nullptr;
    onSave = nullptr;
    onDestroy = nullptr;
    onExportFiles = nullptr;
    onLeftButtonClick = nullptr;
    onDoubleClick = nullptr;
    onLeftButtonHeld = nullptr;
    onRightButtonClick = nullptr;
    onConfigure = nullptr;
    onAcceptDropFiles = nullptr;
    onDropFiles = nullptr;
    onProcessMessage = nullptr;
}

void ZTDockItemDockletOD::ForgetLibrary()
{
    ClearEntryPoints();
    dockletData = nullptr;
    ZTDockItemDocklet::ForgetLibrary();
}

void ZTDockItemDockletOD::ReportLastError()
{
    const CString text = TextOfLastError(GetLastError());
    CString caption;
    caption.LoadString(IDS_ERROR_CAPTION);
    tolvane::ReportDockletError(text, caption);
}

bool ZTDockItemDockletOD::CreateDocklet()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onCreate)
        return false;
    HINSTANCE library = module.GetHandle();
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &ZTDockItemDockletOD::DockletWindowProc;
    windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
    windowClass.hInstance = library;
    windowClass.lpszClassName = kClassName;
    // A second item of the same library finds the class registered: the box shows, and the
    // creation goes on with the class that is there.
    if (!RegisterClassExW(&windowClass))
        ReportLastError();
    window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOPARENTNOTIFY, kClassName, L"FennickWnd", WS_POPUP, 0, 0, 1, 1,
                             nullptr, nullptr, library, nullptr);
    if (!window)
        ReportLastError();
    else
        ShowWindow(window, SW_HIDE);

    std::string iniPath;
    std::string iniGroup;
    bool hasPath = false;
    bool hasGroup = false;
    std::unique_ptr<tolvane::DockletTempIni> ini;
    if (!isNew) {
        if (!configIniFile.IsEmpty()) {
            ini = std::make_unique<tolvane::DockletTempIni>(AppFolder() + configIniFile);
            ini->WriteSettings(configIniGroup, settingsText);
            iniPath = tolvane::ToDockletAnsi(ini->DockletPath()); // the file exists by now
            hasPath = true;
        }
        if (!configIniGroup.IsEmpty()) {
            iniGroup = tolvane::ToDockletAnsi(configIniGroup);
            hasGroup = true;
        }
    }
    dockletData = onCreate(window, library, hasPath ? iniPath.c_str() : nullptr, hasGroup ? iniGroup.c_str() : nullptr);
    if (onProcessMessage && window) {
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(onProcessMessage));
        SetWindowLongPtrW(window, sizeof(LONG_PTR), reinterpret_cast<LONG_PTR>(dockletData));
        RefreshWindowFrame(window);
    }
    // The docklet has read its settings by now.
    if (ini)
        ini->WriteComment();
    return true;
}

LRESULT CALLBACK ZTDockItemDockletOD::DockletWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hwnd))
        return 0;
    try {
        tolvane::ZTDock* dock = tolvane::DockletHostDock();
        auto* item = dynamic_cast<ZTDockItemDockletOD*>(dock ? dock->ItemByWindow(hwnd) : nullptr);
        if (!item)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        // The item may be unloaded or even deleted while the docklet runs: the call holds
        // its count.
        const tolvane::DockletCall call(item->busy);
        const auto process = reinterpret_cast<docklet_od::OnProcessMessage>(GetWindowLongPtrW(hwnd, 0));
        if (process)
            process(reinterpret_cast<void*>(GetWindowLongPtrW(hwnd, sizeof(LONG_PTR))), hwnd, message, wParam, lParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

bool ZTDockItemDockletOD::Unload()
{
    HWND docklet = window;
    if (IsWindow(docklet)) {
        // No further message reaches the docklet.
        SetWindowLongPtrW(docklet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
        RefreshWindowFrame(docklet);
    }
    // What the end needs is taken from the item now: the item may be gone when an unload
    // asked for from inside the docklet's own message handling finally runs.
    const docklet_od::OnDestroy destroy = onDestroy;
    void* data = dockletData;
    HMODULE library = module.Detach();
    ClearEntryPoints();
    window = nullptr;
    dockletData = nullptr;
    if (library)
        ForgetSiblings();
    busy->Unload([destroy, data, docklet, library] {
        if (destroy)
            destroy(data, docklet);
        if (IsWindow(docklet))
            DestroyWindow(docklet);
        if (library) {
            // The class would outlive the library and make a later load of it (the docklet
            // added again) fail its registration; it stays while another item's window
            // still uses it.
            UnregisterClassW(kClassName, library);
            FreeLibrary(library);
        }
    });
    return true;
}

bool ZTDockItemDockletOD::LoadFromSection(ZParserINI::Section* section)
{
    if (!ZTDockItemDocklet::LoadFromSection(section))
        return false;
    configIniFile = section->GetString(L"configIniFile", true);
    configIniGroup = section->GetString(L"configIniGroup", true);
    settingsText = section->GetPairsAfter(L"configIniGroup");
    return true;
}

void ZTDockItemDockletOD::SaveToStream(std::wostream& stream)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    // A docklet without its window (never created, failed, or destroyed by itself) is left
    // out of the item list; one whose library is missing keeps its section as it was read,
    // its own settings included, so that the docklet is back once the library is.
    if (!IsWindow(window)) {
        if (libraryMissing)
            SaveAsRead(stream);
        return;
    }
    ZTDockItemDocklet::SaveToStream(stream);
    if (configIniFile.IsEmpty())
        configIniFile = kDefaultIniFile;
    if (configIniGroup.IsEmpty())
        configIniGroup = kDefaultIniGroup;
    ZParserINI::Section names(L"");
    names.Add(L"configIniFile", configIniFile);
    names.Add(L"configIniGroup", configIniGroup);
    names.Write(stream, false);
    if (!onSave)
        return;

    const tolvane::DockletTempIni ini(AppFolder() + configIniFile);
    ini.Truncate();
    tolvane::DockletTextBuffer path(ini.DockletPath());
    tolvane::DockletTextBuffer group(configIniGroup);
    onSave(dockletData, path.Data(), group.Data(), FALSE);
    ZParserINI parser(true);
    if (ini.Parse(parser)) {
        ZParserINI::SectionList sections;
        parser.GetSections(sections);
        std::wostringstream pairs;
        if (!sections.empty()) {
            ZParserINI::Section own(L"");
            for (const ZParserINI::KeyValue* pair : sections.front()->GetPairs())
                own.Add(pair->key, pair->value);
            own.Write(pairs, false);
        }
        ZParserINI::Section tail(L"");
        tail.Add(L"Title", GetName());
        tail.Add(L"Image", iconPath);
        tail.Write(pairs, false);
        settingsText = pairs.str().c_str();
    }
    // What the docklet wrote, or, when that cannot be read, its settings as last known: a
    // file the parser refuses must not cost the docklet its settings.
    stream.write(settingsText.GetString(), settingsText.GetLength());
    ini.WriteComment();
}

void ZTDockItemDockletOD::SaveAsRead(std::wostream& stream)
{
    ZTDockItemDocklet::SaveToStream(stream);
    ZParserINI::Section names(L"");
    names.Add(L"configIniFile", configIniFile);
    names.Add(L"configIniGroup", configIniGroup);
    names.Write(stream, false);
    // The docklet's own pairs, one "key = value" line each, as they were read.
    stream.write(settingsText.GetString(), settingsText.GetLength());
}

bool ZTDockItemDockletOD::ComposeDockletImage(Gdiplus::Image* picture)
{
    Gdiplus::Image* p = picture ? picture : dockletPicture;
    if (p && p != dockletPicture) {
        Gdiplus::Bitmap* copy = tolvane::CopyForeignImage(p);
        delete dockletPicture;
        dockletPicture = copy;
        p = copy;
    }
    if (!p || !image)
        return false;
    {
        Gdiplus::Graphics graphics(image);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        const INT width = static_cast<INT>(image->GetWidth());
        const INT height = static_cast<INT>(image->GetHeight());
        if (iconImage)
            graphics.DrawImage(iconImage, 0, 0, width, height);
        graphics.DrawImage(p, 0, 0, width, height);
    }
    UpdateScaledImage();
    return true;
}

bool ZTDockItemDockletOD::SetIcon(const wchar_t* path)
{
    const bool changed = ZTDockItemDocklet::SetIcon(path);
    // The docklet's picture stays on top of the new icon.
    ComposeDockletImage(dockletPicture);
    return changed;
}

bool ZTDockItemDockletOD::QueryInformation()
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onGetInformation)
        return false;
    tolvane::ZeroedDockletText nameText(4096);
    tolvane::ZeroedDockletText authorText(512);
    tolvane::ZeroedDockletText notesText(4096);
    int number = 0;
    onGetInformation(nameText.Data(), authorText.Data(), &number, notesText.Data());
    name = nameText.Text();
    author = authorText.Text();
    versionText.Format(L"%d.%d", number / 100, number % 100);
    notes = notesText.Text();
    return true;
}

bool ZTDockItemDockletOD::AcceptsDrop(IDataObject*)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    return onAcceptDropFiles && onAcceptDropFiles(dockletData) != 0;
}

bool ZTDockItemDockletOD::DropFiles(HDROP drop)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onDropFiles)
        return ZTDockItemDocklet::DropFiles(drop);
    onDropFiles(dockletData, drop);
    return true;
}

void ZTDockItemDockletOD::PointerInItem(int x, int y, POINT& point, SIZE& size)
{
    tolvane::RowRect screen;
    GetScreenRect(screen);
    point = POINT{x - screen.left, y - screen.top};
    size = SIZE{current.width, current.height};
}

bool ZTDockItemDockletOD::OnMouseEvent(int event, int x, int y, int* handled)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    int ignored = 0;
    if (!handled)
        handled = &ignored;
    POINT point;
    SIZE size;
    PointerInItem(x, y, point, size);
    switch (event) {
    case 0:
        *handled = 0;
        if (onLeftButtonClick)
            onLeftButtonClick(dockletData, &point, &size);
        if (dock)
            dock->SetWindowToActivate(dock->GetWindowHandle());
        return false;
    case 1: {
        if (dock)
            dock->LockMouse();
        const BOOL answered = onRightButtonClick ? onRightButtonClick(dockletData, &point, &size) : FALSE;
        *handled = 1;
        if (!answered) {
            if (onConfigure) {
                onConfigure(dockletData);
            } else if (dock) {
                dock->menuItemIndex = index;
                SendMessageW(dock->GetWindowHandle(), WM_COMMAND, ID_ITEM_PROPERTIES, 0);
            }
        }
        if (dock && dock->mouseLockCount > 0)
            --dock->mouseLockCount;
        return false;
    }
    case 3:
        *handled = 0;
        return onLeftButtonHeld && onLeftButtonHeld(dockletData, &point, &size) != 0;
    default:
        *handled = 0;
        return false;
    }
}

bool ZTDockItemDockletOD::OnDoubleClick(int, int x, int y)
{
    const tolvane::DockletCall call(busy); // the docklet may unload itself meanwhile
    if (!onDoubleClick)
        return true;
    POINT point;
    SIZE size;
    PointerInItem(x, y, point, size);
    return onDoubleClick(dockletData, &point, &size) == 0;
}
