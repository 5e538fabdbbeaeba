// Dialog base: creation, the dialog procedure and the modal loop.
#include "KitDialog.h"

#include "KitApp.h"

bool KitDialog::s_failNextCreation = false;

KitDialog::KitDialog(UINT templateId, HWND parent) : m_parent(parent), m_templateId(templateId) {}

KitDialog::~KitDialog()
{
    DestroyWindow();
}

void KitDialog::DestroyWindow()
{
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

bool KitDialog::Create(HWND parent)
{
    m_parent = parent;
    if (s_failNextCreation)
    {
        s_failNextCreation = false;
        return false;
    }
    return CreateDialogParamW(KitApp::Instance(), MAKEINTRESOURCEW(m_templateId), parent, StaticDialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR KitDialog::DoModal()
{
    m_ended = false;
    m_result = IDCANCEL;
    if (!Create(m_parent))
        return -1;
    // Like the system's modal dialogs, a modal run shows a template without WS_VISIBLE too.
    if (!IsWindowVisible(m_hWnd))
        ShowWindow(m_hWnd, SW_SHOW);
    HWND owner = m_parent ? GetAncestor(m_parent, GA_ROOT) : nullptr;
    const bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner)
        EnableWindow(owner, FALSE);

    MSG message;
    while (!m_ended && m_hWnd && IsWindow(m_hWnd))
    {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0)
        {
            PostQuitMessage(static_cast<int>(message.wParam)); // for the outer loop
            break;
        }
        if (PreTranslateThreadMessage(message))
            continue;
        const bool forUs = message.hwnd == m_hWnd || IsChild(m_hWnd, message.hwnd);
        if (forUs && PreTranslateMessage(message))
            continue;
        // Alt+F4 closes the dialog whichever control has the keyboard. The system's drop-down
        // combo boxes under Wine keep every Alt key to themselves, so a dialog whose focus
        // lies in one would never see it.
        const bool altDown = (message.lParam & (1 << 29)) != 0; // the key's context code
        if (forUs && message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 && altDown)
        {
            PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            continue;
        }
        if (IsDialogMessageW(m_hWnd, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // Re-enable the owner before the dialog goes, so that the activation returns to it.
    if (disabledOwner)
        EnableWindow(owner, TRUE);
    DestroyWindow();
    return m_result;
}

void KitDialog::EndDialog(INT_PTR result)
{
    m_result = result;
    m_ended = true;
    PostMessageW(m_hWnd, WM_NULL, 0, 0); // wakes the modal loop
}

INT_PTR KitDialog::SetMessageResult(LRESULT result)
{
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

bool KitDialog::WindowProc(UINT, WPARAM, LPARAM, INT_PTR&)
{
    return false;
}

bool KitDialog::PreTranslateMessage(MSG&)
{
    return false;
}

INT_PTR KitDialog::DialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
        {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
        {
            OnCancel();
            return TRUE;
        }
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK KitDialog::StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<KitDialog*>(lParam)->m_hWnd = window;
    }
    auto* dialog = reinterpret_cast<KitDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog)
        return FALSE;
    try
    {
        if (message == WM_INITDIALOG)
            dialog->m_templatePictures.Collect(window);
        else if (message == WM_DESTROY)
            dialog->m_templatePictures.Release();
        INT_PTR result = 0;
        if (dialog->WindowProc(message, wParam, lParam, result))
            return result;
        result = dialog->DialogProc(message, wParam, lParam);
        if (message == WM_NCDESTROY)
        {
            SetWindowLongPtrW(window, DWLP_USER, 0);
            dialog->m_hWnd = nullptr;
            dialog->OnFinalDestroy();
        }
        return result;
    }
    catch (...)
    {
        return FALSE;
    }
}
