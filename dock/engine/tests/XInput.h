// The X display's own mouse and keyboard for the end-to-end tests (xdotool, as a user's
// hands): each call returns once xdotool has ended, when its input has reached the X server.
#pragma once

#include <windows.h>

#include <string>

#include "UnixProgram.h"
#include "WaitFor.h"

namespace tolvane::test {

constexpr wchar_t kXdotool[] = L"Z:\\usr\\bin\\xdotool";

inline bool HasXdotool() { return GetFileAttributesW(kXdotool) != INVALID_FILE_ATTRIBUTES; }

inline bool Xdotool(const std::wstring& arguments)
{
    return suite::test::RunUnixProgram(L"/usr/bin/xdotool " + arguments);
}

inline bool PointerAt(POINT p)
{
    return suite::test::WaitFor([&] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == p.x && now.y == p.y;
    }, 3000);
}

inline std::wstring At(POINT p) { return std::to_wstring(p.x) + L" " + std::to_wstring(p.y); }

inline bool MovePointer(POINT p) { return Xdotool(L"mousemove " + At(p)) && PointerAt(p); }

} // namespace tolvane::test
