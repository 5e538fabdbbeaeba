// Fills a rectangle with one colour without a brush: the colour controls paint many
// small areas, and this keeps each one a single call.
#pragma once

#include <windows.h>

namespace WTL {

inline void FillSolid(HDC dc, const RECT& rect, COLORREF color) noexcept
{
    COLORREF old = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

} // namespace WTL
