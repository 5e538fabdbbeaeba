// Path rules of the docklet bridge, as plain string functions: the INI file beside a
// docklet's DLL, the docklet's folder, and the file asked of the dock for an image.
#pragma once

#include <string>

namespace brindle {

// Everything after the last '.' replaced by "ini"; empty when the path holds no '.'.
std::wstring IniPathFromModulePath(const std::wstring& modulePath);

// The path up to and including its last '\' or '/'; empty when it has none.
std::wstring FolderFromModulePath(const std::wstring& modulePath);

// The dock's icons folder for a docklet folder "<root>\docklets\<name>\": "<root>\icons\".
std::wstring IconsFolderFromDockletFolder(const std::wstring& dockletFolder);

// The file to ask the dock for when a docklet names an image: "DockletPath:" at the start
// means the docklet's own folder, anything else the dock's icons folder. Without a
// docklet folder the text is used as it stands.
std::wstring ImageRequestPath(const std::wstring& dockletFolder, const std::wstring& text);

inline constexpr wchar_t kDockletPathPrefix[] = L"DockletPath:";

}  // namespace brindle
