// The stacking of a set of windows as the system has it now.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// The given windows sorted from the top of the Z order down.
inline std::vector<HWND> ZOrder(const std::vector<HWND>& windows)
{
    std::vector<HWND> order;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        if (std::find(windows.begin(), windows.end(), w) != windows.end())
            order.push_back(w);
    return order;
}
