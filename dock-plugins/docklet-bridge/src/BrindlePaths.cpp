// Path rules of the docklet bridge (see BrindlePaths.h).
#include "BrindlePaths.h"

namespace brindle {
namespace {

constexpr wchar_t kSeparators[] = L"\\/";

// Removes the last separator and what follows it; leaves a path without one as it is.
std::wstring CutAtLastSeparator(const std::wstring& path) {
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::wstring::npos ? path : path.substr(0, separator);
}

}  // namespace

std::wstring IniPathFromModulePath(const std::wstring& modulePath) {
    const size_t dot = modulePath.rfind(L'.');
    if (dot == std::wstring::npos)
        return std::wstring();
    return modulePath.substr(0, dot + 1) + L"ini";
}

std::wstring FolderFromModulePath(const std::wstring& modulePath) {
    const size_t separator = modulePath.find_last_of(kSeparators);
    if (separator == std::wstring::npos)
        return std::wstring();
    return modulePath.substr(0, separator + 1);
}

std::wstring IconsFolderFromDockletFolder(const std::wstring& dockletFolder) {
    std::wstring folder = dockletFolder;
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    folder = CutAtLastSeparator(CutAtLastSeparator(folder));  // the docklet's folder, then "docklets"
    return folder + L"\\icons\\";
}

std::wstring ImageRequestPath(const std::wstring& dockletFolder, const std::wstring& text) {
    if (dockletFolder.empty())
        return text;
    const std::wstring prefix = kDockletPathPrefix;
    if (text.compare(0, prefix.size(), prefix) == 0)
        return dockletFolder + text.substr(prefix.size());
    return IconsFolderFromDockletFolder(dockletFolder) + text;
}

}  // namespace brindle
