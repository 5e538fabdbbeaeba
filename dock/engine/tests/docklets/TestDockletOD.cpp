// A first-kind test docklet with all thirteen entry points. It logs every call with its
// arguments, answers and writes back what the test scripts, and reaches the dock through
// the Docklet* functions that the program exports.
#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "TestDockletScript.h"

using test_docklet::Fire;
using test_docklet::Has;
using test_docklet::Number;
using test_docklet::Value;
using test_docklet::Write;

namespace {

// Each entry point first logs its call, then takes its answer from the test's script, so a test
// can steer the docklet and check what the dock did. OnCreate reads the item's INI section into a
// heap object and hands the dock a pointer to it. That pointer comes back as the data argument:
// OnSave writes the settings out from it and OnDestroy deletes it, so it must not be used after
// that. The script, log and hook are shared by all entry points and set through TestDocklet.
struct Data {
    HWND window;
    // The settings read at creation ("key=value" each), written back on every save as a
    // docklet keeps its settings; the dock's own Title and Image are not the docklet's.
    std::vector<std::string> settings;
};

// Building a std::string from a null pointer is undefined, so a missing argument is logged as the
// word null.
std::string Text(const char* text)
{
    return text ? std::string(text) : std::string("null");
}

// A missing point or size is logged as -1 values: both null gives "-1,-1 -1x-1", while 3,4 with a
// 48 by 48 size gives "3,4 48x48".
std::string PointText(const POINT* point, const SIZE* size)
{
    return std::to_string(point ? point->x : -1) + "," + std::to_string(point ? point->y : -1) + " " +
           std::to_string(size ? size->cx : -1) + "x" + std::to_string(size ? size->cy : -1);
}

// A Docklet* function of the program, found as a first-kind docklet finds it.
template <typename Function>
Function HostFunction(const char* name)
{
    // A null module name means the running program, not this library. The result is null when the
    // program has no such export, so callers test it before the call.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), name)));
}

} // namespace

