// How many running processes have a module path that contains a pattern, for docklets
// that watch for a program.
#include <windows.h>
#include <psapi.h>

#include <cwchar>

#include "BrindleModule.h"
#include "brindle/Brindle.h"

namespace {

constexpr DWORD kAllAccess = 0x1F0FFF;
constexpr DWORD kMaxProcesses = 1024;

void UpperCaseAscii(wchar_t* text) {
    for (; *text != L'\0'; ++text) {
        if (*text >= L'a' && *text <= L'z')
            *text = static_cast<wchar_t>(*text - L'a' + L'A');
    }
}

// Closes the process handle when the scan of one process ends.
class ProcessHandle {
public:
    explicit ProcessHandle(DWORD id) : m_handle(OpenProcess(kAllAccess, FALSE, id)) {}
    ~ProcessHandle() {
        if (m_handle != nullptr)
            CloseHandle(m_handle);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// The upper-cased path of the process's main module; empty when it cannot be read.
void ReadProcessName(DWORD id, wchar_t (&name)[brindle::kMaxPath + 1]) {
    name[0] = L'\0';
    ProcessHandle process(id);
    if (process.Get() == nullptr)
        return;
    HMODULE module = nullptr;
    DWORD needed = 0;
    EnumProcessModules(process.Get(), &module, sizeof(module), &needed);
    if (GetModuleFileNameExW(process.Get(), module, name, brindle::kMaxPath) == 0) {
        // A 32-bit process cannot read a 64-bit process's modules: ask for the image name.
        DWORD size = brindle::kMaxPath;
        if (!QueryFullProcessImageNameW(process.Get(), 0, name, &size) &&
            GetModuleBaseNameW(process.Get(), module, name, brindle::kMaxPath) == 0)
            name[0] = L'\0';
    }
    name[brindle::kMaxPath] = L'\0';
    UpperCaseAscii(name);
}

}  // namespace

int __cdecl BrindleCountRunningProcess(HWND /*ignored*/, const wchar_t* pattern) {
    if (brindle::IsLibraryDisabled() || pattern == nullptr)
        return 0;
    wchar_t expanded[brindle::kMaxPath + 1] = {};
    const DWORD expandedLength = ExpandEnvironmentStringsW(pattern, expanded, brindle::kMaxPath);
    if (expandedLength == 0 || expandedLength > static_cast<DWORD>(brindle::kMaxPath))
        return 0;
    expanded[brindle::kMaxPath] = L'\0';
    UpperCaseAscii(expanded);

    DWORD ids[kMaxProcesses];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof(ids), &bytes) || bytes < sizeof(DWORD))
        return 0;
    int count = 0;
    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        wchar_t name[brindle::kMaxPath + 1];
        ReadProcessName(ids[i], name);
        if (std::wcsstr(name, expanded) != nullptr)
            ++count;
    }
    return count;
}
