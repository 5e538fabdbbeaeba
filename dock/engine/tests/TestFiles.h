// Files for the engine's tests: a temporary folder removed with everything in it, solid PNG
// pictures and pixel probes.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "PngFile.h"

namespace tolvane::test {

// The path with every '/' turned into '\\', as the system spells paths it hands out.
inline std::wstring Backslashed(std::wstring path)
{
    for (auto& ch : path)
        if (ch == L'/')
            ch = L'\\';
    return path;
}

class TempFolder {
public:
    TempFolder()
    {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        // Process ids come round again: a folder an earlier run could not remove (a program it
        // started still held a file) is passed over, never shared.
        static int serial = 0;
        do {
            path = std::wstring(base) + L"engine-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(++serial);
            for (auto& ch : path)
                if (ch == L'\\')
                    ch = L'/';
        } while (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
    }
    ~TempFolder() { RemoveTree(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with '/' separators and no trailing separator.
    const std::wstring& Path() const { return path; }
    std::wstring operator/(const std::wstring& name) const { return path + L"/" + name; }

    void MakeFolder(const std::wstring& name) const { CreateDirectoryW((*this / name).c_str(), nullptr); }
    void WriteText(const std::wstring& name, const char* text) const
    {
        HANDLE file = CreateFileW((*this / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
        CloseHandle(file);
    }

private:
    static void RemoveTree(const std::wstring& folder)
    {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((folder + L"/*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring child = folder + L"/" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(child);
                else
                    DeleteFileW(child.c_str());
            } while (FindNextFileW(find, &found));
            FindClose(find);
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring path;
};

inline Gdiplus::Bitmap* SolidBitmap(int width, int height, Gdiplus::Color colour)
{
    auto* bitmap = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(bitmap);
    graphics.Clear(colour);
    return bitmap;
}

using suite::test::SavePng;

inline void SaveSolidPng(const std::wstring& path, int width, int height, Gdiplus::Color colour)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(SolidBitmap(width, height, colour));
    SavePng(*bitmap, path);
}

// The pixel's colour as 0xAARRGGBB.
inline Gdiplus::ARGB PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap.GetPixel(x, y, &colour);
    return colour.GetValue();
}

// Colours compared with a tolerance, for resampled pictures.
inline bool Near(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance = 12)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance)
            return false;
    }
    return true;
}

} // namespace tolvane::test
