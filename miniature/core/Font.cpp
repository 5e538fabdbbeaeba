// Font creation and text measuring in a memory DC.
#include "Font.h"

#include "GdiOwners.h"

#include <utility>

namespace
{
// Owns one GDI font and measures texts with it. Create stores the handle and derives the line
// height from this sample, FitWidth shortens texts by repeated calls to Measure, and Release
// returns the object to its empty state, which moves and failed creations also leave behind.
const wchar_t kSampleText[] = L"1234567890ABCDEFGHIJKLMNOPQRSTUVXYZ|^?+'\u00A7";
}

Font::Font(Font&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), lineHeight(std::exchange(other.lineHeight, 0))
{
}

Font& Font::operator=(Font&& other) noexcept
{
    if (this != &other)
    {
        Release();
        handle = std::exchange(other.handle, nullptr);
        lineHeight = std::exchange(other.lineHeight, 0);
    }
    return *this;
}

bool Font::Create(int height, bool italic, bool bold, bool underline, const wchar_t* faceName)
{
    Release();
    handle = CreateFontW(height, 0, 0, 0, bold ? 700 : 400, italic, underline, 0, 0, 0, 0, 0, 0,
                         faceName);
    if (!handle)
        return false;
    const SIZE sample = Measure(kSampleText);
    // Adds a tenth as spacing and rounds: a sample 16 pixels high gives 18.
    lineHeight = static_cast<int>(sample.cy * 1.1 + 0.5);
    return true;
}

SIZE Font::Measure(const wchar_t* text) const
{
    SIZE size{0, 0};
    if (!handle || !text)
        return size;
    MemoryDC dc;
    if (!dc)
        return size;
    // Declared after the DC, so it is destroyed first and the font is deselected before the DC
    // goes.
    SelectedObject font(dc.Get(), handle);
    RECT box{0, 0, 0, 0};
    DrawTextW(dc.Get(), text, -1, &box, DT_CALCRECT);
    size.cx = box.right - box.left;
    size.cy = box.bottom - box.top;
    return size;
}

std::wstring Font::FitWidth(const std::wstring& text, int maxWidth) const
{
    if (Measure(text.c_str()).cx <= maxWidth)
        return text;
    // The longest beginning that fits, found by halving: widths grow with the length.
    size_t fits = 0, tooLong = text.size();
    // A beginning of tooLong characters is known not to fit, and one of fits characters does, or
    // is empty. With 10 characters the first try is 5, then 7 or 2.
    while (tooLong - fits > 1)
    {
        const size_t middle = (fits + tooLong) / 2;
        if (Measure((text.substr(0, middle) + L"...").c_str()).cx <= maxWidth)
            fits = middle;
        else
            tooLong = middle;
    }
    return text.substr(0, fits) + L"...";
}

void Font::Release()
{
    if (handle)
        DeleteObject(handle);
    handle = nullptr;
    lineHeight = 0;
}
