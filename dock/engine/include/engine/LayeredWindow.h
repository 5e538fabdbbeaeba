// The window template of the dock's layered windows (the dock, its label, its drag picture
// and the effect window): a kit window with the blend function and bitmap header that every
// per-pixel-alpha update uses.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdlib>

#include "kit/Window.h"

namespace tolvane {

// True where a layered window takes the mouse over all of its rectangle, whatever the alpha,
// and shows every pixel of alpha above 0 in its full colour (Wine): there a nearly
// transparent area laid out only to catch the mouse would show as a dark bar.
inline bool LayeredWindowsTakeMouseAtAnyAlpha()
{
    static const bool answer =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return answer;
}

} // namespace tolvane

template <class T>
class CLayeredWindow : public CWindowImpl<T, CWindow, CNullTraits> {
public:
    CLayeredWindow()
    {
        blend.BlendOp = AC_SRC_OVER;
        blend.BlendFlags = 0;
        blend.SourceConstantAlpha = 255;
        blend.AlphaFormat = AC_SRC_ALPHA;
        bitmapHeader.biSize = sizeof(BITMAPINFOHEADER);
        bitmapHeader.biPlanes = 1;
        bitmapHeader.biBitCount = 32;
        bitmapHeader.biCompression = BI_RGB;
    }
    virtual ~CLayeredWindow() = default;

    // With a device context, the window takes the rectangle's place and size and the
    // context's pixels; without one it only moves to the rectangle's top-left.
    void UpdateLayered(HDC source, const RECT& rect)
    {
        POINT position{rect.left, rect.top};
        if (source) {
            SIZE size{std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)};
            POINT sourcePoint{0, 0};
            ::UpdateLayeredWindow(this->m_hWnd, nullptr, &position, &size, source, &sourcePoint, 0, &blend,
                                  ULW_ALPHA);
        } else {
            ::UpdateLayeredWindow(this->m_hWnd, nullptr, &position, nullptr, nullptr, nullptr, 0, nullptr, 0);
        }
        ::ValidateRect(this->m_hWnd, nullptr);
    }

    // The window takes the rectangle's place and size and the context's pixels, of which
    // only the dirty part (when given; the window's rectangle stays the same) differs from
    // what it shows.
    void UpdateLayeredPart(HDC source, const RECT& rect, const RECT* dirty)
    {
        POINT position{rect.left, rect.top};
        SIZE size{std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)};
        POINT sourcePoint{0, 0};
        UPDATELAYEREDWINDOWINFO info{};
        info.cbSize = sizeof(info);
        // The same place and size: leave them out, so the window is not moved again.
        info.pptDst = dirty ? nullptr : &position;
        info.psize = dirty ? nullptr : &size;
        info.hdcSrc = source;
        info.pptSrc = &sourcePoint;
        info.pblend = &blend;
        info.dwFlags = ULW_ALPHA;
        info.prcDirty = dirty;
        if (!::UpdateLayeredWindowIndirect(this->m_hWnd, &info) && dirty)
            ::UpdateLayeredWindow(this->m_hWnd, nullptr, &position, &size, source, &sourcePoint, 0, &blend,
                                  ULW_ALPHA);
        ::ValidateRect(this->m_hWnd, nullptr);
    }

    // A bottom-up 32-bit DIB section of the given size with all pixels 0;
    // the header keeps the size. The caller deletes it.
    HBITMAP CreateSurface(int width, int height, void** bits)
    {
        bitmapHeader.biWidth = width;
        bitmapHeader.biHeight = height;
        return ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bitmapHeader), DIB_RGB_COLORS, bits,
                                  nullptr, 0);
    }

    // Draws into a fresh transparent surface of the rectangle's size and shows it there with
    // per-pixel alpha; every GDI object is released again (one leaked per frame would stop
    // painting within a minute).
    template <class DrawFunction>
    void DrawLayered(const RECT& rect, DrawFunction draw)
    {
        const int w = std::abs(rect.right - rect.left);
        const int h = std::abs(rect.bottom - rect.top);
        void* bits = nullptr;
        HBITMAP surface = CreateSurface(w, h, &bits);
        if (!surface)
            return;
        HDC windowDc = ::GetDC(this->m_hWnd);
        HDC memoryDc = ::CreateCompatibleDC(windowDc);
        HGDIOBJ old = ::SelectObject(memoryDc, surface);
        {
            Gdiplus::Graphics graphics(memoryDc);
            draw(graphics, w, h);
        }
        UpdateLayered(memoryDc, rect);
        ::SelectObject(memoryDc, old);
        ::DeleteObject(surface);
        ::DeleteDC(memoryDc);
        ::ReleaseDC(this->m_hWnd, windowDc);
    }

    BLENDFUNCTION blend{};
    BITMAPINFOHEADER bitmapHeader{};
};
