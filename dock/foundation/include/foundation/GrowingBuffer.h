// Win32 calls that fill a caller's buffer, run with a buffer that grows until the whole
// result fits: a path or an expanded text is never cut at a fixed size.
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

// The longest text a Win32 path or environment call hands out, terminator included.
inline constexpr DWORD kLongestWin32Text = 32768;

// The next size to try for a call that cannot say how much it needs: twice the size, but the
// longest text itself as the last step, so that a result between half of it and all of it
// is still asked for. Past the longest text it answers more than that (the result is given up).
inline DWORD DoubledSize(DWORD size)
{
    if (size >= kLongestWin32Text)
        return size + 1;
    return size < kLongestWin32Text / 2 ? size * 2 : kLongestWin32Text;
}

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
            return std::wstring(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
        if (needed > kLongestWin32Text || buffer.size() >= kLongestWin32Text)
            return std::wstring();
        buffer.assign(needed, L'\0');
    }
}

// For calls that cut their result to the buffer and answer the length they copied (such
// as the module file name functions): a result that fills the buffer may have been cut,
// so the buffer doubles until one fits with room to spare. A result that fills a buffer of
// the longest size is taken as it is: none of these calls hands out more.
template <typename Call>
std::wstring WithDoublingBuffer(Call call, DWORD firstSize = MAX_PATH + 1)
{
    return WithGrowingBuffer(
        [&](wchar_t* out, DWORD size) -> DWORD {
            const DWORD length = call(out, size);
            if (length == 0)
                return 0;
            if (length + 1 < size)
                return length + 1;
            return size >= kLongestWin32Text ? size : DoubledSize(size);
        },
        firstSize);
}
