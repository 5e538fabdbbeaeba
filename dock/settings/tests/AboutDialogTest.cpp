// The about box: its version line read from files with and without version information,
// and the dialog itself (template of this program's own resources) on the test program
// folder's copy of Tolvane.exe, ended by Esc, the close box and OK; the icon it shows is the
// program icon's own 128-pixel picture, not a smaller one stretched.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DockAppEnvironment.h"
#include "kit/CommonDialogs.h"
#include "settings/AboutVersion.h"
#include "settings/DlgAbout.h"

namespace {

TEST(AboutVersion, FollowsTheFilesVersionResource)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* text;
    };
    const Case cases[] = {
        {TOLVANE_EXE_PATH, L"0.41 Beta build 282"},
        {L"version_none.dll", L"0.0 Beta build "},
        {L"version_no_translation.dll", L"3.14 Beta build "},
        {L"version_missing_string.dll", L"3.14 Beta build "},
        {L"no such file.exe", L"0.0 Beta build "},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(settings::AboutVersionText(c.path), c.text) << c.path;
}

struct Ending
{
    const char* name;
    void (*end)(HWND dialog);
    INT_PTR result;
};

const Ending* g_ending = nullptr;
CDlgAbout* g_about = nullptr;
std::wstring g_versionText;
bool g_linkSubclassed = false;

void EndFromHook(HWND dialog)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, CDlgAbout::kVersionTextId, text, 64);
    g_versionText = text;
    g_linkSubclassed = g_about->homePageLink.m_hWnd == GetDlgItem(dialog, CDlgAbout::kHomePageId);
    g_ending->end(dialog);
}

TEST(AboutDialog, ShowsTheProgramsVersionAndIconAndEndsEachWay)
{
    const Ending endings[] = {
        {"escape", [](HWND d) { PostMessageW(GetDlgItem(d, IDOK), WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
        {"close box", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        {"OK", [](HWND d) { PostMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }, IDOK},
    };
    kit::SetModalDialogHook(&EndFromHook);
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        g_ending = &ending;
        g_versionText.clear();
        CDlgAbout about;
        g_about = &about;
        g_linkSubclassed = false;
        EXPECT_EQ(about.DoModal(nullptr), ending.result);
        EXPECT_EQ(g_versionText, L"0.41 Beta build 282");
        EXPECT_STREQ(about.versionText, L"0.41 Beta build 282");
        EXPECT_TRUE(g_linkSubclassed);
        EXPECT_STREQ(about.homePageLink.GetHyperLink(), CDlgAbout::kHomePageAddress);
        ASSERT_NE(about.programImage, nullptr);
        EXPECT_EQ(about.programImage->GetWidth(), 128u);
        EXPECT_EQ(about.programImage->GetHeight(), 128u);
    }
    kit::SetModalDialogHook(nullptr);
}

// 32-bit top-down pixels (0xAARRGGBB) of a width x height area.
using Pixels = std::vector<DWORD>;

Pixels ReadPixels(HDC source, int x, int y, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    GdiFlush();
    Pixels pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + width * height);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return pixels;
}

// The frame of the program's icon group that Windows picks for size x size, as an icon of
// that frame's own size; null when that frame is smaller than asked (it would be stretched).
HICON ProgramIconFrameOfSize(HMODULE program, int size)
{
    HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(IDI_TOLVANE), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (!group)
        return nullptr;
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(program, group)));
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC frame = FindResourceW(program, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)); // RT_ICON
    if (!frame)
        return nullptr;
    auto* bits = static_cast<BYTE*>(LockResource(LoadResource(program, frame)));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bits);
    if (header->biSize != sizeof(BITMAPINFOHEADER) || header->biWidth != size)
        return nullptr;
    return CreateIconFromResourceEx(bits, SizeofResource(program, frame), TRUE, 0x00030000, size, size,
                                    LR_DEFAULTCOLOR);
}

Pixels g_shownIcon;
COLORREF g_background = 0;

