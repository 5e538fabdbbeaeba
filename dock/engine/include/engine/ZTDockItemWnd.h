// The minimized-window item: a window minimized into the dock, shown as a picture of its
// content with its program's icon in a corner. Clicking it slides it out and gives the
// window back; its context menu is the window's own system menu plus the dock's commands
// for such items. These items are never saved.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include "engine/EffectParties.h"
#include "engine/ZTDockItem.h"

class ZTDockItemWnd : public ZTDockItem {
public:
    explicit ZTDockItemWnd(tolvane::ZTDock* dock);
    ZTDockItemWnd(const ZTDockItemWnd& other);

    ~ZTDockItemWnd() override;
    ZTDockItem* Clone() override;
    bool Draw(Gdiplus::Graphics* graphics, const RECT* painted, int x, int y, int width, int height) override;
    void SaveToStream(std::wostream& stream) override;
    bool BuildContextMenu(HMENU menu) override;
    bool OwnsWindow(HWND hwnd) override;
    void AddOperation(tolvane::ZTItemOperation* operation, int kind, bool lock) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Unload() override;
    bool OnMouseEvent(int event, int x, int y, int* handled) override;
    bool OnRemove() override;

    void SetTaskbarList(ITaskbarList* list) { taskbarList = list; }
    // Ownership passes; the previous snapshot is deleted.
    void SetSnapshot(Gdiplus::Bitmap* bitmap);
    void SetWindow(HWND hwnd) { window = hwnd; }
    // Also notes the window's current screen rectangle.
    void SetMinimizedWindow(HWND hwnd);
    // A new square picture with the capture fitted in, or null for no capture.
    Gdiplus::Bitmap* MakeImage(Gdiplus::Bitmap* capture);
    // Draws the icon into the picture's bottom-right corner; ownership of the icon passes.
    void AddAppIcon(Gdiplus::Bitmap* icon);
    bool HideWindow();
    bool Restore();
    // The position of the last message, both coordinates signed.
    static bool GetMessagePoint(POINT* point);
    // What the minimize effect sees of this item.
    tolvane::EffectItem* GetEffectParty() { return &effectParty; }

    // How long a restore waits for the window's program before giving up on it.
    static constexpr UINT kRestoreTimeoutMs = 3000;

    ITaskbarList* taskbarList = nullptr;
    Gdiplus::Bitmap* snapshot = nullptr;
    RECT savedRect{};
    HWND dockWindow = nullptr;
    HWND minimizedWindow = nullptr;
    bool wasMaximized = false;

private:
    class EffectParty : public tolvane::EffectItem {
    public:
        explicit EffectParty(ZTDockItemWnd* item) : item(item) {}
        HWND EffectWindow() override { return item->window; }
        Gdiplus::Image* EffectSnapshot() override;
        void EffectTarget(int target[4]) override;
        void HideWindow() override { item->HideWindow(); }

    private:
        ZTDockItemWnd* item;
    };

    EffectParty effectParty{this};
};
