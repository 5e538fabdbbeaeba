// Dialog base of the miniature tool's window kit. `this` lives in DWLP_USER from
// WM_INITDIALOG on; each dialog class handles messages in one switch (DialogProc) and may
// look at messages first in WindowProc. DoModal runs its own loop, so that
// PreTranslateMessage sees every message for the dialog and its children.
#pragma once

#include "KitTemplatePictures.h"

#include <windows.h>

class KitDialog
{
public:
    KitDialog(UINT templateId, HWND parent = nullptr);
    virtual ~KitDialog();
    KitDialog(const KitDialog&) = delete;
    KitDialog& operator=(const KitDialog&) = delete;

    // Runs the dialog modally: disables the owner, loops until EndDialog, re-enables the
    // owner and destroys the window. -1 when the dialog could not be created. A WM_QUIT
    // ends the loop and is posted again for the outer loop.
    INT_PTR DoModal();
    // Creates the dialog modeless: top-level, or a child page when the template says so.
    bool Create(HWND parent);
    // Ends a modal run with this result (the window goes when DoModal returns).
    void EndDialog(INT_PTR result);
    void DestroyWindow();

    HWND Handle() const { return m_hWnd; }
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
    UINT TemplateId() const { return m_templateId; }
    bool IsModalEnded() const { return m_ended; }

    // Sets the result of a WM_NOTIFY (or any message that answers through DWLP_MSGRESULT)
    // and returns TRUE for the dialog procedure to hand back.
    INT_PTR SetMessageResult(LRESULT result);

    // Test seam: makes the next DoModal of any dialog fail as if the template were missing.
    static void FailNextCreationForTesting() { s_failNextCreation = true; }

protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // Sees every message before the class's DialogProc; true with `result` set handles it.
    virtual bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    // The class's switch; the base handles WM_INITDIALOG, IDOK and IDCANCEL.
    virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Sees messages for the dialog and its children during DoModal; true consumes them.
    virtual bool PreTranslateMessage(MSG& message);
    // Sees every message of the thread during DoModal, before PreTranslateMessage, also those
    // for the thread's other windows; true consumes them.
    virtual bool PreTranslateThreadMessage(MSG&) { return false; }
    // After the window is gone (WM_NCDESTROY).
    virtual void OnFinalDestroy() {}

    HWND m_hWnd = nullptr;
    HWND m_parent;

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    bool m_ended = false;
    INT_PTR m_result = 0;
    KitTemplatePictures m_templatePictures;
    static bool s_failNextCreation;
};
