// Pictures of the seven tabs as the sheet shows them on a running dock, and of the about box
// its "About..." button opens, saved as PNG files into the build folder (screenshots/).
#include "SheetFixture.h"

#include <gdiplus.h>

#include <string>

#include "PageMessages.h"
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

void SavePicture(Gdiplus::Bitmap& picture, const wchar_t* name)
{
    const std::wstring path = std::wstring(SCREENSHOT_FOLDER) + L"/" + name + L".png";
    EXPECT_TRUE(tolvane::test::SavePng(picture, path)) << static_cast<const void*>(name);
}

// Dark pixels (text, frames) of the picture inside a rectangle given in screen coordinates;
// the picture shows the window whose top-left corner is origin.
int DarkPixels(Gdiplus::Bitmap& picture, POINT origin, RECT area)
{
    int dark = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            Gdiplus::Color color;
            picture.GetPixel(x - origin.x, y - origin.y, &color);
            if (color.GetR() + color.GetG() + color.GetB() < 3 * 96)
                ++dark;
        }
    }
    return dark;
}

RECT ScreenRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Whether the picture shows the sheet itself around the page: each tab's caption, and the
// "About..." and "Ok" buttons with their texts. What the windows paint reaches the display a
// little later, the sheet and its page and buttons not always at once.
bool ShowsSheetAroundThePage(Gdiplus::Bitmap& picture, HWND sheetWindow, HWND about, HWND ok)
{
    const RECT sheetRect = ScreenRect(sheetWindow);
    const POINT origin = {sheetRect.left, sheetRect.top};
    HWND tabs = PropSheet_GetTabControl(sheetWindow);
    const int count = TabCtrl_GetItemCount(tabs);
    for (int index = 0; index < count; ++index) {
        RECT item = {};
        TabCtrl_GetItemRect(tabs, index, &item);
        MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&item), 2);
        InflateRect(&item, -3, -3);
        if (DarkPixels(picture, origin, item) <= 10)
            return false;
    }
    for (HWND button : {about, ok}) {
        RECT face = ScreenRect(button);
        InflateRect(&face, -4, -4);
        if (DarkPixels(picture, origin, face) <= 5)
            return false;
    }
    return count == 7;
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
        std::unique_ptr<Gdiplus::Bitmap> picture;
        EXPECT_TRUE(PumpUntil([&] {
            picture = CaptureScreenArea(window);
            return ShowsSheetAroundThePage(*picture, window, sheet->aboutButton, sheet->okButton);
        })) << "tab " << tab;
        SavePicture(*picture, names[tab]);
    }
}

// The about box is shown, painted and photographed from a timer of its own modal loop, which
// comes again until the screen shows the version text (for 5 s at most).
int aboutVersionDarkPixels = -1;
DWORD aboutShownAt = 0;
void CALLBACK PhotographAbout(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    std::unique_ptr<Gdiplus::Bitmap> picture = CaptureScreenArea(dialog);
    const RECT dialogRect = ScreenRect(dialog);
    aboutVersionDarkPixels = DarkPixels(*picture, {dialogRect.left, dialogRect.top}, ScreenRect(GetDlgItem(dialog, 1064)));
    if (aboutVersionDarkPixels <= 10 && GetTickCount() - aboutShownAt < 5000)
        return;
    KillTimer(dialog, timer);
    SavePicture(*picture, L"about");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(SheetFixture, ScreenshotOfTheAboutBox)
{
    ASSERT_NE(OpenSheet(), nullptr);
    CreateDirectoryW(SCREENSHOT_FOLDER, nullptr);
    kit::SetModalDialogHook([](HWND dialog) {
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        aboutShownAt = GetTickCount();
        SetTimer(dialog, 1, 20, &PhotographAbout);
    });
    aboutVersionDarkPixels = -1;
    SendMessageW(sheet->m_hWnd, WM_COMMAND, BN_CLICKED << 16, reinterpret_cast<LPARAM>(sheet->aboutButton));
    kit::SetModalDialogHook(nullptr);
    // The picture shows the version text.
    EXPECT_GT(aboutVersionDarkPixels, 10);
}

} // namespace
