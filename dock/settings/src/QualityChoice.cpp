// The drawing quality's interpolation mode.
#include "settings/QualityChoice.h"

#include <cwchar>

namespace settings {

int QualityModeOf(const wchar_t* quality) noexcept
{
    return quality && std::wcscmp(quality, kQualityNormal) == 0 ? 3 : 2;
}

} // namespace settings
