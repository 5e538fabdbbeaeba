// An in-process dock window over the shipped program folder, with a row of scripted items and
// the pointer, the window under it, the foreground window and the dialogs under the test's
// control. Messages are sent to it directly; nothing waits for real time.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShippedOptionsDockFixture.h"
#include "TestFiles.h"
#include "brindle/DockRequest.h"
#include "engine/DockDialogs.h"
#include "engine/ZTDockDragItem.h"
#include "engine/ZTDockItem.h"
#include "engine/ZTDockLabel.h"
#include "engine/ZTDockWnd.h"
#include "engine/ZTItemOperation.h"
#include "foundation/ZTDockOptions.h"
#include "foundation/ZTDockTheme.h"

namespace tolvane::test {

// An item whose reactions the test sets and whose calls it counts.
class ScriptedItem : public ZTDockItem {
public:
    explicit ScriptedItem(ZTDock* dock, const wchar_t* itemName) : ZTDockItem(dock) { name = itemName; }

    bool OnMouseEvent(int event, int, int, int*) override
    {
        events.push_back(event);
        return acts;
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == claimedCommand)
            return 1;
        return 0;
    }
    bool OwnsWindow(HWND hwnd) override { return ownedWindow && hwnd == ownedWindow; }
    bool Unload() override
    {
        ++*unloads;
        return true;
    }
    ZTDockItem* Clone() override { return new ScriptedItem(*this); }

    bool acts = true;
    UINT claimedCommand = 0;
    HWND ownedWindow = nullptr;
    std::vector<int> events;
    // Shared with clones, so that a test sees every unload of the item and its copies.
    std::shared_ptr<int> unloads = std::make_shared<int>(0);
};

// A dock window whose effect state and paints the test controls and counts.
class TestDockWnd : public ZTDockWnd {
public:
    using ZTDockWnd::ZTDockWnd;

    bool Paint(const RECT* dockRect) override
    {
        ++paints;
        return ZTDockWnd::Paint(dockRect);
    }
    bool IsEffectBusy() override { return effectBusyOverride || ZTDockWnd::IsEffectBusy(); }
    float EffectProgress() override { return effectBusyOverride ? effectProgress : ZTDockWnd::EffectProgress(); }

    int paints = 0;
    bool effectBusyOverride = false;
    float effectProgress = 0;
};

// Dialogs that are plain windows, counted.
class FakeDialogs : public DockDialogs {
public:
    ~FakeDialogs() override { DestroyAll(); }

    HWND ShowSettingsSheet() override { return Open(sheet, sheetsCreated); }
    HWND ShowAddDocklet() override { return Open(addDocklet, addDockletsCreated); }
    HWND ShowLanguage() override { return Open(language, languagesCreated); }
    HWND ShowItemProperties(ZTDockItem* item) override
    {
        propertiesItem = item;
        return Open(properties, propertiesCreated);
    }
    bool ChooseImage(HWND, HINSTANCE, bool, CString& chosen) override
    {
        ++imageChoices;
        chosen = chosenImage;
        return imageChosen;
    }
    void RefreshSettingsSheet() override { ++sheetRefreshes; }
    void ItemRemoved(ZTDockItem* item) override { removedItems.push_back(item); }
    HWND SettingsSheetWindow() const override { return sheet; }
    HWND AddDockletWindow() const override { return addDocklet; }
    HWND LanguageWindow() const override { return language; }
    HWND ItemPropertiesWindow() const override { return properties; }
    void HideAll() override { ++hides; }
    void DestroyAll() override
    {
        for (HWND* window : {&sheet, &addDocklet, &language, &properties}) {
            if (*window)
                DestroyWindow(*window);
            *window = nullptr;
        }
    }

    HWND sheet = nullptr, addDocklet = nullptr, language = nullptr, properties = nullptr;
    int sheetsCreated = 0, addDockletsCreated = 0, languagesCreated = 0, propertiesCreated = 0;
    int sheetRefreshes = 0, hides = 0, imageChoices = 0;
    ZTDockItem* propertiesItem = nullptr;
    std::vector<ZTDockItem*> removedItems;
    bool imageChosen = true;
    CString chosenImage = L"C:\\pictures\\icon.png";

private:
    static HWND Open(HWND& window, int& created)
    {
        if (!window) {
            window = CreateWindowExW(0, L"STATIC", L"dialog", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                     nullptr);
            ++created;
        }
        return window;
    }
};

