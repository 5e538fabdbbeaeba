// The arithmetic of MinimizeRules.h.
#include "engine/MinimizeRules.h"

#include <windows.h>

namespace tolvane {

// A negative position counts from the end: -1 with 5 items gives 5, behind the last one. A
// dragIndex of 0 or more overrides the position, and a result outside 0..count becomes 0.
int MinimizeInsertIndex(int minimizePosition, int count, int dragIndex)
{
    int index = minimizePosition < 0 ? minimizePosition + count + 1 : minimizePosition;
    if (dragIndex >= 0)
        index = dragIndex;
    if (index < 0 || index > count)
        index = 0;
    return index;
}

// A negative position counts back from count less minimizedCount: -1 with 8 items, 3 of them
// minimized, gives 5. One that reaches below 0 gives count.
int NewIconInsertIndex(int newIconsPosition, int count, int minimizedCount)
{
    int index = newIconsPosition < 0 ? newIconsPosition + count - minimizedCount + 1 : newIconsPosition;
    if (index < 0)
        index = count;
    return index;
}

bool IsMinimizeCommand(int showCommand)
{
    return showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINNOACTIVE ||
           showCommand == SW_FORCEMINIMIZE;
}

} // namespace tolvane

namespace tolvane {

void FillPathSection(ZParserINI::Section& section, const CString& name, const CString& path,
                     const CString& displayName, const CString& dockletsFolder)
{
    CString shownName = displayName;
    CString relativePath;
    if (shownName.IsEmpty()) {
        int cut = name.ReverseFind(L'\\');
        if (cut < 0)
            cut = name.ReverseFind(L'/');
        shownName = name.Mid(cut + 1);
        // Cuts by length alone, so path is expected to begin with dockletsFolder. With a given
        // displayName the relative path stays empty.
        if (path.GetLength() > dockletsFolder.GetLength())
            relativePath = path.Mid(dockletsFolder.GetLength());
    }
    section.Add(L"name", shownName);
    section.Add(L"link", path);
    section.Add(L"path", relativePath);
    const int slash = path.ReverseFind(L'\\');
    if (slash >= 0)
        section.Add(L"workFolder", path.Left(slash));
}

} // namespace tolvane
