// Listing the effect plug-ins with their display names.
#include "settings/EffectPluginChoice.h"

#include <windows.h>

#include "pellam/EffectPluginInterface.h"

namespace settings {

namespace {

// Size the name buffer is announced with; one more zeroed unit keeps it terminated.
constexpr int kNameCapacity = 390;

} // namespace

// Loads each plug-in just long enough to ask its name. One that does not load or lacks the export
// is left out, so pluginIndex counts in pluginPaths, not in offered: if the second of three fails,
// the entries carry 0 and 2.
EffectPluginChoice EffectPluginChoice::List(const std::vector<CString>& pluginPaths,
                                            const CString& currentPath)
{
    EffectPluginChoice choice;
    for (int i = 0; i < static_cast<int>(pluginPaths.size()); ++i) {
        const CString& path = pluginPaths[i];
        // Noted before loading, so currentPlugin can point to a plug-in that is not offered.
        if (path == currentPath)
            choice.currentPlugin = i;
        HMODULE library = LoadLibraryW(path);
        if (library == nullptr)
            continue;
        auto getName = reinterpret_cast<EffectGetDisplayNameFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, kEffectGetDisplayNameExport)));
        if (getName != nullptr) {
            wchar_t name[kNameCapacity + 1] = {};
            getName(name, kNameCapacity);
            name[kNameCapacity] = L'\0';
            choice.offered.push_back({CString(name), i});
        }
        FreeLibrary(library);
    }
    return choice;
}

// Falls back to the first entry when the current plug-in is not offered, and to -1 when nothing
// is.
int EffectPluginChoice::SelectedEntry() const
{
    for (int entry = 0; entry < static_cast<int>(offered.size()); ++entry) {
        if (offered[entry].pluginIndex == currentPlugin)
            return entry;
    }
    return offered.empty() ? -1 : 0;
}

// The appFolder must already end with a separator.
CString EffectLoadPath(const CString& appFolder, const CString& relative)
{
    return appFolder + L"plugins/" + relative;
}

} // namespace settings
