// Win32 calls that fill a caller's buffer, run with a buffer that grows until the whole
// result fits: a path or an expanded text is never cut at a fixed size.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The longest text a Win32 path or environment call hands out, terminator included.
inline constexpr DWORD kLongestWin32Text = 32768;

// `call(buffer, size)` fills the buffer and answers the size it needs, terminator included:
// at most `size` when the result fit, more when it did not; 0 on failure. The result is
// empty when the call fails or needs more than kLongestWin32Text.
template <typename Call>
std::wstring WithGrowingBuffer(Call call, DWORD firstSize = MAX_PATH + 1)
{
    std::vector<wchar_t> buffer(firstSize);
    for (;;) {
        const DWORD needed = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (needed == 0)
            return std::wstring();
        if (needed <= buffer.size())
            return std::wstring(buffer.data());
        if (needed > kLongestWin32Text || buffer.size() >= kLongestWin32Text)
            return std::wstring();
        buffer.assign(needed, L'\0');
    }
}

// For calls that cut their result to the buffer and answer the length they copied (such
// as the module file name functions): a result that fills the buffer may have been cut,
// so the buffer doubles until one fits with room to spare.
template <typename Call>
std::wstring WithDoublingBuffer(Call call, DWORD firstSize = MAX_PATH + 1)
{
    return WithGrowingBuffer(
        [&](wchar_t* out, DWORD size) -> DWORD {
            const DWORD length = call(out, size);
            if (length == 0)
                return 0;
            return length + 1 < size ? length + 1 : size * 2;
        },
        firstSize);
}
