// The progress popup of an activation: a small topmost picture with a progress bar that
// fades out as the view on the worker thread reports progress, and closes at 100.
#pragma once

#include "HeldKeys.h"
#include "KitDialog.h"
#include "ProgressStatic.h"

#include <atomic>

// Told once, from the popup's initialisation, that the popup exists; the activation's
// version hands the popup to the worker thread and resumes it.
class WorkerStartCallback
{
public:
    virtual ~WorkerStartCallback() = default;
    virtual void Started(HWND popup) { (void)popup; }
};

class MiniatureDialog : public KitDialog
{
public:
    MiniatureDialog(std::atomic<int>* progress, WorkerStartCallback* startCallback, int corner);

    // Moves the popup 10 pixels from the activating corner of the primary screen.
    void PlaceAtCorner();
    ProgressStatic& ProgressBar() { return m_progressBar; }
    // One step of the 50 ms timer.
    void OnProgressTimer();

protected:
    BOOL OnInitDialog() override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Keys that reach this thread while the popup is up are meant for the view.
    bool PreTranslateThreadMessage(MSG& message) override;

private:
    std::atomic<int>* m_progress;
    WorkerStartCallback* m_startCallback;
    int m_corner;
    ProgressStatic m_progressBar;
    HeldKeys m_heldKeys;
    HWND m_view = nullptr; // the view, once it holds the keyboard
    void PressHeldKeysForView();
};
