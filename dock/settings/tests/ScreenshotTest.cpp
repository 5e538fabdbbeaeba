// Pictures of the seven tabs as the sheet shows them on a running dock, and of the about box
// its "About..." button opens, saved as PNG files into the build folder (screenshots/).
#include "SheetFixture.h"

#include <gdiplus.h>

#include <string>

#include "TestFiles.h"
#include "kit/CommonDialogs.h"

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

void SaveScreenshot(HWND window, const wchar_t* name)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::unique_ptr<Gdiplus::Bitmap> picture = CaptureScreenArea(window);
    const std::wstring path = std::wstring(SCREENSHOT_FOLDER) + L"/" + name + L".png";
    EXPECT_TRUE(tolvane::test::SavePng(*picture, path)) << static_cast<const void*>(name);
}

TEST_F(SheetFixture, ScreenshotsOfTheSevenTabs)
{
    ASSERT_NE(OpenSheet(), nullptr);
    HWND window = sheet->m_hWnd;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CreateDirectoryW(SCREENSHOT_FOLDER, nullptr);
    const wchar_t* names[] = {L"settings-appearance", L"settings-position", L"settings-behavior", L"settings-label",
                              L"settings-exclusions", L"settings-menu", L"settings-performance"};
    for (int tab = 0; tab < 7; ++tab) {
        ShowTab(tab);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(5);
        SaveScreenshot(window, names[tab]);
    }
}

// The about box is shown, painted and photographed from a timer of its own modal loop.
void CALLBACK PhotographAbout(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(dialog, timer);
    SaveScreenshot(dialog, L"about");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(SheetFixture, ScreenshotOfTheAboutBox)
{
    ASSERT_NE(OpenSheet(), nullptr);
    CreateDirectoryW(SCREENSHOT_FOLDER, nullptr);
    kit::SetModalDialogHook([](HWND dialog) {
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetTimer(dialog, 1, 300, &PhotographAbout);
    });
    SendMessageW(sheet->m_hWnd, WM_COMMAND, BN_CLICKED << 16, reinterpret_cast<LPARAM>(sheet->aboutButton));
    kit::SetModalDialogHook(nullptr);
}

} // namespace
