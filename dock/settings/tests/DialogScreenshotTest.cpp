// Pictures of the four dock dialogs on the fixture folders, saved as PNG files into the
// folder named by DIALOG_SCREENSHOTS (skipped without it): add-docklet.png, image-chooser.png,
// item-properties.png and language.png.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DialogTestDock.h"
#include "TestFiles.h"
#include "kit/CommonDialogs.h"
#include "settings/DlgAddDocklet.h"
#include "settings/DlgImageLoad.h"
#include "settings/DlgItemProperties.h"
#include "settings/DlgLanguage.h"

using dialogtest::DialogTest;
using dialogtest::FixtureApp;
using dialogtest::ProgramFolder;

namespace {

// Puts each dialog into a state worth seeing and copies its pixels from the screen into a PNG
// file. SaveWindow does this for all four. The three modeless dialogs are passed to it directly,
// while the modal image chooser reaches it through a hook that reads its file name from a global.
// Because the copy is taken from the screen and not from the window, the dialog has to be topmost
// and painted beforehand.
std::wstring ShotFolder()
{
    const char* folder = std::getenv("DIALOG_SCREENSHOTS");
    if (!folder || !*folder)
        return std::wstring();
    // Each char becomes one wchar_t without decoding, so the folder name has to be ASCII.
    std::wstring path(folder, folder + strlen(folder));
    // A Unix path from the calling script lies on Wine's drive Z:.
    if (path[0] == L'/')
        path = L"Z:" + path;
    // "/tmp/shots" ends up as "Z:/tmp/shots/", ready for a bare file name to be appended.
    return path + L"/";
}

// Copies the window's place on the screen once it and its controls have painted.
void SaveWindow(HWND window, const std::wstring& file)
{
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG message;
    // The limit of 50 ends the loop even if painting or timers keep producing messages.
    for (int i = 0; i < 50 && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        ::DispatchMessageW(&message);
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would yield another one.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    // The old object is selected back before GDI+ wraps the bitmap, which must not be selected
    // into a device context at that time.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, old);
    {
        // The inner block ends this object's life before the bitmap handle it was made from is
        // deleted.
        Gdiplus::Bitmap picture(bitmap, nullptr);
        EXPECT_TRUE(tolvane::test::SavePng(picture, file)) << std::string(file.begin(), file.end());
        // The picture shows the dialog painted: its OK button carries its text.
        RECT ok = {};
        ::GetWindowRect(::GetDlgItem(window, IDOK), &ok);
        ::InflateRect(&ok, -4, -4);
        int dark = 0;
        for (LONG y = ok.top; y < ok.bottom; ++y) {
            for (LONG x = ok.left; x < ok.right; ++x) {
                Gdiplus::Color color;
                // The button's rectangle is in screen coordinates, so the window's corner is
                // subtracted to get picture coordinates.
                picture.GetPixel(x - rect.left, y - rect.top, &color);
                // Dark means a channel sum below 288: (90, 90, 90) gives 270 and counts, (100,
                // 100, 100) gives 300 and does not.
                dark += color.GetR() + color.GetG() + color.GetB() < 3 * 96 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 5) << std::string(file.begin(), file.end());
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

// A global, because the modal hook receives nothing but the dialog's handle.
std::wstring shotFile;
// Runs while DoModal is waiting, so it has to cancel the dialog after the picture or the test
// would hang.
void SaveModal(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, CDlgImageLoad::kFileListId);
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SaveWindow(dialog, shotFile);
    ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

class DialogScreenshots : public DialogTest {};

TEST_F(DialogScreenshots, FourDialogs)
{
    const std::wstring folder = ShotFolder();
    if (folder.empty())
        GTEST_SKIP() << "DIALOG_SCREENSHOTS names no folder";
    ::CreateDirectoryW(folder.c_str(), nullptr);

    // The pointer is in scope in its own initializer, so its address can be passed before it has a
    // value. The assignment happens after the constructor has returned.
    CDlgAddDocklet* addDocklet = new CDlgAddDocklet(&addDocklet);
    HWND window = addDocklet->Create(nullptr);
    // Selecting a combo entry by message sends no CBN_SELCHANGE, so the notification is sent by
    // hand afterwards.
    HWND combo = ::GetDlgItem(window, CDlgAddDocklet::kKindComboId);
    ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(CDlgAddDocklet::kKindComboId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    // The docklet whose name and author hold an "&" and whose name runs past its line.
    HWND available = ::GetDlgItem(window, CDlgAddDocklet::kAvailableListId);
    // Without LVFI_PARTIAL the item's whole text has to be "long".
    LVFINDINFOW find = {LVFI_STRING, L"long"};
    ListView_SetItemState(available, ListView_FindItem(available, -1, &find), LVIS_SELECTED, LVIS_SELECTED);
    SaveWindow(window, folder + L"add-docklet.png");
    addDocklet->OnClose();

    shotFile = folder + L"image-chooser.png";
    kit::SetModalDialogHook(&SaveModal);
    CDlgImageLoad chooser(nullptr, 0);
    chooser.DoModal(nullptr);
    kit::SetModalDialogHook(nullptr);

    auto* item = AddItem<ZTDockItem>();
    item->name = L"Notepad";
    item->SetLink(L"C:/windows/notepad.exe");
    item->SetIcon(FixtureApp() + L"icons/a.png");
    CDlgItemProperties* properties = new CDlgItemProperties(&properties);
    properties->SetItem(item);
    window = properties->Create(nullptr);
    SaveWindow(window, folder + L"item-properties.png");
    properties->OnClose();

    // The dock shares this options object, so the folder changes only after the other dialogs are
    // done. Nothing is put back, since each test gets its own fixture.
    options.appFolder = ProgramFolder() + L"language_app/";
    options.langResource = L"TOV_English.lang";
    CDlgLanguage* language = new CDlgLanguage(options, nullptr, &language);
    window = language->Create(nullptr);
    SaveWindow(window, folder + L"language.png");
    language->OnClose();
}

} // namespace
