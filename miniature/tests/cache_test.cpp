// Window capture and SnapshotCache: real captures of an own window through both paths,
// and the cache's bookkeeping and candidacy with fake captures.
#include "Capture.h"
#include "SettingsStore.h"
#include "SnapshotCache.h"
#include "TempAppData.h"
#include "WindowUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
LRESULT CALLBACK RedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto fill = [window](HDC dc) {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &client, red);
        DeleteObject(red);
    };
    if (message == WM_PAINT)
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        fill(dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT)
    {
        fill(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// An own top-level window that paints itself red, of a class named as asked.
struct OwnWindow
{
    HWND handle = nullptr;
    std::wstring className;

    OwnWindow(const wchar_t* cls, const wchar_t* title, int x, int y, int w, int h, DWORD style = WS_POPUP)
        : className(cls)
    {
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        info.lpfnWndProc = RedWindowProc;
        info.hInstance = GetModuleHandleW(nullptr);
        info.lpszClassName = cls;
        RegisterClassExW(&info);
        handle = CreateWindowExW(0, cls, title, style, x, y, w, h, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ShowWindow(handle, SW_SHOWNOACTIVATE);
        UpdateWindow(handle);
    }
    ~OwnWindow()
    {
        DestroyWindow(handle);
        UnregisterClassW(className.c_str(), GetModuleHandleW(nullptr));
    }
};

double RedShare(DibBitmap& bitmap)
{
    if (!bitmap.IsDib() || bitmap.bitsPerPixel != 32)
        return 0;
    GdiFlush();
    int red = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            red += (static_cast<uint32_t*>(bitmap.Row(y))[x] & 0xFFFFFFu) == 0xFF0000u;
    return static_cast<double>(red) / (bitmap.width * bitmap.height);
}

// Fake captures: w × h 32-bit bitmaps with the first `zeros` pixels black.
struct FakeCaptures
{
    int width = 10, height = 10, zeros = 0, count = 0;
    FakeCaptures()
    {
        SetCaptureForTesting([this](HWND) {
            ++count;
            auto* bitmap = new DibBitmap;
            bitmap->Resize(width, height, 32);
            for (int i = 0; i < zeros; ++i)
                static_cast<uint32_t*>(bitmap->bits)[i] = 0;
            return bitmap;
        });
    }
    ~FakeCaptures() { SetCaptureForTesting(nullptr); }
};

HWND FakeHandle(int n)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1000 + n));
}

DibBitmap* Bitmap(int w, int h)
{
    auto* bitmap = new DibBitmap;
    bitmap->Resize(w, h, 32);
    return bitmap;
}
} // namespace

TEST(CaptureTest, OwnRedWindowThroughBothPaths)
{
    OwnWindow window(L"VistrelRedCapture", L"Red", 50, 50, 200, 150);
    for (bool printWindow : {true, false})
    {
        SCOPED_TRACE(printWindow ? "PrintWindow" : "repaint and copy");
        SetPrintWindowUnavailableForTesting(!printWindow);
        EXPECT_EQ(IsPrintWindowAvailable(), printWindow);
        std::unique_ptr<DibBitmap> picture(CaptureWindow(window.handle));
        ASSERT_TRUE(picture->valid);
        EXPECT_EQ(picture->width, 200);
        EXPECT_EQ(picture->height, 150);
        EXPECT_GT(RedShare(*picture), 0.5);
    }
    SetPrintWindowUnavailableForTesting(false);
}

class SnapshotCacheTest : public testing::Test
{
protected:
    TempAppData appData;
    SettingsStore settings;
    FakeCaptures fakes;
};

TEST_F(SnapshotCacheTest, GetCapturesAgainWhenTheTitleChanged)
{
    SnapshotCache cache(settings);
    DibBitmap* first = cache.Get(FakeHandle(1), L"One", false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(FakeHandle(1), L"One", false), first);
    EXPECT_EQ(fakes.count, 1);
    EXPECT_EQ(cache.Get(FakeHandle(1), L"Two", true), nullptr);
    EXPECT_EQ(fakes.count, 1);
    EXPECT_NE(cache.Get(FakeHandle(1), L"Two", false), nullptr);
    EXPECT_EQ(fakes.count, 2);
    EXPECT_EQ(cache.entries.size(), 1u);
}

