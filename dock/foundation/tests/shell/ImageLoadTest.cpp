// Loading pictures: PNG resources of the image library, image and icon files, icon group
// resources, file-type icons from a registry fixture, shell icons and image lists.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestImages.h"
#include "TestSupport.h"
#include "foundation/ImageListEx.h"
#include "foundation/ImageLoad.h"
#include "foundation/ShellIcons.h"

namespace {

// Runs the loaders on pictures of known size and compares width, format or sampled pixels; a
// failed load shows as null, false or 0. The input comes from the library named by FENNICK_PATH,
// from fixture files beside the test program, from files written to a temporary folder and from
// file types registered for one scope. Bitmaps are held in unique_ptr, while icons handed out
// through the large parameter are destroyed by the test. A FileTypeFixture has to live across the
// GetFileTypeIcon call it serves, because its destructor removes the keys.
std::wstring FennickPath()
{
    const wchar_t* path = _wgetenv(L"FENNICK_PATH");
    return path != nullptr ? path : L"";
}

// Reads the width from the colour bitmap, or from the mask when the icon is monochrome and has no
// colour bitmap. A handle that is not an icon gives 0. GetIconInfo creates new bitmaps for the
// caller, so both are deleted here.
int IconWidth(HICON icon)
{
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// A file type under HKEY_CLASSES_ROOT itself (Wine does not merge the user's classes),
// removed again when the scope ends.
class FileTypeFixture {
public:
    // The extension must begin with a dot, which is skipped to form the class name: ".foundtesta"
    // gives "foundtestafile". The default value of the extension key names that class, and the
    // DefaultIcon key of the class holds the icon text.
    FileTypeFixture(const wchar_t* extension, const std::wstring& defaultIcon)
        : extension(extension), className(std::wstring(extension + 1) + L"file")
    {
        SetDefault(this->extension, className);
        SetDefault(className + L"\\DefaultIcon", defaultIcon);
    }
    ~FileTypeFixture()
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, extension.c_str());
        // The class key has a DefaultIcon subkey, so the whole tree is deleted; RegDeleteKeyW
        // refuses a key that has subkeys.
        RegDeleteTreeW(HKEY_CLASSES_ROOT, className.c_str());
    }

private:
    static void SetDefault(const std::wstring& key, const std::wstring& value)
    {
        // A null value name writes the default value of the key, and a missing key is created. The
        // size is in bytes and counts the terminating null.
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    std::wstring extension;
    std::wstring className;
};

} // namespace

TEST(PngResources, AllPicturesOfTheImageLibrary)
{
    const std::wstring library = FennickPath();
    ASSERT_NE(GetFileAttributesW(library.c_str()), INVALID_FILE_ATTRIBUTES);
    struct Case {
        int id;
        UINT width;
        UINT height;
    };
    const Case cases[] = {{1000, 134, 123}, {1001, 32, 32}, {1002, 32, 32},
                          {1003, 32, 32},   {1004, 32, 32}, {1005, 32, 32}};
    for (const Case& c : cases) {
        std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(library.c_str(), c.id));
        ASSERT_NE(bitmap, nullptr) << c.id;
        EXPECT_EQ(bitmap->GetWidth(), c.width) << c.id;
        EXPECT_EQ(bitmap->GetHeight(), c.height) << c.id;
        EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppARGB) << c.id;
        // Pictures with alpha: some pixel is not fully opaque.
        bool translucent = false;
        // Both loop conditions test the flag, so the scan ends at the first pixel that is not
        // opaque.
        for (UINT y = 0; y < c.height && !translucent; ++y) {
            for (UINT x = 0; x < c.width && !translucent; ++x) {
                Gdiplus::Color colour;
                bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &colour);
                translucent = colour.GetA() != 255;
            }
        }
        EXPECT_TRUE(translucent) << c.id;
    }
    EXPECT_EQ(LoadPngResource(library.c_str(), 999), nullptr);
}

TEST(PngResources, MissingLibraryOrResource)
{
    EXPECT_EQ(LoadPngResource(L"C:\\no\\such\\library.dll", 1000), nullptr);
    // This library exists, but it has no picture under the id, so the lookup fails instead of the
    // file.
    const std::wstring fixture = BesideTestProgram(L"foundation_icon_fixture.dll");
    EXPECT_EQ(LoadPngResource(fixture.c_str(), 1000), nullptr);
}

