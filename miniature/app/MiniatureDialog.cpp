// The progress popup.
#include "MiniatureDialog.h"

#include "Hotkey.h"
#include "ViewRequest.h"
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
    // The view may have come to the front only after it said it holds the keyboard.
    PressHeldKeysForView();
    const int progress = m_progress->load();
    if (progress >= 100)
    {
        EndDialog(IDCANCEL);
        return;
    }
    SetWindowAlpha(m_hWnd, 255 - static_cast<int>(progress * 1.92));
    m_progressBar.SetPos(2 * progress);
}

bool MiniatureDialog::PreTranslateThreadMessage(MSG& message)
{
    // The user pressed the hotkey and at once a key for the view: while the popup is up it
    // holds the keyboard (or the hidden main dialog does, for keys that came before it), and
    // the key would be lost; Esc or Enter would close the popup alone. The key is kept until
    // the view can take it.
    if (message.message == WM_KEYUP)
        return true;
    if (message.message != WM_KEYDOWN)
        return false;
    m_heldKeys.Hold(message, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
    PressHeldKeysForView();
    return true;
}

void MiniatureDialog::PressHeldKeysForView()
{
    // Pressed again they go to the foreground window, which has to be the view by then.
    if (!m_view || m_heldKeys.Empty() || GetForegroundWindow() != m_view)
        return;
    std::vector<INPUT> input =
        m_heldKeys.TakeInput(GetAsyncKeyState(VK_SHIFT) < 0, GetAsyncKeyState(VK_CONTROL) < 0);
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

INT_PTR MiniatureDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kProgressTimer)
    {
        OnProgressTimer();
        return FALSE;
    }
    if (message == kViewHasKeyboardMessage)
    {
        m_view = reinterpret_cast<HWND>(wParam);
        PressHeldKeysForView();
        return TRUE;
    }
    return KitDialog::DialogProc(message, wParam, lParam);
}
