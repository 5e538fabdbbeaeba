// Shadow records and their edge windows on the virtual display: layout, buffers,
// painting read back from the DIBs, and the guards against dead or tiny targets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GdiplusFlat.h"
#include "Seams.h"
#include "ShadowGeometry.h"
#include "ShadowRecords.h"
#include "State.h"
#include "TestSupport.h"

namespace {

// Reports that there is no desktop window. SetUp puts it into the FindDesktopWindow hook, so edges
// are placed without one; the taskbar test depends on that.
HWND NoWindow() { return nullptr; }

// Each test starts from reset program state with a visible 400 by 300 target at (100, 100) and no
// shadow record yet. A test allocates its record, lays it out, then reads the result back from the
// edge windows and their DIBs.
class EdgeWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(StartGdiplus());
        RegisterPlainClasses({"EdgeTestTarget"}, true);
    }

    HWND target = nullptr;
    // Stays -1 until a test stores the result of AllocateShadow here. Edge and Pixel index the
    // table with it unchecked, so they may be called only after that.
    int index = -1;

    void SetUp() override {
        // The reset comes first; the looks, settings and hook set below would otherwise be at its
        // mercy.
        ResetProgramState();
        UseShippedLooks();
        g_settings.dropToBackground = 1;
        g_state.instance = GetModuleHandleA(nullptr);
        FindDesktopWindow = NoWindow;
        ASSERT_TRUE(RegisterEdgeWindowClass(g_state.instance));
        target = MakeTarget(100, 100, 400, 300, 0);
    }
    void TearDown() override {
        // Goes through the whole table instead of just index, because a test may allocate further
        // records. The edges are released while the record still holds their handles, and only
        // then is the record cleared.
        for (int i = 0; i < kShadowCapacity; ++i) {
            ReleaseShadowEdges(i);
            ClearShadow(i);
        }
        // Some tests destroy the target themselves, so the handle may already be dead here.
        if (IsWindow(target))
            DestroyWindow(target);
    }
    HWND MakeTarget(int x, int y, int w, int h, DWORD exStyle) {
        // The size is that of the outer frame, so the default target covers exactly 100..500 by
        // 100..400. The expected edge rectangles are worked out from these numbers.
        HWND window = CreateWindowExA(exStyle, "EdgeTestTarget", "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, w, h,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        PumpMessagesFor(50);
        return window;
    }
    ShadowEdge& Edge(int edge) { return g_shadows[index].edges[edge]; }
    // Pixel (x, y) counted from the top of the edge's bottom-up DIB.
    DWORD Pixel(int edge, int x, int y) {
        // The size comes from the bitmap, not from the band or the window, since a buffer can be
        // larger than what is painted in it. At 32 bits per pixel rows have no padding, so the
        // width alone is the row step. In a buffer 30 rows high, y = 0 reads memory row 29 and y =
        // 29 reads row 0. Coordinates are not range checked.
        DIBSECTION section{};
        GetObjectA(Edge(edge).dib, sizeof section, &section);
        auto* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
        int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
        return bits[(height - 1 - y) * width + x];
    }
    // The next visible window below; Wine slips its hidden IME windows in between.
    static HWND NextVisibleWindow(HWND window) {
        // Steps before it tests, so the starting window is never its own answer. At the bottom of
        // the z-order the result is null.
        do
            window = GetWindow(window, GW_HWNDNEXT);
        while (window && !IsWindowVisible(window));
        return window;
    }
    bool HasClass(HWND window, const char* name) {
        // Starts empty, so a null or dead window compares as a mismatch instead of reading an
        // unset buffer.
        char className[64] = "";
        GetClassNameA(window, className, sizeof className);
        return strcmp(className, name) == 0;
    }
};

