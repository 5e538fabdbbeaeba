// The dock as docklets meet it: the application object with its dock window over a
// temporary program folder holding the test docklets, and a fake of the dialogs.
#pragma once

#include <memory>

#include "DockletFixture.h"
#include "FakeDockDialogs.h"
#include "engine/CZTDockApp.h"
#include "engine/ZTDockWnd.h"
#include "foundation/ZTDockOptions.h"

namespace tolvane::test {

class DockletHostFixture : public ::testing::Test {
protected:
    DockletHostFixture()
    {
        app = std::make_unique<CZTDockApp>();
        ZTDockOptions* options = app->GetOptions();
        options->appFolder = files.AppFolder();
        options->Load();
        auto fake = std::make_unique<FakeDockDialogs>();
        dialogs = fake.get();
        app->SetDialogs(std::move(fake));
        app->CreateDockWindow(options);
        dock = app->GetDockWindow();
        while (dock && dock->count > 0)
            dock->RemoveItem(0);
    }
    ~DockletHostFixture() override
    {
        if (dock)
            for (ZTDockItem* item : dock->items)
                item->Unload();
        app.reset();
    }

    // A plain item that owns a window of its own, as a docklet's item owns its window.
    ZTDockItem* ItemWithWindow(const wchar_t* name)
    {
        auto* item = new ZTDockItem(dock);
        item->SetName(name);
        item->window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        windows.emplace_back(item->window, &DestroyWindow);
        dock->InsertItem(item, dock->count);
        return item;
    }

    template <typename Kind>
    Kind* LoadDocklet(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs)
    {
        auto* item = new Kind(dock);
        auto section = ItemSection(pairs);
        item->LoadFromSection(section.get());
        dock->InsertItem(item, dock->count);
        return item;
    }

    DockletFolder files;
    std::unique_ptr<CZTDockApp> app;
    FakeDockDialogs* dialogs = nullptr;
    ZTDockWnd* dock = nullptr;
    std::vector<std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)>> windows;
};

} // namespace tolvane::test
