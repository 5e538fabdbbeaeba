// Window capture and SnapshotCache: real captures of an own window and of other programs'
// windows (the fixture's pattern, Notepad) through both paths, and the cache's bookkeeping
// and candidacy with fake captures.
#include "Capture.h"
#include "FixtureProcess.h"
#include "KeyInput.h"
#include "PixelAccess.h"
#include "SettingsStore.h"
#include "SnapshotCache.h"
#include "TempAppData.h"
#include "WindowUtils.h"

#include "fixtures/FixturePattern.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Fills the client area red for both ways a picture can be asked for: WM_PAINT draws to the
// screen, WM_PRINTCLIENT into a device context handed over by the sender. Handling just one of
// them would leave the red out wherever the other is used.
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
        // BeginPaint also marks the update region as painted. Without the BeginPaint and EndPaint
        // pair the system would go on sending WM_PAINT.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        fill(dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT)
    {
        // Here the target device context comes in wParam and belongs to the sender, so it is
        // neither begun nor released.
        fill(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// An own top-level window that paints itself red, of a class named as asked.
struct OwnWindow
{
    HWND handle = nullptr;
    // A copy of the name, because the destructor needs it again to unregister the class.
    std::wstring className;

    // On return the window has been created, shown and painted, so a test can take its picture at
    // once. The default WS_POPUP style has no frame or caption, which makes the client area the
    // whole window and the red share easy to predict.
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
        // Shown without activation, so that creating a test window does not take the keyboard
        // focus.
        ShowWindow(handle, SW_SHOWNOACTIVATE);
        // Sends WM_PAINT directly to the window procedure instead of waiting for a message loop,
        // which the constructor does not run.
        UpdateWindow(handle);
    }
    ~OwnWindow()
    {
        // The window goes first: a class cannot be unregistered while a window of it still exists.
        DestroyWindow(handle);
        UnregisterClassW(className.c_str(), GetModuleHandleW(nullptr));
    }
};

// Gives the fraction of pure red pixels, from 0 to 1. A bitmap that is not a 32-bit DIB gives 0,
// so an unusable picture fails a "more than half" check instead of being read in the wrong format.
double RedShare(DibBitmap& bitmap)
{
    if (!bitmap.IsDib() || bitmap.bitsPerPixel != 32)
        return 0;
    // GDI may still hold drawing calls in a batch. They must be carried out before the pixels are
    // read straight from memory.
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
    // A test may change the size and the black pixels between captures, and reads in count how
    // often a capture was asked for. Zeros must not exceed width × height, as the fill loop does
    // not check it.
    int width = 10, height = 10, zeros = 0, count = 0;
    FakeCaptures()
    {
        // The hook keeps a pointer to this object, so the object must stay where it is until the
        // destructor takes the hook out again.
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

// Makes distinct handle values that serve as cache keys. The offset keeps FakeHandle(0) from being
// a null handle.
HWND FakeHandle(int n)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1000 + n));
}

// The caller gets ownership, which the tests pass on to Store. At 32 bits a picture counts 4 × w ×
// h bytes, so 10 × 10 is 400.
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
        // Forces one path per round: the first uses PrintWindow, the second has to do without it.
        // The same checks then hold for both.
        SetPrintWindowUnavailableForTesting(!printWindow);
        EXPECT_EQ(IsPrintWindowAvailable(), printWindow);
        std::unique_ptr<DibBitmap> picture(CaptureWindow(window.handle));
        ASSERT_TRUE(picture->valid);
        EXPECT_EQ(picture->width, 200);
        EXPECT_EQ(picture->height, 150);
        // Of 30,000 pixels more than 15,000 must be red. A blank or black picture of the right
        // size would pass the checks above but not this one.
        EXPECT_GT(RedShare(*picture), 0.5);
    }
    // The switch is not tied to an object, so it would carry over into later tests if it were not
    // put back.
    SetPrintWindowUnavailableForTesting(false);
}

namespace
{
RECT RectOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Waits until the screen shows the window as it is painted (a point of it has the colour).
bool WaitForScreen(HWND window, POINT inWindow, uint32_t colour)
{
    // Polls a single screen pixel, reading the window's rectangle anew each time so that a window
    // still being placed is followed. The result tells whether the colour appeared before the
    // limit.
    return PumpUntil([&] {
        const RECT rect = RectOf(window);
        DibBitmap screen;
        // Right and bottom are exclusive, so adding 1 gives a picture of exactly one pixel, read
        // at 0, 0.
        ScreenPicture(screen, RECT{rect.left + inWindow.x, rect.top + inWindow.y, rect.left + inWindow.x + 1,
                                   rect.top + inWindow.y + 1});
        return Rgb32(screen, 0, 0) == colour;
    }, 10000);
}
} // namespace

