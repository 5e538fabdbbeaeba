// The performance page's drawing quality: its two built-in combo entries and the GDI+
// interpolation mode each stands for.
#pragma once

namespace settings {

inline constexpr const wchar_t* kQualityNormal = L"Normal";
inline constexpr const wchar_t* kQualityHigh = L"High";

// 3 (bilinear) for exactly "Normal", case and all; 2 (high quality) for any other text.
int QualityModeOf(const wchar_t* quality) noexcept;

} // namespace settings
