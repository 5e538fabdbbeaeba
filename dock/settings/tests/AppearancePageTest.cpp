// The appearance tab on a running dock: trackbars apply once per change, the up-down stays
// in its range, the theme choice, the magnification box and the theme import.
#include "SheetFixture.h"

#include "RealInput.h"

#include <shellapi.h>

#include <string>

#include "TestFiles.h"
#include "foundation/ZTDockTheme.h"
#include "kit/CommonDialogs.h"

namespace {

class AppearancePage : public TabFixture<0, true>
{
protected:
    // Every applied change saves the options (saving on change is on): a fresh file says
    // that something was applied since it was deleted.
    bool AppliedSince() { return FileExists(L"Tolvane.conf"); }
    void ForgetApplied() { DeleteAppFile(L"Tolvane.conf"); }

    std::wstring Text(int id)
    {
        wchar_t text[64] = {};
        GetDlgItemTextW(page, id, text, 64);
        return text;
    }

    void SelectTheme(const wchar_t* name)
    {
        HWND combo = GetDlgItem(page, CPageAppearance::IdTheme);
        SendMessageW(combo, CB_SETCURSEL, SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(name)), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(CPageAppearance::IdTheme, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }

};

TEST_F(AppearancePage, OpeningShowsTheSizesWithTheLanguagesPixelText)
{
    CString pixels;
    pixels.LoadString(IDS_PIXELS);
    EXPECT_EQ(Text(CPageAppearance::IdSmallSizeText), std::to_wstring(options->smallSize) + L" " + pixels.GetString());
    EXPECT_EQ(Text(CPageAppearance::IdMagnifySizeText),
              std::to_wstring(options->magnifySize) + L" " + pixels.GetString());
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(page, CPageAppearance::IdItemsMagnify, nullptr, TRUE)),
              options->itemsMagnify);
}

TEST_F(AppearancePage, TheItemsToMagnifyFieldShowsElevenWhole)
{
    // The up-down sits beside its field: setting the buddy the template already gave it
    // must not narrow the field a second time.
    HWND field = GetDlgItem(page, CPageAppearance::IdItemsMagnify);
    EXPECT_TRUE(EditShowsWhole(field, L"11"));
}

TEST_F(AppearancePage, ATrackbarChangeAppliesOnceAndShowsPixels)
{
    const int before = options->smallSize;
    ForgetApplied();
    SendTrackbarDrawn(page, CPageAppearance::IdSmallSize);
    EXPECT_FALSE(AppliedSince()) << "a repaint without a change applies nothing";

    SendDlgItemMessageW(page, CPageAppearance::IdSmallSize, TBM_SETPOS, FALSE, before + 8);
    SendTrackbarDrawn(page, CPageAppearance::IdSmallSize);
    EXPECT_EQ(options->smallSize, before + 8);
    EXPECT_TRUE(AppliedSince());
    EXPECT_EQ(Text(CPageAppearance::IdSmallSizeText), std::to_wstring(before + 8) + L" pixels");

    ForgetApplied();
    SendTrackbarDrawn(page, CPageAppearance::IdSmallSize);
    EXPECT_FALSE(AppliedSince());

    SendDlgItemMessageW(page, CPageAppearance::IdBackgroundAlpha, TBM_SETPOS, FALSE, 40);
    SendTrackbarDrawn(page, CPageAppearance::IdBackgroundAlpha);
    EXPECT_EQ(options->backgroundAlpha, 40);
    EXPECT_TRUE(AppliedSince());
}

TEST_F(AppearancePage, ItemsToMagnifyStayBetweenThreeAndEleven)
{
    struct Case
    {
        int position, delta, expected;
    };
    for (const Case& c : {Case{11, 1, 11}, Case{3, -1, 3}, Case{7, 1, 8}, Case{7, -1, 6}}) {
        SendUpDown(page, CPageAppearance::IdItemsMagnifyArrows, c.position, c.delta);
        EXPECT_EQ(options->itemsMagnify, c.expected) << c.position << " " << c.delta;
    }
}

TEST_F(AppearancePage, MagnificationOffDisablesTheMagnifiedSizeAndKeepsIt)
{
    const int magnifySize = options->magnifySize;
    CheckDlgButton(page, CPageAppearance::IdMagnification, BST_UNCHECKED);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CPageAppearance::IdMagnification, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, CPageAppearance::IdMagnification)));
    EXPECT_FALSE(options->magnification);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, CPageAppearance::IdMagnifySize)));
    EXPECT_EQ(options->magnifySize, magnifySize);
}