TEST_F(SnapshotCacheTest, StoreReplacesAndKeepsTheByteTotal)
{
    SnapshotCache cache(settings);
    cache.Store(FakeHandle(1), L"a", Bitmap(10, 10));
    cache.Store(FakeHandle(2), L"b", Bitmap(20, 10));
    cache.Store(FakeHandle(1), L"a", Bitmap(30, 10));
    EXPECT_EQ(cache.entries.size(), 2u);
    EXPECT_EQ(cache.totalBytes, 4 * (20 * 10 + 30 * 10));
    EXPECT_EQ(cache.entries.back().window, FakeHandle(1)); // the newest
    cache.Remove(FakeHandle(2));
    EXPECT_EQ(cache.totalBytes, 4 * 30 * 10);
}

TEST_F(SnapshotCacheTest, ZeroBudgetPrefetchesNothingAndTrimKeepsOne)
{
    settings.Set("maxpresize", L"0");
    settings.Set("prefetch", L"true");
    SnapshotCache cache(settings);
    EXPECT_TRUE(cache.prefetch);
    OwnWindow window(L"VistrelPrefetch", L"Prefetch me", 60, 60, 100, 80);
    cache.PrefetchAll();
    EXPECT_EQ(fakes.count, 0);
    for (int i = 0; i < 3; ++i)
        cache.Store(FakeHandle(i), L"x", Bitmap(10, 10));
    cache.Trim();
    ASSERT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(cache.entries.front().window, FakeHandle(2));
}

TEST_F(SnapshotCacheTest, PrefetchOffEmptiesTheCacheAndFreesEveryBitmap)
{
    const int before = DibBitmap::LiveCount();
    {
        settings.Set("maxpresize", L"0");
        settings.Set("prefetch", L"true");
        SnapshotCache cache(settings);
        cache.Store(FakeHandle(1), L"a", Bitmap(10, 10));
        cache.Store(FakeHandle(2), L"b", new DibBitmap); // never created: not valid
        cache.Store(FakeHandle(2), L"b", new DibBitmap);
        EXPECT_EQ(DibBitmap::LiveCount(), before + 2);
        settings.Set("prefetch", L"false");
        cache.Reload();
        EXPECT_FALSE(cache.prefetch);
        EXPECT_TRUE(cache.entries.empty());
        EXPECT_TRUE(cache.index.empty());
        EXPECT_EQ(cache.totalBytes, 0);
        EXPECT_EQ(DibBitmap::LiveCount(), before);
        cache.Store(FakeHandle(3), L"c", new DibBitmap);
    }
    EXPECT_EQ(DibBitmap::LiveCount(), before); // the destructor frees the rest
}

TEST_F(SnapshotCacheTest, CandidacyTable)
{
    settings.SetWindowExcludes({L"SECRET", L"ClassXyz"});
    SnapshotCache cache(settings);
    cache.Reload();
    const std::vector<MonitorRect> monitors = GetMonitorRects();

    OwnWindow ordinary(L"VistrelOrdinary", L"Plain window", 100, 100, 200, 150);
    OwnWindow button(L"Button", L"A button", 100, 100, 200, 150);
    OwnWindow minimized(L"VistrelMinimized", L"Minimized", 100, 100, 200, 150, WS_OVERLAPPEDWINDOW);
    ShowWindow(minimized.handle, SW_MINIMIZE);
    OwnWindow secretTitle(L"VistrelTitled", L"My Secret Notes", 100, 100, 200, 150);
    OwnWindow secretClass(L"VistrelClassXYZ", L"Harmless", 100, 100, 200, 150);
    OwnWindow offscreen(L"VistrelOffscreen", L"Far away", 9000, 9000, 200, 150);
    OwnWindow empty(L"VistrelEmpty", L"Empty", 100, 100, 0, 0);
    struct Case
    {
        const char* name;
        HWND window;
        bool candidate;
    };
    const Case cases[] = {
        {"ordinary", ordinary.handle, true},
        {"class Button", button.handle, false},
        {"minimized", minimized.handle, false},
        {"exclusion in the title, other case", secretTitle.handle, false},
        {"exclusion in the class", secretClass.handle, false},
        {"off every work area", offscreen.handle, false},
        {"empty rectangle", empty.handle, false},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.window, nullptr) << c.name;
        EXPECT_EQ(cache.IsCandidateWindow(c.window, monitors), c.candidate) << c.name;
    }
    EXPECT_TRUE(cache.IsCandidate(ordinary.handle));
}
