// The about box: its version line read from files with and without version information,
// and the dialog itself (template of this program's own resources) on the test program
// folder's copy of Tolvane.exe, ended by Esc, the close box and OK.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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

} // namespace
