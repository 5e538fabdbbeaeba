// A font for the miniature view's texts, with the line height of a sample text.
#pragma once

#include <windows.h>

#include <string>

class Font
{
public:
    HFONT handle = nullptr;
    int lineHeight = 0;

    Font() = default;
    ~Font() { Release(); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;

    // Creates the font (weight 700 when bold, else 400) and measures its line height.
    bool Create(int height, bool italic, bool bold, bool underline, const wchar_t* faceName);

    // The extent of a text in this font; 0 × 0 without a font.
    SIZE Measure(const wchar_t* text) const;

    // The text as it fits into maxWidth pixels: whole, or its longest beginning that fits
    // with "..." after it (only "..." when nothing more fits).
    std::wstring FitWidth(const std::wstring& text, int maxWidth) const;

    void Release();
};
