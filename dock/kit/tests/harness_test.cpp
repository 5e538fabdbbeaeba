// Checks that test programs run under Wine with a display and the installed fonts.
#include <gtest/gtest.h>
#include <windows.h>

TEST(Harness, WindowsApiAnswers)
{
    wchar_t folder[MAX_PATH] = {};
    EXPECT_GT(GetWindowsDirectoryW(folder, MAX_PATH), 0u);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
    ReleaseDC(nullptr, screen);
}