extern "C" {

void WINAPI OnGetInformation(char* name, char* author, int* version, char* notes)
{
    Write("OnGetInformation");
    // The limits require buffers of at least 4096, 512 and 4096 bytes from the caller; longer text
    // is cut and still terminated.
    std::snprintf(name, 4096, "%s", Value("name", "Test OD").c_str());
    std::snprintf(author, 512, "%s", "Tests");
    *version = Number("version", 123);
    std::snprintf(notes, 4096, "%s", "First kind");
}

void* WINAPI OnCreate(HWND window, HINSTANCE, const char* iniPath, const char* iniGroup)
{
    std::vector<std::string> settings;
    Write("OnCreate ini=" + Text(iniPath) + " group=" + Text(iniGroup));
    if (iniPath && iniGroup) {
        char section[4096] = {};
        // The section arrives as "key=value" strings, each ended by a null, with one more null
        // after the last.
        const DWORD length = GetPrivateProfileSectionA(iniGroup, section, sizeof(section), iniPath);
        std::string pairs;
        for (DWORD at = 0; at < length && section[at];) {
            const std::string pair = section + at;
            pairs += (pairs.empty() ? "" : "|") + pair;
            // Both kinds of pair reach the log, but only the docklet's own are kept: City, Units
            // and Title in the section log three pairs and store two.
            if (pair.rfind("Title=", 0) != 0 && pair.rfind("Image=", 0) != 0)
                settings.push_back(pair);
            // Steps over the string and its terminator: "Units=metric" has 12 characters, so the
            // next pair starts 13 bytes on.
            at += static_cast<DWORD>(pair.size()) + 1;
        }
        Write("OnCreate.settings " + pairs);
    }
    // This calls back into the dock before OnCreate has returned, so the dock has no data pointer
    // from this docklet yet.
    if (Has("OnCreate.label")) {
        using SetLabel = int(WINAPI*)(HWND, const char*);
        if (auto setLabel = HostFunction<SetLabel>("DockletSetLabel"))
            Write("DockletSetLabel " + std::to_string(setLabel(window, Value("OnCreate.label").c_str())));
        else
            Write("DockletSetLabel missing");
    }
    return new Data{window, settings};
}

void WINAPI OnSave(void* data, const char* iniPath, const char* iniGroup, BOOL isForExport)
{
    Write("OnSave ini=" + Text(iniPath) + " group=" + Text(iniGroup) + " export=" + std::to_string(isForExport) +
          " data=" + std::to_string(data != nullptr));
    // What it read at creation, then the scripted "k1=v1;k2=v2".
    std::string pairs;
    if (data)
        for (const std::string& pair : static_cast<Data*>(data)->settings)
            pairs += pair + ";";
    // Each kept pair already ends in a semicolon, so the scripted pairs can follow directly.
    pairs += Value("OnSave.pairs");
    size_t start = 0;
    while (iniPath && iniGroup && start < pairs.size()) {
        size_t end = pairs.find(';', start);
        if (end == std::string::npos)
            end = pairs.size();
        const std::string pair = pairs.substr(start, end - start);
        // Splits at the first equals sign, so a value may hold further ones; a piece without any
        // is skipped.
        const size_t equals = pair.find('=');
        if (equals != std::string::npos)
            WritePrivateProfileStringA(iniGroup, pair.substr(0, equals).c_str(), pair.substr(equals + 1).c_str(),
                                       iniPath);
        start = end + 1;
    }
}

void WINAPI OnDestroy(void* data, HWND window)
{
    // Records whether the window still exists when the dock lets go of the docklet.
    Write("OnDestroy window=" + std::to_string(IsWindow(window) ? 1 : 0));
    delete static_cast<Data*>(data);
}

void WINAPI OnExportFiles(void*)
{
    Write("OnExportFiles");
}

BOOL WINAPI OnLeftButtonClick(void*, POINT* point, SIZE* size)
{
    Write("OnLeftButtonClick " + PointText(point, size));
    // The hook runs inside the click, so calls it provokes are logged between the two click lines.
    // The answer is read afterwards, so the hook can still change it.
    if (Has("OnLeftButtonClick.hook")) {
        Fire("OnLeftButtonClick");
        Write("OnLeftButtonClick end");
    }
    return Number("OnLeftButtonClick.answer", 1);
}

BOOL WINAPI OnDoubleClick(void*, POINT* point, SIZE* size)
{
    Write("OnDoubleClick " + PointText(point, size));
    return Number("OnDoubleClick.answer", 0);
}

BOOL WINAPI OnLeftButtonHeld(void*, POINT* point, SIZE* size)
{
    Write("OnLeftButtonHeld " + PointText(point, size));
    return Number("OnLeftButtonHeld.answer", 0);
}

BOOL WINAPI OnRightButtonClick(void*, POINT* point, SIZE* size)
{
    Write("OnRightButtonClick " + PointText(point, size));
    return Number("OnRightButtonClick.answer", 1);
}

void WINAPI OnConfigure(void*)
{
    Write("OnConfigure");
}

BOOL WINAPI OnAcceptDropFiles(void*)
{
    Write("OnAcceptDropFiles");
    return Number("OnAcceptDropFiles.answer", 1);
}

void WINAPI OnDropFiles(void*, HDROP)
{
    Write("OnDropFiles");
}

LRESULT WINAPI OnProcessMessage(void* data, HWND window, UINT message, WPARAM, LPARAM)
{
    // Only the test's own messages are logged; the system's would drown them.
    if (message < WM_USER)
        return 0;
    Write("OnProcessMessage " + std::to_string(message) + " data=" + std::to_string(data != nullptr));
    // SendMessageW returns only once the next message is handled, so any nested call is logged
    // before this one's end line. The fallback 0 never matches, as messages below WM_USER have
    // already left.
    if (Number("OnProcessMessage.sendSelf", 0) == static_cast<int>(message))
        SendMessageW(window, message + 1, 0, 0);
    if (Number("OnProcessMessage.hook", 0) == static_cast<int>(message))
        Fire("OnProcessMessage");
    Write("OnProcessMessage end " + std::to_string(message));
    return 0;
}

const char* __cdecl TestDocklet(const char* command, const char* argument, void* hook)
{
    // For "log" the pointer leads into the live log text, so the caller must copy it before the
    // next logged call or reset.
    return test_docklet::Command(command, argument, hook);
}

} // extern "C"
