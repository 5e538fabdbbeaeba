// What the in-process dock window tests start from: COM and OLE on the test's thread and the
// options of the shipped program folder, loaded. The derived fixture changes the options and
// builds its dock window of type Dock over them; all of it goes in the order it depends on.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "foundation/ZTDockOptions.h"

namespace tolvane::test {

template <class Dock>
class ShippedOptionsDockFixture : public ::testing::Test {
protected:
    // A derived SetUp calls this first and stops where it failed (HasFatalFailure).
    void SetUp() override
    {
        CoInitialize(nullptr);
        OleInitialize(nullptr);
        options = std::make_unique<ZTDockOptions>();
        options->appFolder = DOCK_FOLDER;
        ASSERT_TRUE(options->Load()) << static_cast<const wchar_t*>(options->GetErrorText());
    }

    void TearDown() override
    {
        dock.reset();
        options.reset();
        OleUninitialize();
        CoUninitialize();
    }

    std::unique_ptr<ZTDockOptions> options;
    std::unique_ptr<Dock> dock;
};

} // namespace tolvane::test
