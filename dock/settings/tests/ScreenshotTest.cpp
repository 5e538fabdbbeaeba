// Pictures of the appearance, position, behaviour and label tabs as the sheet shows them on
// a running dock, saved as PNG files into the build folder (screenshots/settings).
#include "SheetFixture.h"

#include <gdiplus.h>

#include <string>

#include "TestFiles.h"

namespace {

// The window as it is on the screen, into a new bitmap.
std::unique_ptr<Gdiplus::Bitmap> CaptureScreenArea(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, previous);
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(picture, nullptr);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST_F(SheetFixture, ScreenshotsOfTheFourTabs)
{
    ASSERT_NE(OpenSheet(), nullptr);
    HWND window = sheet->m_hWnd;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CreateDirectoryW(SCREENSHOT_FOLDER, nullptr);
    const wchar_t* names[] = {L"appearance", L"position", L"behavior", L"label"};
    for (int tab = 0; tab < 4; ++tab) {
        ShowTab(tab);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(5);
        std::unique_ptr<Gdiplus::Bitmap> picture = CaptureScreenArea(window);
        const std::wstring path = std::wstring(SCREENSHOT_FOLDER) + L"/settings-" + names[tab] + L".png";
        EXPECT_TRUE(tolvane::test::SavePng(*picture, path)) << names[tab];
    }
}

} // namespace
