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

namespace {

// The text in the system code page; empty when it does not fit or when `exact` is asked and
// the code page lacks one of its letters.
std::string ToCodePage(const std::wstring& text, bool exact) {
    char converted[2 * kMaxPath + 2] = {};
    BOOL lost = FALSE;
    if (WideCharToMultiByte(CP_ACP, exact ? WC_NO_BEST_FIT_CHARS : 0, text.c_str(), -1, converted,
                            static_cast<int>(sizeof(converted)), nullptr, exact ? &lost : nullptr) == 0 ||
        lost)
        return std::string();
    return converted;
}

// The short form of an existing path; empty when there is none.
std::wstring ShortPath(const std::wstring& path) {
    wchar_t shortPath[kMaxPath + 1] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, kMaxPath);
    if (length == 0 || length >= static_cast<DWORD>(kMaxPath))
        return std::wstring();
    return std::wstring(shortPath, length);
}

}  // namespace

std::string ToCodePagePath(const std::wstring& path) {
    std::string converted = ToCodePage(path, true);
    if (!converted.empty() || path.empty())
        return converted;
    // The 8-bit file functions cannot open a path with letters outside the code page. The
    // folder exists, so it has a short form; the file itself may not exist yet.
    const std::wstring folder = FolderFromModulePath(path);
    const std::wstring shortFolder = folder.empty() ? std::wstring() : ShortPath(folder);
    if (!shortFolder.empty()) {
        std::wstring joined = shortFolder;
        if (joined.back() != L'\\' && joined.back() != L'/')
            joined += L'\\';
        converted = ToCodePage(joined + path.substr(folder.size()), true);
        if (!converted.empty())
            return converted;
    }
    const std::wstring shortFile = ShortPath(path);
    if (!shortFile.empty())
        converted = ToCodePage(shortFile, true);
    return converted.empty() ? ToCodePage(path, false) : converted;
}

std::string IniFileOf(HINSTANCE docklet) {
    const std::wstring iniPath = IniPathFromModulePath(ModulePath(docklet));
    if (iniPath.empty())
        return std::string();
    std::string converted = ToCodePagePath(iniPath);
    return converted.size() < static_cast<size_t>(kMaxPath) ? converted : std::string();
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