TEST_F(EdgeWindowTest, LaysOutFourEdgesRightBehindTheTarget) {
    // A light backdrop behind the target, so the dark bands show on the screenshot.
    HWND backdrop = CreateWindowExA(0, "EdgeTestTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 600, nullptr, nullptr,
                                    nullptr, nullptr);
    SetForegroundWindow(target);
    // The backdrop was created after the target and covers its area, so the target has to be
    // raised above it again.
    SetWindowPos(target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpMessagesFor(100);
    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    ASSERT_GE(index, 0);
    LayoutShadow(index, 1, 0, 1, 1);
    PumpMessagesFor(200);
    // In the order left, right, bottom, top. The shadow reaches 30 pixels past the target at the
    // sides and below, but 20 above. The top band is 30 high, from 80 to 110, so its last 10 rows
    // lie behind the target.
    const RECT expected[4] = {{70, 80, 100, 400}, {500, 80, 530, 400}, {70, 400, 530, 430}, {70, 80, 530, 110}};
    for (int edge = 0; edge < 4; ++edge) {
        RECT rect;
        ASSERT_TRUE(GetWindowRect(Edge(edge).window, &rect));
        EXPECT_TRUE(EqualRect(&rect, &expected[edge])) << edge << ": " << rect.left << "," << rect.top;
        EXPECT_TRUE(IsWindowVisible(Edge(edge).window));
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(Edge(edge).window, GWLP_USERDATA)), kOwnWindowMarker);
    }
    // The backdrop is also visible and below the target, so this fails if the edges end up behind
    // it instead of directly behind the target.
    EXPECT_TRUE(HasClass(NextVisibleWindow(target), "SorvelEdgeClass"));

    // A screenshot of the area and the four buffers as pictures.
    HWND frame = CreateWindowExA(WS_EX_TRANSPARENT | WS_EX_LAYERED, "EdgeTestTarget", "", WS_POPUP, 40, 50, 520, 410,
                                 nullptr, nullptr, nullptr, nullptr);
    SaveWindowScreenshot(frame, "edges-screen.bmp");
    DestroyWindow(frame);
    DestroyWindow(backdrop);
    using CreateBitmapFn = GpStatus(WINAPI*)(INT, INT, INT, INT, BYTE*, void**);
    using SaveFn = GpStatus(WINAPI*)(void*, const WCHAR*, const CLSID*, const void*);
    using DisposeFn = GpStatus(WINAPI*)(void*);
    // Takes no reference on the library; GDI+ was started for the whole suite.
    HMODULE gdiplus = GetModuleHandleA("gdiplus.dll");
    auto create = reinterpret_cast<CreateBitmapFn>(reinterpret_cast<void*>(GetProcAddress(gdiplus, "GdipCreateBitmapFromScan0")));
    auto save = reinterpret_cast<SaveFn>(reinterpret_cast<void*>(GetProcAddress(gdiplus, "GdipSaveImageToFile")));
    auto dispose = reinterpret_cast<DisposeFn>(reinterpret_cast<void*>(GetProcAddress(gdiplus, "GdipDisposeImage")));
    const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    const wchar_t* names[4] = {L"edge-left.png", L"edge-right.png", L"edge-bottom.png", L"edge-top.png"};
    for (int edge = 0; edge < 4; ++edge) {
        DIBSECTION section{};
        GetObjectA(Edge(edge).dib, sizeof section, &section);
        int stride = section.dsBm.bmWidthBytes;
        // Bottom-up: start at the last row and step backwards. 0xE200B = 32 bpp premultiplied ARGB.
        BYTE* top = static_cast<BYTE*>(section.dsBm.bmBits) + stride * (section.dsBm.bmHeight - 1);
        void* bitmap = nullptr;
        // The negative stride makes GDI+ walk upwards through memory. For the 460 by 30 top edge
        // the stride is 1840, so the first picture row starts 1840 * 29 bytes into the bits. The
        // bitmap uses the DIB's memory directly and must be disposed of while the DIB lives.
        // Status 0 means success.
        if (create && create(section.dsBm.bmWidth, section.dsBm.bmHeight, -stride, 0xE200B, top, &bitmap) == 0) {
            save(bitmap, names[edge], &png, nullptr);
            dispose(bitmap);
        }
    }
}