TEST(CaptureTest, AnotherProgramsWindowWithItsOwnPixelsAndFrame)
{
    FixtureProcess::Window spec;
    spec.title = L"Pattern program";
    // 520 - 120 and 390 - 90 give the 400 × 300 expected of the picture below.
    spec.rect = RECT{120, 90, 520, 390};
    spec.pattern = true;
    FixtureProcess program(spec);
    HWND window = program.Handle();
    ASSERT_NE(window, nullptr);
    // The other program paints in its own time. Without this wait the reference picture of the
    // screen could be taken before the pattern is there.
    ASSERT_TRUE(WaitForScreen(window, FixtureQuadrantCentre(window, 0, 0), FixturePatternPixel(0, 0)));
    DibBitmap screen;
    ScreenPicture(screen, RectOf(window));
    for (bool printWindow : {true, false})
    {
        SCOPED_TRACE(printWindow ? "PrintWindow" : "repaint and copy");
        SetPrintWindowUnavailableForTesting(!printWindow);
        std::unique_ptr<DibBitmap> picture(CaptureWindow(window));
        ASSERT_TRUE(picture->valid);
        EXPECT_EQ(picture->width, 400);
        EXPECT_EQ(picture->height, 300);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
            {
                // The point counts from the window's corner, not the client area's, so it can be
                // used directly as a pixel position in the picture.
                const POINT p = FixtureQuadrantCentre(window, column, row);
                EXPECT_EQ(Rgb32(*picture, p.x, p.y), FixturePatternPixel(column, row)) << column << "," << row;
            }
        // Frame and caption included, at their places: the picture is what the screen shows.
        EXPECT_GT(NearShare(*picture, screen), 0.97);
    }
    SetPrintWindowUnavailableForTesting(false);
}

TEST(CaptureTest, AMaximizedWindowBesideTheProgressPopupMovedOutOfSight)
{
    // A maximized window reaches past the screen's edges by its frame; the progress popup,
    // moved out of sight before the pictures under it are taken again, lies just left of the
    // screen, over that frame and nothing the screen shows.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    FixtureProcess::Window spec;
    spec.title = L"Maximized program";
    // Reaches 4 pixels past the left, top and right edges of the screen, as a maximized window's
    // frame does.
    spec.rect = RECT{-4, -4, width + 4, height - 16};
    spec.pattern = true;
    spec.front = true;
    FixtureProcess program(spec);
    HWND window = program.Handle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitForScreen(window, FixtureQuadrantCentre(window, 0, 0), FixturePatternPixel(0, 0)));
    // Covers x from -87 up to, but not including, 0. It therefore overlaps the window's 4 columns
    // left of the screen, in the top 76 rows, and no column from 0 on.
    OwnWindow popup(L"VistrelPopupAway", L"", -87, 0, 87, 76);
    // Topmost, so that it really lies above the other program's window in that strip.
    SetWindowPos(popup.handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    std::unique_ptr<DibBitmap> picture(CaptureWindow(window));
    ASSERT_TRUE(picture->valid);
    // Tells a picture that came out blank apart from one in which a single quadrant is wrong.
    EXPECT_FALSE(picture->IsOneColour());
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
        {
            const POINT p = FixtureQuadrantCentre(window, column, row);
            EXPECT_EQ(Rgb32(*picture, p.x, p.y), FixturePatternPixel(column, row)) << column << "," << row;
        }
}

TEST(CaptureTest, NotepadInTheCacheWithItsOwnPixels)
{
    // Declared first and so destroyed last: the temporary folder outlives the settings and the
    // cache.
    TempAppData appData;
    SettingsStore settings;
    SnapshotCache cache(settings);
    FixtureProcess notepad(L"notepad.exe");
    HWND window = notepad.Handle();
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, HWND_TOP, 150, 120, 520, 380, SWP_SHOWWINDOW);
    // Its empty text area is white once it has painted.
    RECT client = {};
    GetClientRect(window, &client);
    POINT middle = {client.right / 2, client.bottom / 2};
    // The middle of the client area goes to screen coordinates and then, less the window's corner,
    // to a position in the picture, which includes frame and caption.
    ClientToScreen(window, &middle);
    const RECT rect = RectOf(window);
    ASSERT_TRUE(WaitForScreen(window, POINT{middle.x - rect.left, middle.y - rect.top}, 0xFFFFFFu));
    DibBitmap screen;
    ScreenPicture(screen, rect);

    wchar_t title[200] = {};
    GetWindowTextW(window, title, 200);
    // The title is read from the window because the cache compares it with the stored one. The
    // returned picture stays the cache's own, hence no smart pointer here.
    DibBitmap* picture = cache.Get(window, title, false);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->valid);
    EXPECT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(cache.totalBytes, picture->ByteSize());
    EXPECT_EQ(Rgb32(*picture, middle.x - rect.left, middle.y - rect.top), 0xFFFFFFu);
    EXPECT_GT(NearShare(*picture, screen), 0.97);
}

