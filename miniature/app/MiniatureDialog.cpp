// The progress popup.
#include "MiniatureDialog.h"

#include "Hotkey.h"
#include "WindowUtils.h"
#include "resource.h"

namespace
{

const UINT_PTR kProgressTimer = 0;

} // namespace

MiniatureDialog::MiniatureDialog(std::atomic<int>* progress, WorkerStartCallback* startCallback, int corner)
    : KitDialog(IDD_MINIATURE, nullptr), m_progress(progress), m_startCallback(startCallback), m_corner(corner)
{
}

BOOL MiniatureDialog::OnInitDialog()
{
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetTimer(m_hWnd, kProgressTimer, 50, nullptr);
    m_progressBar.Attach(Item(IDC_PROGRESS_BAR));
    m_progressBar.SetPos(0);
    if (m_startCallback)
        m_startCallback->Started(m_hWnd);
    PlaceAtCorner();
    return TRUE;
}

void MiniatureDialog::PlaceAtCorner()
{
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT popup = {};
    GetWindowRect(m_hWnd, &popup);
    const int width = popup.right - popup.left;
    const int height = popup.bottom - popup.top;
    int x = 0;
    int y = 0;
    switch (m_corner)
    {
    case kCornerLowerLeft:
        x = desktop.left + 10, y = desktop.bottom - height - 10;
        break;
    case kCornerLowerRight:
        x = desktop.right - width - 10, y = desktop.bottom - height - 10;
        break;
    case kCornerUpperLeft:
        x = desktop.left + 10, y = desktop.top + 10;
        break;
    case kCornerUpperRight:
        x = desktop.right - width - 10, y = desktop.top + 10;
        break;
    default:
        return; // a hotkey or menu activation: where the dialog manager put it
    }
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MiniatureDialog::OnProgressTimer()
{
    const int progress = m_progress->load();
    if (progress >= 100)
    {
        EndDialog(IDCANCEL);
        return;
    }
    SetWindowAlpha(m_hWnd, 255 - static_cast<int>(progress * 1.92));
    m_progressBar.SetPos(2 * progress);
}

INT_PTR MiniatureDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kProgressTimer)
    {
        OnProgressTimer();
        return FALSE;
    }
    return KitDialog::DialogProc(message, wParam, lParam);
}