TEST_F(EdgeWindowTest, PaintedBandsFallOffAwayFromTheTarget) {
    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    LayoutShadow(index, 1, 0, 1, 1);
    ShadowEdge& bottom = Edge(EDGE_BOTTOM);
    ASSERT_TRUE(bottom.dib);
    int middle = bottom.width / 2;
    // One above the largest alpha byte, so the first row passes whatever its value.
    int previous = 256;
    for (int y = 0; y < bottom.height; ++y) {
        int alpha = Pixel(EDGE_BOTTOM, middle, y) >> 24;
        EXPECT_LE(alpha, previous) << y;
        previous = alpha;
    }
    EXPECT_GT(static_cast<int>(Pixel(EDGE_BOTTOM, middle, 1) >> 24), 50);
    EXPECT_LT(static_cast<int>(Pixel(EDGE_BOTTOM, middle, bottom.height - 1) >> 24), 10);
    for (int edge = 0; edge < 4; ++edge) {
        for (int y = 0; y < Edge(edge).height; ++y) {
            for (int x = 0; x < Edge(edge).width; ++x) {
                DWORD p = Pixel(edge, x, y);
                DWORD a = p >> 24;
                // The pixels are premultiplied, so no colour channel may exceed its alpha: at
                // alpha 50 a red of 51 would be invalid. ASSERT ends the test at the first bad
                // pixel instead of reporting thousands.
                ASSERT_LE((p >> 16) & 0xFF, a);
                ASSERT_LE((p >> 8) & 0xFF, a);
                ASSERT_LE(p & 0xFF, a);
            }
        }
    }
}

TEST_F(EdgeWindowTest, MenuTopEdgeLeavesTheTargetAreaClear) {
    index = AllocateShadow(target, 1, KIND_MENU, 1);
    LayoutShadow(index, 1, 0, 1, 1);
    // The clip leaves (L, T, W - R - L, B - T) = (30, 20, 400, 10) untouched.
    for (int y = 20; y < 30; ++y) {
        // A step of 7 from column 30 ends exactly on 429, the last column of the clipped area, so
        // both side borders are checked.
        for (int x = 30; x < 430; x += 7)
            ASSERT_EQ(Pixel(EDGE_TOP, x, y), 0u) << x << "," << y;
    }
    EXPECT_NE(Pixel(EDGE_TOP, 215, 19) >> 24, 0u) << "above the clip the band stays";
}

TEST_F(EdgeWindowTest, OffsetsCreateAndDestroyEdges) {
    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    // The handle is kept apart from the record, to tell a destroyed window from one the record has
    // merely forgotten.
    HWND left = Edge(EDGE_LEFT).window;
    ASSERT_TRUE(left);
    g_settings.active.leftOffset = -15;
    // The changed offset reaches an existing record only through this call, which both destroys
    // and recreates the edge window. Visibility is checked only after the next layout.
    ConfigureShadow(index, 1, nullptr, 0);
    EXPECT_EQ(Edge(EDGE_LEFT).window, nullptr);
    EXPECT_FALSE(IsWindow(left));
    g_settings.active.leftOffset = 10;
    ConfigureShadow(index, 1, nullptr, 0);
    EXPECT_NE(Edge(EDGE_LEFT).window, nullptr);
    LayoutShadow(index, 1, 0, 1, 1);
    EXPECT_TRUE(IsWindowVisible(Edge(EDGE_LEFT).window));
}