TEST_F(AppearancePage, OnlyAnotherThemeReloadsAndKeepsTheOpacity)
{
    ASSERT_EQ(options->theme, CString(L"Default"));
    const int alpha = options->backgroundAlpha;
    ForgetApplied();
    SelectTheme(L"Default");
    EXPECT_FALSE(AppliedSince()) << "the current theme does nothing";

    SelectTheme(L"Default2");
    EXPECT_EQ(options->theme, CString(L"Default2"));
    EXPECT_TRUE(AppliedSince());
    EXPECT_NE(wcsstr(dock->theme->themeFolder, L"Default2"), nullptr);
    EXPECT_EQ(options->backgroundAlpha, alpha);
    EXPECT_FLOAT_EQ(dock->theme->alphaScale, static_cast<float>(alpha) / 255.0f);
}

// The file dialog answers the fixture background definition.
CString importPath;
BOOL WINAPI ChooseImportFile(OPENFILENAMEW* request)
{
    EXPECT_EQ(request->Flags, 0x81004u);
    EXPECT_STREQ(request->lpstrDefExt, L"ini");
    EXPECT_STREQ(request->lpstrFilter, L"V'o Dock Background Files (*.ini)");
    EXPECT_EQ(request->nMaxFile, 260u);
    wcsncpy(request->lpstrFile, importPath, request->nMaxFile - 1);
    return TRUE;
}

void RemoveFolder(const CString& folder)
{
    CString from = folder;
    from.Replace(L'/', L'\\');
    from.AppendChar(L'\0');
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.GetString();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

TEST_F(AppearancePage, ImportListsTheNewThemeAndKeepsTheShownOne)
{
    RemoveFolder(AppFile(L"themes/Imported"));
    // The new theme is named after the folder that holds the definition.
    tolvane::test::TempFolder source;
    source.MakeFolder(L"Imported");
    source.WriteText(L"Imported/panel.ini", "[Panel]\r\nOutsideMarginLeft=3\r\n");
    importPath = (source / L"Imported/panel.ini").c_str();

    kit::OpenFileFunction previous = kit::SetOpenFileFunction(&ChooseImportFile);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CPageAppearance::IdImport, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, CPageAppearance::IdImport)));
    kit::SetOpenFileFunction(previous);

    HWND combo = GetDlgItem(page, CPageAppearance::IdTheme);
    EXPECT_GE(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Imported")),
              0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    wchar_t shown[64] = {};
    GetWindowTextW(combo, shown, 64);
    EXPECT_STREQ(shown, L"Default") << "not Default2, which also begins with the name";
    EXPECT_EQ(options->theme, CString(L"Default"));
    RemoveFolder(AppFile(L"themes/Imported"));
}

// A number outside its range typed into "Icons that magnify" does not hold the keyboard: the
// icon size trackbar, clicked and then moved with the arrow keys, keeps the focus and
// applies every step. Its repaints read the page without the beep and the focus that a
// failed read gives after a click or a choice.
TEST_F(AppearancePage, ANumberOutOfRangeLeavesTheTrackbarsToTheKeyboard)
{
    SetForegroundWindow(sheet->m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == sheet->m_hWnd; }));
    const int itemsMagnify = options->itemsMagnify;
    HWND field = GetDlgItem(page, CPageAppearance::IdItemsMagnify);
    settings::test::ClickWindow(field);
    ASSERT_EQ(GetFocus(), field);
    for (int i = 0; i < 3; ++i) {
        settings::test::PressKey(VK_END);
        settings::test::PressKey(VK_BACK);
    }
    settings::test::TypeDigits("99");

    HWND trackbar = GetDlgItem(page, CPageAppearance::IdSmallSize);
    RECT thumb = {};
    SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    MapWindowPoints(trackbar, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
    settings::test::ClickAt({(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
    const int before = options->smallSize;
    for (int step = 1; step <= 2; ++step) {
        settings::test::PressKey(VK_RIGHT);
        EXPECT_EQ(GetFocus(), trackbar) << "step " << step;
        EXPECT_EQ(options->smallSize, before + step);
    }
    // Left for the trackbar, the field gave its number, held at the top of 3..11.
    EXPECT_NE(options->itemsMagnify, itemsMagnify);
    EXPECT_EQ(Text(CPageAppearance::IdItemsMagnify), L"11");
    EXPECT_EQ(options->itemsMagnify, 11);
}

} // namespace
