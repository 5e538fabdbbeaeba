// The image chooser's tree paths and stored names.
#include "settings/IconChoice.h"

namespace settings {

// Turns a path of tree labels into a folder on disk, while its counterpart below turns the same
// path into the name to store. Only the first label can be one of the two special roots; later
// ones are joined with slashes. An empty path gives an empty folder.
CString IconTreeFolder(const std::vector<CString>& treePath, const CString& appFolder, const CString& dockletFolder)
{
    CString folder;
    for (size_t i = 0; i < treePath.size(); ++i) {
        if (i == 0 && treePath[i] == kIconsRoot)
            folder = appFolder + L"icons";
        else if (i == 0 && treePath[i] == kDockletIconsRoot)
            folder = dockletFolder + L"icons";
        else if (i == 0)
            folder = treePath[i];
        else
            folder += L"/" + treePath[i];
    }
    return folder;
}

// The icons root is dropped, so its files are stored relative: root, Sub and a.png give Sub/a.png.
// The docklet root becomes a DockletPath:icons prefix instead.
CString ComposeChosenIconPath(const std::vector<CString>& treePath, const CString& fileName)
{
    CString prefix;
    for (size_t i = 0; i < treePath.size(); ++i) {
        if (i == 0 && treePath[i] == kIconsRoot)
            continue;
        const CString part = (i == 0 && treePath[i] == kDockletIconsRoot) ? CString(L"DockletPath:icons") : treePath[i];
        if (!prefix.IsEmpty())
            prefix += L"/";
        prefix += part;
    }
    if (!prefix.IsEmpty())
        prefix += L"/";
    return prefix + fileName;
}

} // namespace settings
