// The effect window: a layered popup that shows the frames of a minimize effect plug-in
// while a window travels into its dock item, and the host that drives the plug-in on a
// worker thread.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <atomic>
#include <functional>

#include "engine/EffectParties.h"
#include "engine/LayeredWindow.h"
#include "foundation/ModuleHolder.h"
#include "foundation/ZTMutex.h"
#include "pellam/EffectPluginInterface.h"

class ZTDockWndEffect : public CLayeredWindow<ZTDockWndEffect> {
public:
    DECLARE_WND_CLASS_EX(L"ZTDockEffectClass", 0, -1)

    BEGIN_MSG_MAP(ZTDockWndEffect)
    END_MSG_MAP()

    // The lock guards busy and progress; it is the application's and outlives the window.
    ZTDockWndEffect(tolvane::EffectDock* dock, ztlib::ZTMutex& lock);
    // Waits for a running effect (pumping messages, at most kWorkerWaitMs), destroys the
    // window and frees the plug-in.
    ~ZTDockWndEffect() override;

    bool Create();
    // True only when all three effect functions were found; they are replaced in any case.
    bool LoadPlugin(const wchar_t* path);
    // Plays the effect for a new minimized-window item. While an effect runs, the new
    // item's window is hidden at once and the running effect goes on.
    void StartEffect(tolvane::EffectItem* item);
    bool IsBusy() const { return busy.load() != 0; }
    float GetProgress() const { return progress.load(); }
    // Shows or hides the window; answers the previous visibility.
    bool SetVisible(bool on);
    bool HasPlugin() const { return create && nextStep && destroy; }
    // Waits for running effect threads while dispatching this thread's messages; true when
    // none runs any more.
    bool WaitForWorkers(DWORD timeoutMs);

    // Where frames go; by default the layered window shows them (tests record them).
    std::function<void(const RECT& rect, Gdiplus::Bitmap* frame, BYTE alpha)> frameSink;

    static constexpr DWORD kWorkerWaitMs = 5000;

private:
    // What one effect thread holds: its own reference on the plug-in and its functions, so
    // that loading another plug-in meanwhile frees nothing in use.
    struct Job {
        ZTDockWndEffect* window;
        tolvane::EffectItem* item;
        HMODULE module;
        EffectCreateFunction create;
        EffectNextStepFunction nextStep;
        EffectDestroyFunction destroy;
    };
    static unsigned HostThread(void* data);
    void RunHost(const Job& job);
    void ShowFrame(const RECT& rect, Gdiplus::Bitmap* frame, BYTE alpha);
    void WorkerEnded();

    tolvane::EffectDock* dock;
    ztlib::ZTMutex& lock;
    std::atomic<tolvane::EffectItem*> item{nullptr};
    std::atomic<int> visible{0};
    std::atomic<int> busy{0};
    BLENDFUNCTION frameBlend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    std::atomic<float> progress{0.0f};
    EffectCreateFunction create = nullptr;
    EffectNextStepFunction nextStep = nullptr;
    EffectDestroyFunction destroy = nullptr;
    CModuleT<true> plugin;
    std::atomic<int> workers{0};
};