void ReadIconAreaAndEnd(HWND dialog)
{
    ShowWindow(dialog, SW_SHOWNA);
    UpdateWindow(dialog);
    HDC dc = GetDC(dialog);
    const int side = CDlgAbout::kImageSize;
    g_shownIcon = ReadPixels(dc, CDlgAbout::kImageOrigin.x, CDlgAbout::kImageOrigin.y, side, side);
    g_background = GetPixel(dc, 2, CDlgAbout::kImageOrigin.y);
    ReleaseDC(dialog, dc);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST(AboutDialog, ShowsTheIconsOwn128PixelPictureNotAStretchedSmallerOne)
{
    const int side = CDlgAbout::kImageSize;
    HMODULE program = LoadLibraryExW(TOLVANE_EXE_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HICON frame = ProgramIconFrameOfSize(program, side);
    FreeLibrary(program);
    ASSERT_NE(frame, nullptr) << "the program icon has no frame of " << side << " pixels";

    kit::SetModalDialogHook(&ReadIconAreaAndEnd);
    {
        CDlgAbout about;
        EXPECT_EQ(about.DoModal(nullptr), IDOK);
    }
    kit::SetModalDialogHook(nullptr);
    ASSERT_EQ(g_shownIcon.size(), static_cast<size_t>(side * side));

    // The frame drawn at its own size over the box's background is what the box must show.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, side, side);
    HGDIOBJ old = SelectObject(memory, canvas);
    HBRUSH background = CreateSolidBrush(g_background);
    const RECT all = {0, 0, side, side};
    FillRect(memory, &all, background);
    DeleteObject(background);
    DrawIconEx(memory, 0, 0, frame, side, side, 0, nullptr, DI_NORMAL);
    const Pixels expected = ReadPixels(memory, 0, 0, side, side);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DestroyIcon(frame);

    // Blending may round differently; a stretched 64-pixel picture differs along every
    // edge of the drawing (about 8 in 100 pixels).
    int differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        int largest = 0;
        for (int shift : {0, 8, 16})
            largest = std::max(largest, std::abs(static_cast<int>((expected[i] >> shift) & 0xFF) -
                                                 static_cast<int>((g_shownIcon[i] >> shift) & 0xFF)));
        differing += largest > 16 ? 1 : 0;
    }
    EXPECT_LT(differing, side * side / 100) << "of " << side * side << " pixels";
}

// The columns of a row of the link that are in the link colour: the first, the last (-1
// without any) and how many.
struct Span
{
    int first = -1;
    int last = -1;
    int count = 0;
};

Pixels g_link;
SIZE g_linkSize = {};

// The link's client area as shown now; its size goes to g_linkSize.
Pixels ReadLinkPixels(HWND link)
{
    RECT client = {};
    GetClientRect(link, &client);
    g_linkSize = {client.right, client.bottom};
    HDC dc = GetDC(link);
    Pixels pixels = ReadPixels(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(link, dc);
    return pixels;
}

void ReadLinkAndEnd(HWND dialog)
{
    ShowWindow(dialog, SW_SHOWNA);
    UpdateWindow(dialog);
    g_link = ReadLinkPixels(GetDlgItem(dialog, CDlgAbout::kHomePageId));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST(AboutDialog, HomePageUnderlineSpansTheLinksLettersExactly)
{
    kit::SetModalDialogHook(&ReadLinkAndEnd);
    {
        CDlgAbout about;
        EXPECT_EQ(about.DoModal(nullptr), IDOK);
    }
    kit::SetModalDialogHook(nullptr);
    ASSERT_EQ(g_link.size(), static_cast<size_t>(g_linkSize.cx * g_linkSize.cy));

    // Link-coloured pixels (blue well above red, smoothed edges included), row by row.
    std::vector<Span> rows(static_cast<size_t>(g_linkSize.cy));
    for (int y = 0; y < g_linkSize.cy; ++y) {
        for (int x = 0; x < g_linkSize.cx; ++x) {
            const DWORD pixel = g_link[static_cast<size_t>(y * g_linkSize.cx + x)];
            if (static_cast<int>(pixel & 0xFF) - static_cast<int>((pixel >> 16) & 0xFF) > 64) {
                Span& row = rows[static_cast<size_t>(y)];
                row.first = row.first < 0 ? x : row.first;
                row.last = x;
                ++row.count;
            }
        }
    }
    // The underline is the row with the most link-coloured pixels (a solid line); the letters
    // are every other row.
    int underline = -1;
    for (int y = 0; y < g_linkSize.cy; ++y) {
        if (rows[static_cast<size_t>(y)].count > (underline < 0 ? 0 : rows[static_cast<size_t>(underline)].count))
            underline = y;
    }
    ASSERT_GE(underline, 0) << "nothing drawn in the link colour";
    Span letters;
    for (int y = 0; y < g_linkSize.cy; ++y) {
        const Span& row = rows[static_cast<size_t>(y)];
        if (y == underline || row.first < 0)
            continue;
        letters.first = letters.first < 0 ? row.first : std::min(letters.first, row.first);
        letters.last = std::max(letters.last, row.last);
    }
    ASSERT_GE(letters.first, 0) << "no letters above the underline";
    EXPECT_EQ(rows[static_cast<size_t>(underline)].first, letters.first);
    EXPECT_EQ(rows[static_cast<size_t>(underline)].last, letters.last);
}

Pixels g_focusedLink;

// A key user's way to the link: Tab puts the focus on it, Enter opens it (no address here, so
// nothing opens), and Esc then closes the box.
void FocusLinkPressEnterThenEscape(HWND dialog)
{
    ShowWindow(dialog, SW_SHOWNA);
    g_about->homePageLink.SetHyperLink(L"");
    HWND link = GetDlgItem(dialog, CDlgAbout::kHomePageId);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(link), TRUE);
    UpdateWindow(dialog);
    // Painted again, as when another window passes over it: the focus still shows.
    for (int repaint = 0; repaint < 2; ++repaint) {
        InvalidateRect(link, nullptr, FALSE);
        UpdateWindow(link);
    }
    g_focusedLink = ReadLinkPixels(link);
    PostMessageW(link, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(link, WM_KEYUP, VK_RETURN, 0);
    PostMessageW(link, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST(AboutDialog, FocusedHomePageLinkShowsItsFocusAndTakesEnter)
{
    kit::SetModalDialogHook(&FocusLinkPressEnterThenEscape);
    INT_PTR ended = 0;
    {
        CDlgAbout about;
        g_about = &about;
        ended = about.DoModal(nullptr);
    }
    kit::SetModalDialogHook(nullptr);
    // Enter went to the link, not to the OK button.
    EXPECT_EQ(ended, IDCANCEL);
    // The focus rectangle's dots: dark pixels that are neither background nor link blue.
    int dots = 0;
    for (DWORD pixel : g_focusedLink)
        dots += ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80 ? 1 : 0;
    EXPECT_GT(dots, 0) << "no focus rectangle on the focused link";
}

int g_focusedAtOpening = 0;

// Once the box has put its focus where it opens with, Enter goes to that control as a key
// press does (the link's address emptied, so that nothing opens), then Esc.
void CALLBACK PressEnterThenEscape(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(dialog, timer);
    g_about->homePageLink.SetHyperLink(L"");
    HWND focus = GetFocus();
    g_focusedAtOpening = GetDlgCtrlID(focus);
    PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(focus, WM_KEYUP, VK_RETURN, 0);
    PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0);
}

// A person who opens the box and presses Enter closes it with OK, its default button; the
// home-page link opens only when Tab has taken the focus there.
TEST(AboutDialog, OpensWithTheFocusOnOkSoThatEnterClosesIt)
{
    kit::SetModalDialogHook([](HWND dialog) { SetTimer(dialog, 1, 0, &PressEnterThenEscape); });
    INT_PTR ended = 0;
    g_focusedAtOpening = 0;
    {
        CDlgAbout about;
        g_about = &about;
        ended = about.DoModal(nullptr);
    }
    kit::SetModalDialogHook(nullptr);
    EXPECT_EQ(g_focusedAtOpening, IDOK);
    EXPECT_EQ(ended, IDOK);
}

} // namespace
