// What the X display shows, read back with ImageMagick's `import`: the pixels a person sees.
// Wine's own screen DC reads each window's picture in the Windows window order, but on X the
// windows keep the X server's stacking, which can differ (a window that Wine shows or raises
// stands in front of all others there): a test of what lies in front reads it here.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "UnixProgram.h"

namespace suite::test {

class XScreen {
public:
    // Reads the rectangle of the display; false when `import` could not run or wrote less
    // than the rectangle (the pixels then read as black).
    bool Read(const RECT& rect)
    {
        rect_ = rect;
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        pixels_.assign(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 3, 0);
        if (width <= 0 || height <= 0)
            return false;
        const std::wstring name = UniqueTmpName(L"xscreen", L".rgb");
        const std::wstring windowsPath = L"Z:\\tmp\\" + name;
        const std::wstring geometry = std::to_wstring(width) + L"x" + std::to_wstring(height) + L"+" +
                                      std::to_wstring(rect.left) + L"+" + std::to_wstring(rect.top);
        bool ran = RunUnixProgram(L"/usr/bin/import -window root -crop " + geometry + L" +repage -depth 8 rgb:/tmp/" +
                                  name);
        HANDLE file = CreateFileW(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        DWORD read = 0;
        if (file != INVALID_HANDLE_VALUE) {
            ReadFile(file, pixels_.data(), static_cast<DWORD>(pixels_.size()), &read, nullptr);
            CloseHandle(file);
        }
        DeleteFileW(windowsPath.c_str());
        return ran && read == pixels_.size();
    }

    // The colour at a screen point inside the rectangle last read; black outside it.
    COLORREF Pixel(int x, int y) const
    {
        const int width = rect_.right - rect_.left;
        if (x < rect_.left || x >= rect_.right || y < rect_.top || y >= rect_.bottom)
            return RGB(0, 0, 0);
        const size_t at = (static_cast<size_t>(y - rect_.top) * width + (x - rect_.left)) * 3;
        return RGB(pixels_[at], pixels_[at + 1], pixels_[at + 2]);
    }

    // Reads one point of the display.
    static COLORREF PixelAt(int x, int y)
    {
        XScreen screen;
        screen.Read(RECT{x, y, x + 1, y + 1});
        return screen.Pixel(x, y);
    }

private:
    RECT rect_{};
    std::vector<unsigned char> pixels_;
};

} // namespace suite::test
