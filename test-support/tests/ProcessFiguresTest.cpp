// The figures that leak tests rely on must see a deliberate leak of each kind, under Wine
// too (where GetGuiResources answers 0 and the GDI count comes from the handle table).
#include <gtest/gtest.h>

#include <vector>

#include "ProcessFigures.h"

namespace {

suite::test::ProcessFigures Own()
{
    return suite::test::ReadProcessFigures(GetCurrentProcess());
}

HWND MakeWindow()
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(ProcessFigures, SeeDeliberateLeaksOfEachKind)
{
    // The first window of a thread brings the system's own helpers (input method, DCs) for good.
    DestroyWindow(MakeWindow());
    const auto before = Own();
    EXPECT_GT(before.handles, 0u);
    EXPECT_GE(before.threads, 1u);
    EXPECT_GT(before.gdiObjects, 0u) << "stock objects at least";
    EXPECT_GT(before.workingSet, 0u);

    std::vector<HBRUSH> brushes;
    std::vector<HBITMAP> bitmaps;
    std::vector<HANDLE> events;
    for (int i = 0; i < 100; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
        bitmaps.push_back(CreateBitmap(1, 1, 1, 1, nullptr));
        events.push_back(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    }
    HWND window = MakeWindow();
    const auto during = Own();
    EXPECT_GE(during.gdiObjects, before.gdiObjects + 200);
    // Bitmaps are told apart where the count comes from Wine's table.
    if (GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) == 0) {
        EXPECT_EQ(during.gdiBitmaps, before.gdiBitmaps + 100);
    }
    EXPECT_GE(during.handles, before.handles + 100);
    EXPECT_GE(during.topLevelWindows, before.topLevelWindows + 1) << "with the input method's, where it comes";

    DestroyWindow(window);
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    for (HBITMAP bitmap : bitmaps)
        DeleteObject(bitmap);
    for (HANDLE event : events)
        CloseHandle(event);
    const auto after = Own();
    EXPECT_LE(after.gdiObjects, before.gdiObjects);
    EXPECT_LE(after.gdiBitmaps, before.gdiBitmaps);
    EXPECT_LT(after.handles, before.handles + 10) << "the system may keep a few of its own";
    EXPECT_EQ(after.topLevelWindows, before.topLevelWindows);
}

} // namespace