TEST(ImageFiles, BitmapFileIsReadAndReleased)
{
    const suite::test::TempFolder folder(L"foundation-images");
    const std::wstring path = folder / L"picture.png";
    {
        Gdiplus::Bitmap source(20, 10, PixelFormat32bppARGB);
        Gdiplus::Graphics(&source).Clear(Gdiplus::Color(100, 0, 0, 255));
        ASSERT_TRUE(SavePng(source, path));
    }
    // Zero width and height ask for the picture's own size, here 20 x 10.
    std::unique_ptr<Gdiplus::Bitmap> natural(LoadBitmapFile(path.c_str(), PixelFormat32bppARGB, 0, 0));
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->GetWidth(), 20u);
    EXPECT_EQ(natural->GetHeight(), 10u);
    std::unique_ptr<Gdiplus::Bitmap> item(LoadItemImage(path.c_str(), 40, 40));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWidth(), 40u);
    // The file is not held open by the bitmaps.
    EXPECT_TRUE(DeleteFileW(path.c_str()));

    // The file was deleted above, so the same path now stands for a missing file.
    EXPECT_EQ(LoadItemImage(path.c_str(), 40, 40), nullptr);
    EXPECT_EQ(LoadItemImage(nullptr, 40, 40), nullptr);
    EXPECT_EQ(LoadBitmapFile(path.c_str(), PixelFormat32bppARGB, 0, 0), nullptr);
    // Too large to draw: nothing is handed out.
    const std::wstring again = folder / L"again.png";
    {
        Gdiplus::Bitmap source(4, 4, PixelFormat32bppARGB);
        ASSERT_TRUE(SavePng(source, again));
    }
    // 2^30 pixels on each side at 4 bytes a pixel would need 2^62 bytes.
    EXPECT_EQ(LoadBitmapFile(again.c_str(), PixelFormat32bppARGB, 1 << 30, 1 << 30), nullptr);
}

TEST(ImageFiles, IconFiles)
{
    const std::wstring ico = BesideTestProgram(L"sizes-16-32-48.ico");
    std::unique_ptr<Gdiplus::Bitmap> icon(LoadIconFileBitmap(ico.c_str(), 48, 48));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetWidth(), 48u);
    Gdiplus::Color colour;
    // The centre pixel shows which entry of the icon file was used.
    icon->GetPixel(24, 24, &colour);
    EXPECT_EQ(colour.GetValue(), 0xFF0000FFu); // the 48-pixel entry is blue

    std::unique_ptr<Gdiplus::Bitmap> item(LoadItemImage(ico.c_str(), 64, 64));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWidth(), 64u);
    EXPECT_EQ(item->GetHeight(), 64u);
}

TEST(IconGroups, LargestEntryAndTruncatedGroups)
{
    const std::wstring fixture = BesideTestProgram(L"foundation_icon_fixture.dll");
    // Starts as a non-null dummy, so the null check below proves that the call wrote the
    // parameter.
    HICON large = nullptr, small = reinterpret_cast<HICON>(1);
    ASSERT_TRUE(LoadIconGroupResource(fixture.c_str(), MAKEINTRESOURCEW(1), large, small));
    EXPECT_EQ(IconWidth(large), 48);
    EXPECT_EQ(small, nullptr);
    DestroyIcon(large);

    // A header that counts more entries than the resource holds.
    EXPECT_FALSE(LoadIconGroupResource(fixture.c_str(), MAKEINTRESOURCEW(2), large, small));
    EXPECT_FALSE(LoadIconGroupResource(fixture.c_str(), nullptr, large, small));
    EXPECT_FALSE(LoadIconGroupResource(L"C:\\no\\such.dll", MAKEINTRESOURCEW(1), large, small));

    // The last argument is a position counted from zero, not a resource id: position 0 gives a
    // 48-pixel icon, as id 1 did above.
    ASSERT_TRUE(LoadIconGroupByIndex(fixture.c_str(), large, small, 0));
    EXPECT_EQ(IconWidth(large), 48);
    DestroyIcon(large);
    EXPECT_FALSE(LoadIconGroupByIndex(fixture.c_str(), large, small, 1));
    EXPECT_FALSE(LoadIconGroupByIndex(fixture.c_str(), large, small, 7));
}