class DockWindowFixture : public ShippedOptionsDockFixture<TestDockWnd> {
protected:
    static constexpr RECT kScreen{0, 0, 1280, 1024};

    void SetUp() override
    {
        ShippedOptionsDockFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The real pointer rests in a corner, away from the row: a test before may have left it
        // where this dock lies, and a window shown under it (the drag picture, a poof, a menu)
        // would bring a real mouse move at that point into the test's own input.
        SetCursorPos(kScreen.left, kScreen.top);
        options->useMinMaxEffect = false;
        options->saveOnChange = false;
        options->automaticHide = false;
        options->useMarginHotspot = false;
        options->neverTakeFocus = true;
        options->position = 4;
        Configure(*options);
        dock = std::make_unique<TestDockWnd>(options.get(), nullptr);
        dock->screenSource = [] { return kScreen; };
        dock->pointerSource = [this] { return pointer; };
        dock->messagePosSource = [this] { return pointer; };
        dock->windowFromPointSource = [this](POINT) { return underPointer ? underPointer : dock->m_hWnd; };
        dock->foregroundSource = [this] { return foreground; };
        dock->dialogs = &dialogs;
        // A row of four scripted items instead of the shipped sample.
        while (dock->count > 0)
            dock->RemoveItem(0);
        for (const wchar_t* name : {L"one", L"two", L"three", L"four"}) {
            auto* item = new ScriptedItem(dock.get(), name);
            dock->InsertItem(item, dock->count);
        }
        dock->FullLayout(false);
        ASSERT_TRUE(dock->Init());
        // The test drives the poll and the timers itself.
        dock->KillTimer(ZTDockWnd::kMousePollTimer);
        dock->mousePollTimer = 0;
        dock->KillTimer(ZTDockWnd::kRunningScanTimer);
        pointer = Away();
    }

    // Options a test wants before the dock is built.
    virtual void Configure(ZTDockOptions&) {}

    ScriptedItem* Item(int index) { return static_cast<ScriptedItem*>(dock->GetItem(index)); }

    // Sent as the dock's own senders send: a pointer in the request is announced as this
    // process's.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return brindle::SendDockRequest(dock->m_hWnd, message, wParam, lParam);
    }
    void Tick() { Send(WM_ZTDOCK_TICK); }
    // Ticks until the state bits clear; answers the number of ticks (-1: they never did).
    int TickUntilClear(DWORD bits, int limit = 2000)
    {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            Tick();
            if ((dock->state & bits) == 0)
                return ticks;
        }
        return -1;
    }
    void Poll() { Send(WM_TIMER, ZTDockWnd::kMousePollTimer); }

    RECT DockRect()
    {
        RECT r;
        dock->GetDockRect(&r);
        return r;
    }
    // Client point over the middle of an item's slot (bottom edge).
    POINT ClientOver(int index)
    {
        ZTDockItem* item = dock->GetItem(index);
        const int small = options->smallSize;
        return POINT{item->target.left + item->target.width / 2 + dock->HalfGrowthRoom(),
                     dock->maxThickness - dock->edgeInset - small / 2};
    }
    POINT ScreenOf(POINT client)
    {
        const RECT r = DockRect();
        return POINT{client.x + r.left, client.y + r.top};
    }
    // Screen points: far from the dock, and on the bottom row over the dock's middle.
    static POINT Away() { return POINT{100, 100}; }
    POINT BottomRowOverDock()
    {
        const RECT r = DockRect();
        return POINT{(r.left + r.right) / 2, kScreen.bottom - 1};
    }
    static LPARAM Pack(POINT p) { return MAKELPARAM(p.x, p.y); }
    void Reveal()
    {
        ASSERT_GT(TickUntilClear(StateReveal), 0);
    }

    FakeDialogs dialogs;
    POINT pointer{};
    HWND underPointer = nullptr;
    HWND foreground = nullptr;
};

} // namespace tolvane::test
