// Reading a typed number and holding it inside its field's range.
#include "settings/TypedNumber.h"

#include <algorithm>
#include <utility>

namespace settings {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Past this the exact magnitude no longer matters: every range fits in an int.
constexpr long long kMagnitudeCap = 1LL << 40;

} // namespace

TypedNumber::TypedNumber(int minimum, int maximum) : minimum(minimum), maximum(maximum)
{
    if (this->minimum > this->maximum)
        std::swap(this->minimum, this->maximum);
}

std::optional<int> TypedNumber::Read(const wchar_t* text) const
{
    if (text == nullptr)
        return std::nullopt;
    const wchar_t* c = text;
    while (IsBlank(*c))
        ++c;
    bool negative = false;
    if (*c == L'+' || *c == L'-') {
        negative = *c == L'-';
        ++c;
    }
    long long magnitude = 0;
    int digits = 0;
    for (; *c >= L'0' && *c <= L'9'; ++c, ++digits)
        magnitude = std::min(magnitude * 10 + (*c - L'0'), kMagnitudeCap);
    while (IsBlank(*c))
        ++c;
    if (digits == 0 || *c != L'\0')
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

} // namespace settings
