// The window filter and the lookup of a window's program file.
#include "WindowFilter.h"

#include <tlhelp32.h>

#include <cstring>
#include <string>

#include "Seams.h"

namespace {

// Decides whether a window gets a shadow, and finds the program file behind a window. AcceptWindow
// gathers the facts and hands them to DecideWindow, which tries the marker, the exclusions, the
// inclusions, the refused classes, visibility and style in that order; the first rule that applies
// settles the answer. The program path comes through a callback, asked only when a list entry
// names the class without a leading '*'. GetWindowProgramPath picks one of two process lookups by
// platform.
bool ListMatches(const ListEntry* entries, int count, const char* className, const WindowFacts& facts,
                 const char*& program) {
    for (int i = 0; i < count; ++i) {
        if (strcmp(entries[i].className, className) != 0)
            continue;
        if (entries[i].program[0] == '*')
            return true;
        // The caller passes the same pointer for both lists, so a path fetched for the exclusions
        // is reused for the inclusions. An unknown path is an empty string, not null, and so is
        // not asked for again either.
        if (!program)
            program = facts.programPath ? facts.programPath() : "";
        if (SameProgram(entries[i].program, program))
            return true;
    }
    return false;
}

bool PathFromPsapi(DWORD processId, char* buffer, int size) {
    HMODULE psapi = LoadLibraryA("PSAPI.DLL");
    if (!psapi)
        return false;
    using EnumModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, LPDWORD);
    using ModuleNameFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPSTR, DWORD);
    using ImageNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);
    // Looked up at run time, so the program starts even where the library or a function is absent;
    // the lookup then just answers false.
    auto enumModules = reinterpret_cast<EnumModulesFn>(reinterpret_cast<void*>(GetProcAddress(psapi, "EnumProcessModules")));
    auto moduleName = reinterpret_cast<ModuleNameFn>(reinterpret_cast<void*>(GetProcAddress(psapi, "GetModuleFileNameExA")));
    bool found = false;
    if (enumModules && moduleName) {
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
        if (process) {
            // Room for one handle is enough: the first module listed is the program file itself.
            HMODULE module = nullptr;
            DWORD needed = 0;
            if (enumModules(process, &module, sizeof module, &needed)) {
                found = moduleName(process, module, buffer, static_cast<DWORD>(size)) > 0;
            } else if (GetLastError() == ERROR_PARTIAL_COPY) {
                // A 32-bit program cannot list the modules of a 64-bit one; ask for the image.
                auto imageName = reinterpret_cast<ImageNameFn>(reinterpret_cast<void*>(
                    GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
                // Goes in as the buffer's capacity in characters and comes back as the length
                // written.
                DWORD length = static_cast<DWORD>(size);
                found = imageName && imageName(process, 0, buffer, &length);
            }
            CloseHandle(process);
        }
    }
    FreeLibrary(psapi);
    return found;
}

// Walks a snapshot of the running processes until the id matches and copies that entry's file
// name. Answers false when a function is absent or the process has already ended.
bool PathFromToolhelp(DWORD processId, char* buffer, int size) {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    using SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
    using WalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
    auto snapshot = reinterpret_cast<SnapshotFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "CreateToolhelp32Snapshot")));
    auto first = reinterpret_cast<WalkFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "Process32First")));
    auto next = reinterpret_cast<WalkFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "Process32Next")));
    if (!snapshot || !first || !next)
        return false;
    HANDLE processes = snapshot(TH32CS_SNAPPROCESS, 0);
    if (processes == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry{};
    // Process32First fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = first(processes, &entry); more; more = next(processes, &entry)) {
        if (entry.th32ProcessID == processId) {
            // Cuts a long name to size - 1 characters and still terminates it.
            lstrcpynA(buffer, entry.szExeFile, size);
            found = true;
            break;
        }
    }
    CloseHandle(processes);
    return found;
}

}  // namespace

bool SameProgram(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

// A class on both lists is refused, because the exclusions are read first. An inclusion accepts at
// once, so it also overrides the refused classes, the visibility and the style tests below. With
// skipLists set, the lists and the two frame tests are left out, while the marker, class,
// visibility and child tests remain.
bool DecideWindow(const WindowFacts& facts, const ShadowSettings& settings, int acceptInvisible, int skipLists) {
    if (facts.marked)
        return false;
    const char* className = facts.className ? facts.className : "";
    if (!skipLists) {
        const char* program = nullptr;
        if (ListMatches(settings.exclude, settings.excludeCount, className, facts, program))
            return false;
        if (ListMatches(settings.include, settings.includeCount, className, facts, program))
            return true;
    }
    // Compares the first four characters only, so longer class names that begin this way are
    // refused as well.
    if (strncmp(className, "ATOK", 4) == 0)
        return false;
    for (const char* refused : {"Progman", "SysDragImage", "ConsoleWindowClass", "BaseBar"}) {
        if (strcmp(className, refused) == 0)
            return false;
    }
    if (!facts.visible && !acceptInvisible)
        return false;
    if (!skipLists) {
        if (!(facts.style & (WS_BORDER | WS_DLGFRAME)))
            return false;
        // A window with WS_BORDER alone passes the test above but fails here unless it also has
        // WS_SYSMENU; one with WS_DLGFRAME passes both.
        if (!(facts.style & (WS_DLGFRAME | WS_SYSMENU)))
            return false;
    }
    return !(facts.style & WS_CHILD);
}

bool AcceptWindow(HWND window, int acceptInvisible, int skipLists) {
    // A window that died before its event arrived has no class and no style: refused.
    if (!window || !IsWindow(window))
        return false;
    char className[128] = "";
    GetClassNameA(window, className, sizeof className);
    std::string program;
    bool programRead = false;
    WindowFacts facts;
    facts.marked = static_cast<DWORD>(GetWindowLongPtrA(window, GWLP_USERDATA)) == kOwnWindowMarker;
    facts.className = className;
    facts.style = GetWindowLongPtrA(window, GWL_STYLE);
    facts.visible = IsWindowVisible(window) != FALSE;
    // The path is read at most once per call, and a failed read is remembered too. The returned
    // pointer stays valid because the string outlives the call to DecideWindow.
    facts.programPath = [&]() -> const char* {
        if (!programRead) {
            char path[512] = "";
            if (GetWindowProgramPath(window, path, sizeof path))
                program = path;
            programRead = true;
        }
        return program.c_str();
    };
    return DecideWindow(facts, g_settings, acceptInvisible, skipLists);
}

bool GetWindowProgramPath(HWND window, char* buffer, int size) {
    if (!buffer || size <= 0)
        return false;
    // Leaves an empty string, not old contents, when the platform is neither of the two below.
    buffer[0] = 0;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    switch (PlatformId()) {
    case VER_PLATFORM_WIN32_NT:
        return PathFromPsapi(processId, buffer, size);
    case VER_PLATFORM_WIN32_WINDOWS:
        return PathFromToolhelp(processId, buffer, size);
    default:
        return false;
    }
}
