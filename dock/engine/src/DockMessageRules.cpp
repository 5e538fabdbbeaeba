// Value answers of the dock window's message handling.
#include "engine/DockMessageRules.h"

#include "brindle/BrindleMessages.h"
#include "hook-library/ZTHookApi.h"

namespace tolvane {

LRESULT AnswerHookQuery(WPARAM wParam, LPARAM lParam, DWORD state, bool minimizeToDock)
{
    if (wParam != ztlib::hook::kQueryGuard)
        return 0;
    if (lParam == ztlib::hook::kQueryDockState)
        return static_cast<LRESULT>(state);
    if (lParam == ztlib::hook::kQueryMinimizeToDock)
        return minimizeToDock ? 1 : 0;
    return 1;
}

bool IsDockletMessage(UINT message)
{
    return message >= WM_ZTDOCK_REMOVEITEM && message <= WM_ZTDOCK_LAST;
}

bool CopyPathToDockletBuffer(const wchar_t* path, char* out, std::size_t capacity)
{
    if (!out || capacity == 0)
        return false;
    out[0] = '\0';
    if (!path || capacity > 0x7FFFFFFF)
        return false;
    const int cap = static_cast<int>(capacity);
    // With -1 the terminator is converted too; a path that does not fit fails as a whole.
    const int written = WideCharToMultiByte(CP_ACP, 0, path, -1, out, cap, nullptr, nullptr);
    if (written <= 0) {
        out[0] = '\0';
        return false;
    }
    out[cap - 1] = '\0';
    return true;
}

}  // namespace tolvane
