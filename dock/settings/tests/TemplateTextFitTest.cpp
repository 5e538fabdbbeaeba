// Every text of the English library's page and dialog templates fits its control at the
// fonts the system has: a label that wraps into a second line it has no room for, or a
// check box whose words run past its edge, is cut off on the screen. Each Alt+letter of a
// template belongs to one control: with two, the key only moves the focus between them
// and never clicks either. On the settings pages every field with a label before it is
// reached by its label's Alt+letter.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "dock-resources/ResourceIds.h"

namespace {

// The part of a check box or radio button that its box takes before the text begins.
constexpr int kCheckBoxPart = 18;
// What a push button or a group box frame takes beside its text.
constexpr int kButtonFrame = 6;
constexpr int kGroupFrame = 12;

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

std::wstring ClassOf(HWND control)
{
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

std::wstring TextOf(HWND control)
{
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    return text;
}

// The rectangle DrawText needs for the text in the control's font, wrapped to the given
// width when wrap is set.
RECT Measure(HWND control, const std::wstring& text, int width, bool wrap)
{
    RECT needed = {0, 0, width, 0};
    HDC dc = GetDC(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return needed;
}

// Describes the control when its text does not fit; empty when it fits.
std::wstring CutText(HWND control)
{
    const std::wstring text = TextOf(control);
    if (text.empty())
        return {};
    RECT client = {};
    GetClientRect(control, &client);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const std::wstring kind = ClassOf(control);
    bool fits = true;
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP)
            return {};
        const RECT needed = Measure(control, text, client.right, type != SS_LEFTNOWORDWRAP);
        fits = needed.right <= client.right && needed.bottom <= client.bottom;
    } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        const RECT needed = Measure(control, text, client.right, false);
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
            type == BS_3STATE || type == BS_AUTO3STATE)
            fits = needed.right + kCheckBoxPart <= client.right;
        else if (type == BS_GROUPBOX)
            fits = needed.right + kGroupFrame <= client.right;
        else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            fits = needed.right + kButtonFrame <= client.right && needed.bottom <= client.bottom;
    }
    if (fits)
        return {};
    return L"\"" + text + L"\" (control " + std::to_wstring(GetDlgCtrlID(control)) + L", " +
           std::to_wstring(client.right) + L" x " + std::to_wstring(client.bottom) + L" pixels)";
}

// The letter after a single '&' of the control's text, in lower case; 0 when it has none.
wchar_t MnemonicOf(HWND control)
{
    const std::wstring text = TextOf(control);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return static_cast<wchar_t>(towlower(text[i + 1]));
        ++i;
    }
    return 0;
}

BOOL CALLBACK CollectMnemonic(HWND control, LPARAM list)
{
    if (const wchar_t letter = MnemonicOf(control))
        reinterpret_cast<std::vector<std::pair<wchar_t, std::wstring>>*>(list)->push_back({letter, TextOf(control)});
    return TRUE;
}

std::string Narrow(const std::wstring& text)
{
    char narrow[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
    return narrow;
}

BOOL CALLBACK CollectCut(HWND control, LPARAM list)
{
    const std::wstring cut = CutText(control);
    if (!cut.empty())
        reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(cut);
    return TRUE;
}

class TemplateTexts : public testing::TestWithParam<UINT>
{
protected:
    void SetUp() override
    {
        library = LoadLibraryW(L"tov_english.lang");
        ASSERT_NE(library, nullptr);
        host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(host);
        FreeLibrary(library);
    }

    HMODULE library = nullptr;
    HWND host = nullptr;
};

TEST_P(TemplateTexts, FitTheirControls)
{
    HWND dialog = CreateDialogParamW(library, MAKEINTRESOURCEW(GetParam()), host, PlainDialog, 0);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::wstring> cut;
    EnumChildWindows(dialog, CollectCut, reinterpret_cast<LPARAM>(&cut));
    DestroyWindow(dialog);
    std::string all;
    for (const std::wstring& line : cut)
        all += "\n  " + Narrow(line);
    EXPECT_TRUE(cut.empty()) << "template " << GetParam() << " cuts off:" << all;
}

TEST_P(TemplateTexts, GiveEachMnemonicToOneControl)
{
    HWND dialog = CreateDialogParamW(library, MAKEINTRESOURCEW(GetParam()), host, PlainDialog, 0);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::pair<wchar_t, std::wstring>> mnemonics;
    EnumChildWindows(dialog, CollectMnemonic, reinterpret_cast<LPARAM>(&mnemonics));
    DestroyWindow(dialog);
    for (size_t i = 0; i < mnemonics.size(); ++i) {
        for (size_t j = i + 1; j < mnemonics.size(); ++j) {
            EXPECT_NE(mnemonics[i].first, mnemonics[j].first)
                << "template " << GetParam() << ": \"" << Narrow(mnemonics[i].second) << "\" and \""
                << Narrow(mnemonics[j].second) << "\" share a mnemonic";
        }
    }
}

// The fields a key user types or slides in: edits, combo boxes and trackbars.
bool IsField(HWND control)
{
    const std::wstring kind = ClassOf(control);
    return (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) &&
           (_wcsicmp(kind.c_str(), L"Edit") == 0 || _wcsicmp(kind.c_str(), L"ComboBox") == 0 ||
            _wcsicmp(kind.c_str(), TRACKBAR_CLASSW) == 0);
}

using SettingsPageTexts = TemplateTexts;

TEST_P(SettingsPageTexts, LabelEachFieldWithAnAltLetter)
{
    HWND dialog = CreateDialogParamW(library, MAKEINTRESOURCEW(GetParam()), host, PlainDialog, 0);
    ASSERT_NE(dialog, nullptr);
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        HWND label = GetWindow(control, GW_HWNDPREV);
        if (!IsField(control) || !label || _wcsicmp(ClassOf(label).c_str(), L"Static") != 0 || TextOf(label).empty())
            continue;
        EXPECT_NE(MnemonicOf(label), 0) << "template " << GetParam() << ": \"" << Narrow(TextOf(label))
                                        << "\" names control " << GetDlgCtrlID(control) << " without an Alt+letter";
    }
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(LanguageLibrary, SettingsPageTexts,
                         testing::Values(IDD_PAGE_APPEARANCE, IDD_PAGE_POSITION, IDD_PAGE_BEHAVIOR, IDD_PAGE_LABEL,
                                         IDD_PAGE_EXCLUSIONS, IDD_PAGE_PERFORMANCE, IDD_PAGE_MENU));

INSTANTIATE_TEST_SUITE_P(LanguageLibrary, TemplateTexts,
                         testing::Values(IDD_PAGE_APPEARANCE, IDD_PAGE_POSITION, IDD_PAGE_BEHAVIOR, IDD_PAGE_LABEL,
                                         IDD_PAGE_EXCLUSIONS, IDD_PAGE_PERFORMANCE, IDD_PAGE_MENU, IDD_IMAGE_LOAD,
                                         IDD_LANGUAGE, IDD_ITEM_PROPERTIES, IDD_ADD_DOCKLET));

} // namespace