TEST(FileTypeIcons, RegistryFixtures)
{
    const std::wstring fixture = BesideTestProgram(L"foundation_icon_fixture.dll");
    HICON large = nullptr, small = nullptr;
    {
        // Every file of the type has its own icon.
        FileTypeFixture type(L".foundtesta", L"%1");
        EXPECT_EQ(GetFileTypeIcon(L"C:\\x\\picture.foundtesta", large, small, 48, 48), 0);
    }
    {
        FileTypeFixture type(L".foundtestb", L"\"%1\"");
        // Quotes around the placeholder make no difference: the result is 0 again, with no icon
        // for the type.
        EXPECT_EQ(GetFileTypeIcon(L"C:\\x\\picture.foundtestb", large, small, 48, 48), 0);
    }
    {
        // A negative index is a resource id.
        FileTypeFixture type(L".foundtestc", fixture + L",-1");
        // The result 1 comes with an icon in large, which the test then owns.
        ASSERT_EQ(GetFileTypeIcon(L"C:\\x\\picture.foundtestc", large, small, 48, 48), 1);
        EXPECT_EQ(IconWidth(large), 48);
        DestroyIcon(large);
    }
    {
        // An index that is not negative is a position, so ",0" leads to an icon of the same width
        // as ",-1".
        FileTypeFixture type(L".foundtestd", fixture + L",0");
        ASSERT_EQ(GetFileTypeIcon(L"C:\\x\\picture.foundtestd", large, small, 48, 48), 1);
        EXPECT_EQ(IconWidth(large), 48);
        DestroyIcon(large);
    }
}

TEST(FileTypeIcons, IconPathLongerThanItsBufferOnceExpanded)
{
    // The registered text is short; the variable in it makes the path longer than 520
    // characters, all of them needed: the detour through "d\.." steps leads back to the
    // folder that holds the icon file.
    std::wstring detour;
    // Each step adds 5 characters, so the loop ends at 605, beyond 520 even before the folder is
    // counted. Windows resolves the ".." steps as text, so no folder named d has to exist.
    while (detour.size() <= 600)
        detour += L"d\\..\\";
    const std::wstring folder = BesideTestProgram(L"") + detour;
    ASSERT_TRUE(SetEnvironmentVariableW(L"FOUNDTEST_ICON_FOLDER", folder.c_str()));
    // No separator follows the variable, because the detour already ends in a backslash.
    FileTypeFixture type(L".foundteste", L"%FOUNDTEST_ICON_FOLDER%sizes-16-32-48.ico");
    HICON large = nullptr, small = nullptr;
    ASSERT_EQ(GetFileTypeIcon(L"C:\\x\\picture.foundteste", large, small, 32, 32), 1);
    EXPECT_EQ(IconWidth(large), 32);
    DestroyIcon(large);
    // A null value removes the variable, so later tests do not see it.
    SetEnvironmentVariableW(L"FOUNDTEST_ICON_FOLDER", nullptr);
}

TEST(ShellIcons, ProgramIconAndSystemImageList)
{
    wchar_t notepad[MAX_PATH] = {};
    GetWindowsDirectoryW(notepad, MAX_PATH);
    wcscat(notepad, L"\\notepad.exe");
    // Zero sizes mean 128 x 128 here, unlike LoadBitmapFile, where they keep the natural size.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadShellIconBitmap(notepad, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 128u);
    EXPECT_EQ(bitmap->GetHeight(), 128u);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppARGB);

    HICON listed = GetSystemImageListIcon(notepad);
    EXPECT_NE(listed, nullptr);
    if (listed != nullptr)
        DestroyIcon(listed);
    EXPECT_EQ(GetSystemImageListIcon(L"C:\\no\\such\\file.txt"), nullptr);
}

TEST(ImageLists, ThumbnailsAreAdded)
{
    // The list starts with no images and grows by 4, so the count below is the number of
    // successful adds.
    HIMAGELIST list = ImageList_Create(32, 32, ILC_COLOR32, 0, 4);
    ASSERT_NE(list, nullptr);
    CImageListEx images(list);
    images.AddImageFile(L"C:\\no\\such\\picture.png", 32, 32);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    images.AddBitmap(nullptr, 32, 32);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);

    Gdiplus::Bitmap bitmap(64, 64, PixelFormat32bppARGB);
    // ImageList_Add would cut a 64-pixel-wide bitmap into two 32-pixel images; a count of 1 shows
    // that it was scaled first.
    images.AddBitmap(&bitmap, 32, 32);
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    images.AddIconFile(BesideTestProgram(L"sizes-16-32-48.ico").c_str(), 32, 32);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    ImageList_Destroy(list);
}
