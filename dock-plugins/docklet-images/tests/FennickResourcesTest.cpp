// Fennick.dll opened as a data file, as the settings pages open it: each picture is a PNG
// with alpha at its size, in English (United States), and the version resource is right.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fennick/FennickResources.h"

namespace {

struct LoadedLibrary {
    HMODULE module = LoadLibraryExW(FENNICK_DLL_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ~LoadedLibrary() {
        if (module != nullptr)
            FreeLibrary(module);
    }
};

unsigned ReadBigEndian(const unsigned char* bytes) {
    return (unsigned{bytes[0]} << 24) | (unsigned{bytes[1]} << 16) | (unsigned{bytes[2]} << 8) | bytes[3];
}

struct Picture {
    int id;
    unsigned width;
    unsigned height;
};

TEST(FennickResources, EachPictureIsAnEnglishRgbaPngOfItsSize) {
    LoadedLibrary library;
    ASSERT_NE(library.module, nullptr);
    const Picture pictures[] = {{IDR_PNG_SCREEN, 134, 123}, {IDR_PNG_TAGS, 32, 32},
                                {IDR_PNG_WINDOW_ARROWS, 32, 32}, {IDR_PNG_LABEL, 32, 32},
                                {IDR_PNG_WINDOW_EXCLUDE, 32, 32}, {IDR_PNG_GEAR, 32, 32}};
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.id);
        HRSRC resource = FindResourceExW(library.module, MAKEINTRESOURCEW(10) /* RT_RCDATA */,
                                         MAKEINTRESOURCEW(picture.id), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        ASSERT_NE(resource, nullptr);
        const DWORD size = SizeofResource(library.module, resource);
        const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(library.module, resource)));
        ASSERT_NE(bytes, nullptr);
        ASSERT_GE(size, 33u);
        // Signature, then the IHDR chunk: width, height, bit depth, colour type.
        EXPECT_EQ(std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8), 0);
        EXPECT_EQ(std::memcmp(bytes + 12, "IHDR", 4), 0);
        EXPECT_EQ(ReadBigEndian(bytes + 16), picture.width);
        EXPECT_EQ(ReadBigEndian(bytes + 20), picture.height);
        EXPECT_EQ(bytes[24], 8);
        EXPECT_EQ(bytes[25], 6);
    }
}

TEST(FennickResources, VersionIsZeroOneOneZeroPrivateBuild27) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(FENNICK_DLL_PATH, &ignored);
    ASSERT_GT(size, 0u);
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(FENNICK_DLL_PATH, 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 0));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(1, 0));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, 1));

    wchar_t* privateBuild = nullptr;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\040904b0\\PrivateBuild",
                               reinterpret_cast<void**>(&privateBuild), &length));
    EXPECT_STREQ(privateBuild, L"27");
}

}  // namespace

namespace {

// Loaded as code, the library starts with its do-nothing entry point and its one export
// answers null.
TEST(FennickLibrary, LoadsAndItsVersionExportAnswersNull) {
    HMODULE module = LoadLibraryW(FENNICK_DLL_PATH);
    ASSERT_NE(module, nullptr);
    using VersionFunction = const wchar_t* (*)();
    // The name the platform's usual compiler gives const wchar_t* FennickGetVersion() on
    // each architecture (a 64-bit pointer carries the E).
#ifdef _WIN64
    const char* exportName = "?FennickGetVersion@@YAPEB_WXZ";
#else
    const char* exportName = "?FennickGetVersion@@YAPB_WXZ";
#endif
    auto version = reinterpret_cast<VersionFunction>(reinterpret_cast<void*>(GetProcAddress(module, exportName)));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), nullptr);
    FreeLibrary(module);
}

}  // namespace
