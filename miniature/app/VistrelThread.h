// The worker thread of one activation: it runs the miniature view with its own OLE
// apartment until the view closes, then deletes itself.
#pragma once

#include "KitThread.h"
#include "ViewRunner.h"

#include <atomic>

class VistrelThread : public KitThread
{
public:
    explicit VistrelThread(ViewRunner runner) : m_runner(std::move(runner)) {}

    HWND m_popupWindow = nullptr;
    std::atomic<int>* m_progress = nullptr;
    std::atomic<bool>* m_viewRunning = nullptr;
    std::atomic<bool>* m_activateAgain = nullptr;
    HWND m_relatedWindow = nullptr; // foreground window of a related activation

protected:
    void Run() override;

private:
    ViewRunner m_runner;
};