TEST(CaptureTest, AWindowThatClosedGivesNoPictureAndNoBytes)
{
    TempAppData appData;
    SettingsStore settings;
    SnapshotCache cache(settings);
    HWND gone = nullptr;
    {
        // The inner scope destroys the window while its handle value lives on, as happens when a
        // program closes between being listed and being captured.
        OwnWindow window(L"VistrelClosing", L"Closing", 50, 50, 200, 150);
        gone = window.handle;
    }
    for (bool printWindow : {true, false})
    {
        SCOPED_TRACE(printWindow ? "PrintWindow" : "repaint and copy");
        SetPrintWindowUnavailableForTesting(!printWindow);
        std::unique_ptr<DibBitmap> picture(CaptureWindow(gone));
        EXPECT_FALSE(picture->valid);
        EXPECT_EQ(picture->ByteSize(), 0);
        // A failed capture must leave the byte total at 0 on both paths, or the budget would be
        // charged for pictures that hold nothing.
        cache.AddCapture(gone, L"Closing");
        EXPECT_EQ(cache.totalBytes, 0);
    }
    SetPrintWindowUnavailableForTesting(false);
}

// Each test gets a new fixture, so count starts at 0 and the capture hook is removed afterwards.
// No test of this group photographs a real window, even where it opens one.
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
    // The same window and title give back the very same bitmap, without a capture.
    EXPECT_EQ(cache.Get(FakeHandle(1), L"One", false), first);
    EXPECT_EQ(fakes.count, 1);
    // With true as the last argument Get takes no picture: a changed title gives null and count
    // stays at 1. With false, the next call captures again and replaces the entry.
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
    // The first 10 × 10 picture must be taken off when its window is stored again: 800 + 1200 =
    // 2000 bytes, not 2400. Removing window 2 then leaves 1200.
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
    // A real window that could be prefetched, so that a count of 0 comes from the budget and not
    // from having nothing to capture.
    OwnWindow window(L"VistrelPrefetch", L"Prefetch me", 60, 60, 100, 80);
    cache.PrefetchAll();
    EXPECT_EQ(fakes.count, 0);
    for (int i = 0; i < 3; ++i)
        cache.Store(FakeHandle(i), L"x", Bitmap(10, 10));
    // Three pictures of 400 bytes exceed a budget of 0, yet the newest one stays: entries leave
    // from the front, the oldest first.
    cache.Trim();
    ASSERT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(cache.entries.front().window, FakeHandle(2));
}

TEST_F(SnapshotCacheTest, PrefetchOffEmptiesTheCacheAndFreesEveryBitmap)
{
    // The live count covers the whole process, so the test compares with this starting value
    // rather than with 0.
    const int before = DibBitmap::LiveCount();
    {
        settings.Set("maxpresize", L"0");
        settings.Set("prefetch", L"true");
        SnapshotCache cache(settings);
        cache.Store(FakeHandle(1), L"a", Bitmap(10, 10));
        cache.Store(FakeHandle(2), L"b", new DibBitmap); // never created: not valid
        // Storing for window 2 again must free the bitmap it replaces: three were handed over, two
        // remain. It holds for a bitmap without pixels too.
        cache.Store(FakeHandle(2), L"b", new DibBitmap);
        EXPECT_EQ(DibBitmap::LiveCount(), before + 2);
        settings.Set("prefetch", L"false");
        // The cache picks up the changed setting on Reload. Turning prefetch off there empties the
        // list, the index and the byte total together.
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

// With "prefetch" on, pictures outlive views: a window that closed since gives its picture
// back at the next prefetch step, while an open window's picture stays.
TEST_F(SnapshotCacheTest, PrefetchStepFreesThePicturesOfClosedWindows)
{
    settings.Set("prefetch", L"true");
    SnapshotCache cache(settings);
    OwnWindow open(L"VistrelStaysOpen", L"Open", 60, 60, 100, 80);
    HWND closed = nullptr;
    {
        OwnWindow window(L"VistrelCloses", L"Closes", 200, 60, 100, 80);
        closed = window.handle;
        // Stored while the window is open. The end of this scope closes the window, leaving an
        // entry whose handle is no longer valid.
        cache.Store(closed, L"Closes", Bitmap(40, 30));
    }
    cache.Store(open.handle, L"Open", Bitmap(10, 10));
    const int before = DibBitmap::LiveCount();
    cache.PrefetchStep();
    EXPECT_EQ(cache.index.count(closed), 0u);
    EXPECT_EQ(cache.index.count(open.handle), 1u);
    int64_t stored = 0;
    // Adds up the total afresh from the entries, as the step may have added a picture of any
    // window on the desktop and no fixed number would do.
    for (const CacheEntry& entry : cache.entries)
        stored += entry.bitmap ? entry.bitmap->ByteSize() : 0;
    EXPECT_EQ(cache.totalBytes, stored);
    // The step may have taken one new picture of a window on the screen.
    EXPECT_LE(DibBitmap::LiveCount(), before - 1 + fakes.count);
}

TEST_F(SnapshotCacheTest, CandidacyTable)
{
    // Exclusions match a part of the title or class in any case: SECRET is found in "My Secret
    // Notes", ClassXyz in "VistrelClassXYZ".
    settings.SetWindowExcludes({L"SECRET", L"ClassXyz"});
    SnapshotCache cache(settings);
    cache.Reload();
    const std::vector<MonitorRect> monitors = GetMonitorRects();

    // The reference case. The windows below depart from it in the trait their row in the table
    // names, so a wrong answer points to one rule.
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
    // The form without a monitor list must agree with the one used in the table.
    EXPECT_TRUE(cache.IsCandidate(ordinary.handle));
}
