// The path rules of the docklet bridge: INI file, folder and the image file asked for.
#include <gtest/gtest.h>

#include "BrindlePaths.h"

namespace {

using namespace brindle;

TEST(BrindlePaths, IniFileAndFolderOfADockletDll) {
    EXPECT_EQ(IniPathFromModulePath(L"C:\\Dock\\docklets\\Clock\\Clock.dll"), L"C:\\Dock\\docklets\\Clock\\Clock.ini");
    // The last '.' counts, wherever it stands.
    EXPECT_EQ(IniPathFromModulePath(L"C:\\my.dock\\Clock"), L"C:\\my.ini");
    EXPECT_EQ(IniPathFromModulePath(L"C:\\Dock\\Clock"), L"");
    EXPECT_EQ(IniPathFromModulePath(L""), L"");

    EXPECT_EQ(FolderFromModulePath(L"C:\\Dock\\docklets\\Clock\\Clock.dll"), L"C:\\Dock\\docklets\\Clock\\");
    EXPECT_EQ(FolderFromModulePath(L"C:/Dock/docklets/Clock/Clock.dll"), L"C:/Dock/docklets/Clock/");
    EXPECT_EQ(FolderFromModulePath(L"Clock.dll"), L"");
}

TEST(BrindlePaths, ImageRequests) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"C:\\Dock\\docklets\\Clock\\", L"moon.png", L"C:\\Dock\\icons\\moon.png"},
        {L"C:\\Dock\\docklets\\Clock\\", L"DockletPath:moon.png", L"C:\\Dock\\docklets\\Clock\\moon.png"},
        {L"C:/Dock/docklets/Clock/", L"sub\\sun.png", L"C:/Dock\\icons\\sub\\sun.png"},
        // Only a prefix at the start names the docklet's folder.
        {L"C:\\Dock\\docklets\\Clock\\", L"x DockletPath:moon.png", L"C:\\Dock\\icons\\x DockletPath:moon.png"},
        {L"", L"DockletPath:moon.png", L"DockletPath:moon.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageRequestPath(c.folder, c.text), c.expected) << c.text;
}

}  // namespace
