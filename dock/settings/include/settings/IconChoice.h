// The window-free rules of the image chooser: the roots of its folder tree, the folder a
// tree path stands for, and the path stored for a chosen file.
#pragma once

#include <vector>

#include "kit/String.h"

namespace settings {

// Root texts of the chooser's tree.
inline constexpr const wchar_t* kIconsRoot = L"<icons>";
inline constexpr const wchar_t* kDockletIconsRoot = L"<docklet icons>";

// treePath holds the texts from the root to the selected tree item.

// The full folder: "<icons>" stands for appFolder + "icons", "<docklet icons>" for
// dockletFolder + "icons"; the other texts follow, each after a "/".
CString IconTreeFolder(const std::vector<CString>& treePath, const CString& appFolder, const CString& dockletFolder);

// The path stored for fileName chosen in that folder: "<icons>" contributes nothing,
// "<docklet icons>" contributes "DockletPath:icons"; a non-empty prefix is followed by "/".
CString ComposeChosenIconPath(const std::vector<CString>& treePath, const CString& fileName);

} // namespace settings
