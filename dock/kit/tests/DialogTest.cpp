// Dialogs from templates of the current resource instance, modal and modeless, with
// the thread's message loop and its filters; numbered strings from the same instance.
#include <gtest/gtest.h>

#include "kit/Window.h"

#include <string>

namespace {

// These values sit above WM_APP, the range left to applications, so they cannot clash with system
// messages. WM_APP + 12 has no entry in the map and serves below as the unhandled message.
constexpr UINT kQuery = WM_APP + 10;
constexpr UINT kFiltered = WM_APP + 11;

// The dialog is its own message filter: once added to a loop, it sees each queued message before
// dispatch. The tests read the members after the window is gone, so the handlers copy what they
// need from the controls.
class KitDialog : public CDialogImpl<KitDialog>, public CMessageFilter
{
public:
    enum { IDD = 100 };

    BEGIN_MSG_MAP(KitDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(kQuery, OnQuery)
        MESSAGE_HANDLER(kFiltered, OnFiltered)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    BOOL PreTranslateMessage(MSG* message) override
    {
        // The handle check limits this to messages for the dialog itself. Returning TRUE ends the
        // message here, so OnFiltered must not see it; m_filtered and m_dispatched tell the two
        // routes apart.
        if (message->hwnd == m_hWnd && message->message == kFiltered) {
            ++m_filtered;
            return TRUE;
        }
        // IsDialogMessage handles the dialog keys and dispatches what it accepts itself, so its
        // nonzero answer must reach the loop or the message would be dispatched twice.
        return IsDialogMessage(message);
    }

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        // The last argument of DoModal or Create arrives here; OnOk adds it to the dialog's
        // result.
        m_initParam = lParam;
        GetDlgItemText(1002, m_templateText);
        SetDlgItemText(1001, L"\u6771\u4eac");
        if (m_closeAtOnce) {
            // Posted rather than sent, so OnOk runs from the modal loop after initialization has
            // finished.
            PostMessage(WM_COMMAND, IDOK);
        }
        // TRUE lets the system give the focus to the first suitable control.
        return TRUE;
    }
    LRESULT OnQuery(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) * 11; }
    LRESULT OnFiltered(UINT, WPARAM, LPARAM, BOOL&)
    {
        ++m_dispatched;
        return 0;
    }
    LRESULT OnOk(WORD, WORD, HWND, BOOL&)
    {
        // The text is read while the control still exists; the test looks at it after the window
        // is gone.
        GetDlgItemText(1001, m_editText);
        // With DoModal(nullptr, 2) the result is 40 + 2 = 42, which shows that the parameter made
        // the whole round trip.
        EndDialog(static_cast<int>(40 + m_initParam));
        return 0;
    }
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&)
    {
        // This also ends the modeless dialog, so EndDialog has to serve both kinds.
        EndDialog(IDCANCEL);
        return 0;
    }

    void OnFinalMessage(HWND) override
    {
        ++m_finals;
        // Only a modeless dialog depends on the thread's loop, which has to be told to stop; 7
        // comes back from Run. After a modal dialog, a quit message left in the queue would end a
        // later loop at once.
        if (!IsModal()) {
            PostQuitMessage(7);
        }
    }

    bool m_closeAtOnce = false;
    LPARAM m_initParam = 0;
    CString m_templateText;
    CString m_editText;
    int m_filtered = 0;
    int m_dispatched = 0;
    int m_finals = 0;
};

