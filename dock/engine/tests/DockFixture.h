// A dock model over options in memory and a temporary program folder, for the tests of items
// and of the model.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TestFiles.h"
#include "engine/ZTDock.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace tolvane::test {

class DockFixture : public ::testing::Test {
protected:
    DockFixture()
    {
        options.appFolder = CString(folder.Path().c_str()) + L"/";
        dock = EmptyDock();
    }

    // A dock without the lone separator an empty item list gives it.
    std::unique_ptr<ZTDock> EmptyDock()
    {
        auto empty = std::make_unique<ZTDock>(&options, nullptr);
        while (empty->count > 0)
            empty->RemoveItem(0);
        empty->UpdateExtents();
        empty->maxLength = empty->startInset + empty->endInset;
        return empty;
    }

    // Rebuilds the dock for another position (the model reads it at construction).
    void AtPosition(int position)
    {
        options.position = position;
        dock = EmptyDock();
    }

    TempFolder folder;
    ZTDockOptions options;
    std::unique_ptr<ZTDock> dock;
};

} // namespace tolvane::test