TEST_F(EdgeWindowTest, BuffersOnlyGrow) {
    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    LayoutShadow(index, 1, 0, 1, 1);
    HBITMAP before[4];
    for (int edge = 0; edge < 4; ++edge)
        before[edge] = Edge(edge).dib;
    // The bottom band shrinks from 460 to 360 columns (300 plus 30 on each side) while its buffer
    // stays 460 wide. Column 400 therefore lies in the unused part, where old shadow pixels would
    // show if they were not cleared.
    SetWindowPos(target, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    LayoutShadow(index, 1, 0, 1, 1);
    for (int edge = 0; edge < 4; ++edge)
        EXPECT_EQ(Edge(edge).dib, before[edge]) << edge;
    // The part beyond the smaller band was cleared.
    EXPECT_EQ(Pixel(EDGE_BOTTOM, 400, 5), 0u);
    // The top and bottom bands now need 560 columns and outgrow their 460 wide buffers. The height
    // is back at 300, so the left edge needs the same 30 by 320 as at first and keeps its bitmap.
    SetWindowPos(target, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    LayoutShadow(index, 1, 0, 1, 1);
    EXPECT_NE(Edge(EDGE_TOP).dib, before[EDGE_TOP]);
    EXPECT_NE(Edge(EDGE_BOTTOM).dib, before[EDGE_BOTTOM]);
    EXPECT_EQ(Edge(EDGE_LEFT).dib, before[EDGE_LEFT]);
    EXPECT_EQ(Edge(EDGE_TOP).width, 560);
}

TEST_F(EdgeWindowTest, TinyHiddenAndDeadTargetsHideTheirEdges) {
    HWND tiny = CreateWindowExA(0, "EdgeTestTarget", "", WS_POPUP | WS_VISIBLE, 10, 10, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    // A second record beside index, so its edges are read from the table directly and not through
    // Edge.
    int small = AllocateShadow(tiny, 1, KIND_WINDOW, 0);
    LayoutShadow(small, 1, 0, 1, 1);
    // A target that is too small keeps its record; just its edges stay hidden and get no buffer.
    EXPECT_EQ(g_shadows[small].target, tiny);
    EXPECT_FALSE(IsWindowVisible(g_shadows[small].edges[EDGE_TOP].window));
    EXPECT_EQ(g_shadows[small].edges[EDGE_TOP].dib, nullptr);

    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    LayoutShadow(index, 1, 0, 1, 1);
    ShowWindow(target, SW_HIDE);
    LayoutShadow(index, 1, 0, 1, 1);
    EXPECT_FALSE(IsWindowVisible(Edge(EDGE_BOTTOM).window));
    ShowWindow(target, SW_SHOW);
    LayoutShadow(index, 1, 0, 1, 1);
    EXPECT_TRUE(IsWindowVisible(Edge(EDGE_BOTTOM).window));
    // The record still names the dead window here, and the layout has to notice that and hide the
    // edges.
    DestroyWindow(target);
    LayoutShadow(index, 1, 0, 1, 1);
    EXPECT_FALSE(IsWindowVisible(Edge(EDGE_BOTTOM).window));
    DestroyWindow(tiny);
}

TEST_F(EdgeWindowTest, EdgesWithoutAreaGetNoBuffer) {
    // Set before the record is allocated, so that the edges are made with these offsets from the
    // start. The target is alive and visible; the top edge stays hidden because it has no area.
    g_settings.active = ShadowLook{100, -15, -15, -15, 5, 0};
    g_settings.innerOffset = 5;
    HWND narrow = CreateWindowExA(0, "EdgeTestTarget", "", WS_POPUP | WS_VISIBLE, 10, 10, 16, 16, nullptr, nullptr,
                                  nullptr, nullptr);
    index = AllocateShadow(narrow, 1, KIND_WINDOW, 0);
    LayoutShadow(index, 1, 0, 1, 1);
    EXPECT_EQ(Edge(EDGE_TOP).dib, nullptr);
    EXPECT_FALSE(IsWindowVisible(Edge(EDGE_TOP).window));
    DestroyWindow(narrow);
}

TEST_F(EdgeWindowTest, IndexesOutsideTheTableChangeNothing) {
    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    // A byte copy of the whole table, taken with one live record in it, so a stray write to any
    // record shows up in the comparison.
    std::vector<char> before(reinterpret_cast<char*>(g_shadows), reinterpret_cast<char*>(g_shadows + kShadowCapacity));
    // The nearest invalid index on each side: one before the first record and one past the last.
    for (int bad : {-1, kShadowCapacity}) {
        ConfigureShadow(bad, 1, nullptr, 0);
        LayoutShadow(bad, 1, 0, 1, 1);
        PrepareEdgeBuffer(EDGE_TOP, bad, 10, 10);
        PaintTopEdge(bad, 10, 10, true);
        EXPECT_FALSE(PushEdge(EDGE_TOP, bad, nullptr, nullptr));
        ReleaseShadowEdges(bad);
        ClearShadow(bad);
    }
    EXPECT_EQ(memcmp(before.data(), g_shadows, before.size()), 0);
}

TEST_F(EdgeWindowTest, TaskbarEdgesSitBehindTheirTargetWithoutADesktopWindow) {
    // A topmost target lies above the ordinary windows, so its edges can be directly behind it
    // only if they are topmost too.
    HWND bar = MakeTarget(0, 900, 1280, 60, WS_EX_TOPMOST);
    index = AllocateShadow(bar, 0, KIND_TASKBAR, 1);
    LayoutShadow(index, 1, 0, 1, 1);
    EXPECT_TRUE(HasClass(NextVisibleWindow(bar), "SorvelEdgeClass"));
    // A top-level window (its owner, which GetParent names, keeps it off the taskbar).
    EXPECT_EQ(GetAncestor(Edge(EDGE_TOP).window, GA_PARENT), GetDesktopWindow());
    DestroyWindow(bar);
}

// At full opacity the rounded corners continue the bands beside them: across the join
// inside the TOP and BOTTOM edges and from the TOP edge's last row into the first band
// row of the LEFT and RIGHT edges, no pixel differs from its neighbour by more than the
// gradient's own step from one pixel to the next.
TEST_F(EdgeWindowTest, CornersMeetTheBandsWithoutAStep) {
    g_settings.active.alpha = 255;
    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    LayoutShadow(index, 1, 0, 1, 1);
    // D is the corner size. The TOP, LEFT and RIGHT windows start at the same screen row, so row D
    // - 1 of TOP and row D of a side edge are neighbours on screen.
    const int D = g_shadows[index].inner + g_shadows[index].edges[EDGE_BOTTOM].offset;
    RECT top, left, right;
    GetWindowRect(Edge(EDGE_TOP).window, &top);
    GetWindowRect(Edge(EDGE_LEFT).window, &left);
    GetWindowRect(Edge(EDGE_RIGHT).window, &right);
    const int W = top.right - top.left, leftWidth = left.right - left.left, rightWidth = right.right - right.left;
    auto alpha = [&](int edge, int x, int y) { return static_cast<int>(Pixel(edge, x, y) >> 24); };
    for (int edge : {EDGE_TOP, EDGE_BOTTOM}) {
        for (int y = 1; y < D - 1; y += 3) {
            EXPECT_NEAR(alpha(edge, D, y), alpha(edge, D + 1, y), 16) << edge << " left join, row " << y;
            // With W = 460 and D = 30 the left join lies between columns 30 and 31, the right one
            // between 427 and 428.
            EXPECT_NEAR(alpha(edge, W - D - 3, y), alpha(edge, W - D - 2, y), 16) << edge << " right join, row " << y;
        }
    }
    // Bounded by the width of the LEFT window as well, because a column past the buffer would read
    // from another row.
    for (int x = 0; x <= D && x < leftWidth; ++x)
        EXPECT_NEAR(alpha(EDGE_TOP, x, D - 1), alpha(EDGE_LEFT, x, D), 16) << "left column " << x;
    // Both windows end at the same right side, so column x of RIGHT lies under column W -
    // rightWidth + x of TOP: 430 + x for widths 460 and 30.
    for (int x = 0; x < rightWidth; ++x)
        EXPECT_NEAR(alpha(EDGE_TOP, W - rightWidth + x, D - 1), alpha(EDGE_RIGHT, x, D), 16) << "right column " << x;
    EXPECT_GT(alpha(EDGE_TOP, D + 1, D - 1), 200) << "the shadow is at full strength next to the target";
}

// The first row of a band takes the colour of its own end, never the far end's: no dark
// line along the outer side of the TOP edge and no light line right under the target,
// neither in a buffer of the band's size nor after a repaint into a taller one.
TEST_F(EdgeWindowTest, BandsHaveNoSeamLineAfterARepaint) {
    g_settings.active.alpha = 255;
    g_settings.inactive.alpha = 255;
    index = AllocateShadow(target, 1, KIND_WINDOW, 0);
    // The order matters: the active pass sizes the buffers, then the inactive pass paints its
    // lower band into them.
    for (int active : {1, 0}) {
        ConfigureShadow(index, active, nullptr, 0);
        LayoutShadow(index, 1, 0, 1, 1);
        int middle = 200;
        // Row 0 is the outer end of the TOP band, so nearly clear, but the inner end of the BOTTOM
        // band, so nearly opaque. Column 200 is well away from the corners.
        EXPECT_LT(static_cast<int>(Pixel(EDGE_TOP, middle, 0) >> 24), 10) << "active " << active;
        EXPECT_GT(static_cast<int>(Pixel(EDGE_BOTTOM, middle, 0) >> 24), 240) << "active " << active;
    }
    // Shows that the second pass really reused the 30 row buffer; with a new, smaller one the
    // repaint case would not have been tested.
    EXPECT_EQ(Edge(EDGE_TOP).height, 30) << "the inactive look was painted into the active look's taller buffer";
}

}  // namespace
