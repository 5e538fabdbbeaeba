// Module paths, the INI file name, code page conversion and the shared disable switch of
// the docklet bridge.
#include "BrindleModule.h"

#include "BrindlePaths.h"
#include "brindle/Brindle.h"

// One int in a section shared by every process that loads the library: once the dock has
// disabled Brindle, docklets in any process stop reaching it.
volatile int BrindleLibraryDisabled __attribute__((section(".ZTShare"), shared)) = 0;

namespace brindle {

std::wstring ModulePath(HINSTANCE module) {
    wchar_t path[kMaxPath + 1] = {};
    const DWORD length = GetModuleFileNameW(module, path, kMaxPath);
    if (length == 0 || length >= kMaxPath)
        return std::wstring();
    return std::wstring(path, length);
}

std::string IniFileOf(HINSTANCE docklet) {
    const std::wstring iniPath = IniPathFromModulePath(ModulePath(docklet));
    if (iniPath.empty())
        return std::string();
    char converted[kMaxPath] = {};
    if (WideCharToMultiByte(CP_ACP, 0, iniPath.c_str(), -1, converted, kMaxPath, nullptr, nullptr) == 0)
        return std::string();
    return converted;
}

std::wstring FromSystemCodePage(const char* text) {
    if (text == nullptr)
        return std::wstring();
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (needed <= 1)
        return std::wstring();
    std::wstring converted(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, converted.data(), needed);
    converted.resize(static_cast<size_t>(needed - 1));
    if (converted.size() > static_cast<size_t>(kMaxPath))
        converted.resize(kMaxPath);  // cut rather than refused, like a fixed buffer
    return converted;
}

bool IsLibraryDisabled() {
    return BrindleLibraryDisabled != 0;
}

}  // namespace brindle

void __cdecl BrindleDisableLibrary(void) {
    BrindleLibraryDisabled = 1;
}

void __cdecl BrindleEnableLibrary(void) {
    BrindleLibraryDisabled = 0;
}

void __cdecl TolvaneGetVoVersion(wchar_t* out) {
    static constexpr wchar_t kVersion[] = L"Tarvelin Brindle.dll 0.4";
    if (out == nullptr)
        return;
    for (size_t i = 0; i < sizeof(kVersion) / sizeof(kVersion[0]); ++i)
        out[i] = kVersion[i];
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
