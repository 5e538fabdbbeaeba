// Starts GDI+ for a whole test program, as the dock has started it before it loads its
// plug-ins and docklets (they never start it themselves). Include it in one source file.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

class GdiplusTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

inline const auto* const gdiplusTestEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusTestEnvironment);