TEST(DialogImpl, RunsAModalDialogFromTheCurrentResourceInstance)
{
    KitDialog dialog;
    dialog.m_closeAtOnce = true;
    EXPECT_EQ(42, dialog.DoModal(nullptr, 2));
    EXPECT_EQ(2, dialog.m_initParam);
    EXPECT_EQ(CString(L"Template text"), dialog.m_templateText);
    EXPECT_EQ(CString(L"\u6771\u4eac"), dialog.m_editText);
    EXPECT_EQ(1, dialog.m_finals);
    EXPECT_EQ(nullptr, dialog.m_hWnd);

    // With another resource instance current, the template is looked up there.
    CAppModule& module = kit::GetModule();
    // SetResourceInstance returns the previous instance. It has to be put back, because the module
    // object is shared with the other tests in the process.
    HINSTANCE own = module.SetResourceInstance(GetModuleHandleW(L"kernel32.dll"));
    KitDialog missing;
    // The result is -1 when no dialog could be created, which keeps it apart from the values
    // handed to EndDialog.
    EXPECT_EQ(-1, missing.DoModal(nullptr));
    EXPECT_EQ(GetModuleHandleW(L"kernel32.dll"), module.SetResourceInstance(own));
    EXPECT_EQ(own, module.GetResourceInstance());
}

TEST(DialogImpl, RunsAModelessDialogInTheThreadsLoopWithItsFilter)
{
    CMessageLoop loop;
    CAppModule& module = kit::GetModule();
    ASSERT_TRUE(module.AddMessageLoop(&loop));
    EXPECT_FALSE(module.AddMessageLoop(&loop)) << "one loop per thread";
    EXPECT_EQ(&loop, module.GetMessageLoop());

    KitDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr, 5));
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_EQ(5, dialog.m_initParam);
    // Both user data slots read zero, so the object behind the window must be found by some other
    // means and the slots stay free for the program.
    EXPECT_EQ(0, dialog.GetWindowLongPtr(GWLP_USERDATA));
    EXPECT_EQ(0, dialog.GetWindowLongPtr(DWLP_USER));
    // A handled message answers through the dialog's result slot.
    EXPECT_EQ(33, dialog.SendMessage(kQuery, 3));
    EXPECT_EQ(0, dialog.SendMessage(WM_APP + 12)) << "unhandled: the system's dialog handling";

    ASSERT_TRUE(loop.AddMessageFilter(&dialog));
    // Both messages wait in the queue until Run takes them in order. The filter stops kFiltered;
    // the command then reaches OnCancel, the window ends, OnFinalMessage posts the quit message
    // and Run returns 7.
    dialog.PostMessage(kFiltered);
    dialog.PostMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(7, loop.Run());
    EXPECT_EQ(1, dialog.m_filtered);
    EXPECT_EQ(0, dialog.m_dispatched) << "a filtered message is not dispatched";
    EXPECT_EQ(1, dialog.m_finals);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_TRUE(loop.RemoveMessageFilter(&dialog));
    EXPECT_FALSE(loop.RemoveMessageFilter(&dialog));

    // The module hands out the address of this local loop, so the loop must be unregistered before
    // it goes out of scope.
    EXPECT_TRUE(module.RemoveMessageLoop());
    EXPECT_EQ(nullptr, module.GetMessageLoop());
}

TEST(CStringResources, LoadsNumberedStringsFromTheResourceInstance)
{
    struct Case
    {
        UINT id;
        BOOL found;
        const wchar_t* text;
    };
    // String resources are stored in blocks of 16 ids. Ids 117 and 118 share the block 112 to 127,
    // so 118 must be reported as missing although its block exists.
    const Case cases[] = {
        {101, TRUE, L"Error"},
        {117, TRUE, L"T\u00f6ky\u014d caf\u00e9"},
        {118, FALSE, L""},
        {130, FALSE, L""},
        {9999, FALSE, L""},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_EQ(c.found, text.LoadString(c.id)) << c.id;
        EXPECT_EQ(CString(c.text), text) << c.id;
    }

    CAppModule& module = kit::GetModule();
    HINSTANCE own = module.SetResourceInstance(GetModuleHandleW(L"kernel32.dll"));
    // The same object is used for a failed load and then a successful one, with only the instance
    // changed in between.
    CString text;
    EXPECT_FALSE(text.LoadString(101));
    module.SetResourceInstance(own);
    EXPECT_TRUE(text.LoadString(101));
}

} // namespace
