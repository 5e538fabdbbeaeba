// Windows with message maps: routing and answers, chained and alternate maps, the end
// of a window's life, subclassed controls, and the user data left to the program.
#include <gtest/gtest.h>

#include "kit/Window.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT kAdd = WM_APP + 1;
constexpr UINT kPassOn = WM_APP + 2;
constexpr UINT kDestroySelf = WM_APP + 3;
constexpr UINT kThrow = WM_APP + 4;
constexpr UINT kBaseOnly = WM_APP + 5;
constexpr UINT kUnhandled = WM_APP + 6;

// Shared by all tests in this file. Each TestWindow adds an entry when it is destroyed, so a test
// clears the list before the part whose order it checks.
std::vector<std::string> g_events;

// This is not a window, only a map with its handler; messages get here when another class chains
// to it.
class BaseMap
{
public:
    BEGIN_MSG_MAP(BaseMap)
        MESSAGE_HANDLER(kBaseOnly, OnBaseOnly)
    END_MSG_MAP()

    LRESULT OnBaseOnly(UINT, WPARAM, LPARAM, BOOL&) { return 500; }
};

class TestWindow : public CWindowImpl<TestWindow, CWindow, CWinTraits<WS_POPUP, WS_EX_TOOLWINDOW>>, public BaseMap
{
public:
    // A background of -1 means no brush, which the class check below sees as a null hbrBackground.
    DECLARE_WND_CLASS_EX(L"KitTestClass", CS_DBLCLKS | CS_NOCLOSE, -1)

    explicit TestWindow(bool deleteAtEnd = false) : m_deleteAtEnd(deleteAtEnd) {}
    ~TestWindow() override { g_events.push_back("deleted"); }

    // Entries are tried from top to bottom until one handles the message, and the base map comes
    // last. ALT_MSG_MAP(1) starts a separate section used only for contained windows with that
    // number, so kAdd can mean a sum here and a product there.
    BEGIN_MSG_MAP(TestWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(kAdd, OnAdd)
        MESSAGE_HANDLER(kPassOn, OnPassOnFirst)
        MESSAGE_HANDLER(kPassOn, OnPassOnSecond)
        MESSAGE_HANDLER(kDestroySelf, OnDestroySelf)
        MESSAGE_HANDLER(kThrow, OnThrow)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        COMMAND_ID_HANDLER(100, OnCommand)
        COMMAND_RANGE_HANDLER(200, 210, OnCommandRange)
        NOTIFY_HANDLER(300, NM_CLICK, OnNotify)
        CHAIN_MSG_MAP(BaseMap)
    ALT_MSG_MAP(1)
        MESSAGE_HANDLER(WM_SETTEXT, OnContainedSetText)
        MESSAGE_HANDLER(kAdd, OnContainedAdd)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        // The structure is valid only during the message, so only the parameter is kept.
        m_createParam = reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
        m_handleAtCreate = m_hWnd;
        return 0;
    }
    LRESULT OnAdd(UINT, WPARAM wParam, LPARAM lParam, BOOL&) { return static_cast<LRESULT>(wParam + lParam); }
    LRESULT OnPassOnFirst(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        ++m_passedOn;
        // Clearing the flag makes the map go on to the next entry for the same message; the 1
        // returned here is dropped and the second handler's 2 is the answer.
        handled = FALSE;
        return 1;
    }
    LRESULT OnPassOnSecond(UINT, WPARAM, LPARAM, BOOL&) { return 2; }
    LRESULT OnDestroySelf(UINT, WPARAM, LPARAM, BOOL&)
    {
        // WM_DESTROY is sent and handled within this call, so its event is logged before the next
        // line runs. The object must still be alive then, even if it deletes itself at the end.
        DestroyWindow();
        g_events.push_back("handler returns");
        return 9;
    }
    LRESULT OnThrow(UINT, WPARAM, LPARAM, BOOL&) { throw std::runtime_error("handler failed"); }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        g_events.push_back("WM_DESTROY");
        // The message is only observed here and still goes on to the default handling.
        handled = FALSE;
        return 0;
    }
    LRESULT OnCommand(WORD code, WORD id, HWND control, BOOL&)
    {
        m_command = {code, id, control};
        return 0;
    }
    LRESULT OnCommandRange(WORD, WORD id, HWND, BOOL&) { return id; }
    // The added 1 proves that the header arrived intact: 300 + 1 = 301.
    LRESULT OnNotify(int id, LPNMHDR header, BOOL&) { return id + static_cast<LRESULT>(header->code == NM_CLICK); }
    LRESULT OnContainedSetText(UINT, WPARAM, LPARAM lParam, BOOL& handled)
    {
        // Copies the text, since the pointer is good only during the message. The cleared flag
        // lets the control store the text as well.
        m_containedText = reinterpret_cast<const wchar_t*>(lParam);
        handled = FALSE;
        return 0;
    }
    LRESULT OnContainedAdd(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        // Multiplying instead of adding shows which section of the map answered: 3 and 4 give 12
        // here, but 7 in the main section.
        return static_cast<LRESULT>(wParam * lParam);
    }

    // The last call for a window. After the delete no member may be touched, and the flag may be
    // set only for objects made with new.
    void OnFinalMessage(HWND window) override
    {
        g_events.push_back("final");
        m_finalHandle = window;
        if (m_deleteAtEnd) {
            delete this;
        }
    }

    struct Command
    {
        WORD code;
        WORD id;
        HWND control;
    };

    bool m_deleteAtEnd;
    void* m_createParam = nullptr;
    HWND m_handleAtCreate = nullptr;
    HWND m_finalHandle = nullptr;
    int m_passedOn = 0;
    Command m_command = {};
    std::wstring m_containedText;
};

std::wstring ClassName(HWND window)
{
    // The buffer starts zeroed, so a failed call gives an empty name.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

TEST(WindowImpl, CreatesItsNamedClassAndRoutesMessagesThroughTheMap)
{
    TestWindow window;
    int param = 0;
    RECT place = {10, 20, 110, 70};
    // Styles of zero are replaced by those of the class's CWinTraits, which the style checks below
    // confirm.
    ASSERT_NE(nullptr, window.Create(nullptr, place, L"kit", 0, 0, 0U, &param));
    EXPECT_EQ(window.m_hWnd, window.m_handleAtCreate) << "bound before WM_CREATE";
    EXPECT_EQ(&param, window.m_createParam);
    EXPECT_EQ(L"KitTestClass", ClassName(window));
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP), window.GetStyle() & (WS_POPUP | WS_CHILD));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_TOOLWINDOW);
    WNDCLASSEXW info = {sizeof(info)};
    // The class is registered for the module's own instance, so the lookup has to name the same
    // one.
    ASSERT_TRUE(GetClassInfoExW(kit::GetModule().GetModuleInstance(), L"KitTestClass", &info));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS | CS_NOCLOSE), info.style);
    EXPECT_EQ(nullptr, info.hbrBackground);
    RECT rect;
    window.GetWindowRect(&rect);
    EXPECT_EQ(100, rect.right - rect.left);

    EXPECT_EQ(5, window.SendMessage(kAdd, 2, 3));
    EXPECT_EQ(2, window.SendMessage(kPassOn)) << "a handler that clears bHandled lets the next one answer";
    EXPECT_EQ(1, window.m_passedOn);
    EXPECT_EQ(500, window.SendMessage(kBaseOnly)) << "chained map";
    EXPECT_EQ(0, window.SendMessage(kUnhandled)) << "default procedure";
    EXPECT_EQ(0, window.SendMessage(kThrow)) << "a throwing handler falls back to the default";

    // WM_COMMAND carries the id in the low word and the notification code in the high word; lParam
    // holds the control.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), reinterpret_cast<LPARAM>(window.m_hWnd));
    EXPECT_EQ(BN_CLICKED, window.m_command.code);
    EXPECT_EQ(100, window.m_command.id);
    EXPECT_EQ(window.m_hWnd, window.m_command.control);
    // The range includes 205 and its handler returns the id. 211 is just past the upper end of 210
    // and falls to the default.
    EXPECT_EQ(205, window.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0), 0));
    EXPECT_EQ(0, window.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0), 0));

    NMHDR header = {window.m_hWnd, 300, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(301, window.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header)));
    // The id still matches but the code does not, so the entry must not fire.
    header.code = static_cast<UINT>(NM_DBLCLK);
    EXPECT_EQ(0, window.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header)));

    // Posted messages reach the map through the thread's loop as well.
    window.PostMessage(WM_COMMAND, MAKEWPARAM(100, 7), 0);
    MSG message;
    // PeekMessage empties the queue and returns when nothing is left; GetMessage would wait for
    // the next message.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
    EXPECT_EQ(7, window.m_command.code);

    g_events.clear();
    // The handle is copied because the object's own one is cleared when the window ends.
    HWND handle = window.m_hWnd;
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(nullptr, window.m_hWnd);
    EXPECT_EQ(handle, window.m_finalHandle);
    EXPECT_EQ((std::vector<std::string>{"WM_DESTROY", "final"}), g_events);
}

TEST(WindowImpl, LeavesTheUserDataToTheProgram)
{
    TestWindow first;
    TestWindow second;
    ASSERT_NE(nullptr, first.Create(nullptr));
    ASSERT_NE(nullptr, second.Create(nullptr));
    EXPECT_EQ(0, first.GetWindowLongPtr(GWLP_USERDATA));
    // A nonzero value in one window and zero in the other: if messages found their object through
    // this slot, the calls that follow would fail.
    const LONG_PTR state = static_cast<LONG_PTR>(0x5A5A1234);
    first.SetWindowLongPtr(GWLP_USERDATA, state);
    second.SetWindowLongPtr(GWLP_USERDATA, 0);

    EXPECT_EQ(7, first.SendMessage(kAdd, 3, 4));
    EXPECT_EQ(11, second.SendMessage(kAdd, 5, 6));
    EXPECT_EQ(2, first.SendMessage(kPassOn));
    EXPECT_EQ(1, first.m_passedOn);
    EXPECT_EQ(0, second.m_passedOn) << "each window reaches its own object";
    EXPECT_EQ(state, first.GetWindowLongPtr(GWLP_USERDATA));
    // The cast gives the address of the base part, which is the pointer FromHandle returns; with
    // several base classes it need not equal the object's own address.
    EXPECT_EQ(static_cast<kit::WindowCore*>(&first), kit::WindowCore::FromHandle(first));
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST(WindowImpl, EndsAfterTheOutermostMessageWhenAHandlerDestroysItsWindow)
{
    g_events.clear();
    // Made with new because it deletes itself. The handle is saved below, since the pointer may
    // not be used once the message has been sent.
    TestWindow* window = new TestWindow(true);
    ASSERT_NE(nullptr, window->Create(nullptr));
    HWND handle = window->m_hWnd;
    // The object deletes itself in OnFinalMessage; that must wait until the handler
    // that destroyed the window has returned.
    EXPECT_EQ(9, SendMessageW(handle, kDestroySelf, 0, 0));
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ((std::vector<std::string>{"WM_DESTROY", "handler returns", "final", "deleted"}), g_events);
}

TEST(WindowImpl, AWindowThatOutlivesItsObjectFallsBackToTheDefault)
{
    HWND handle;
    {
        TestWindow window;
        // The object goes out of scope without destroying its window, so the handle stays valid
        // while its object is gone.
        handle = window.Create(nullptr);
        ASSERT_NE(nullptr, handle);
    }
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_EQ(nullptr, kit::WindowCore::FromHandle(handle));
    // With its object alive the window would answer 2 + 3 = 5; zero shows that the map is no
    // longer reached.
    EXPECT_EQ(0, SendMessageW(handle, kAdd, 2, 3));
    EXPECT_TRUE(DestroyWindow(handle));
}

TEST(WindowImpl, MakesUpAClassNameWhenNoneIsDeclared)
{
    // No window class is declared here, so a name has to be generated. It starts with "Kit:" and
    // is the same for both objects, as they share one C++ class.
    class Plain : public CWindowImpl<Plain>
    {
    public:
        BEGIN_MSG_MAP(Plain)
            MESSAGE_HANDLER(kAdd, OnAdd)
        END_MSG_MAP()
        LRESULT OnAdd(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) + 1; }
    };
    Plain parent;
    // The parent has no parent of its own, so it needs WS_POPUP in place of the default child
    // style.
    ASSERT_NE(nullptr, parent.Create(nullptr, nullptr, nullptr, WS_POPUP));
    Plain child;
    RECT place = {0, 0, 10, 10};
    ASSERT_NE(nullptr, child.Create(parent, place, nullptr, 0, 0, 42));
    EXPECT_EQ(0u, ClassName(parent).find(L"Kit:"));
    EXPECT_EQ(ClassName(parent), ClassName(child));
    EXPECT_TRUE(child.GetStyle() & WS_CHILD) << "control traits by default";
    EXPECT_EQ(42, child.GetDlgCtrlID());
    EXPECT_EQ(child.m_hWnd, parent.GetDlgItem(42));
    EXPECT_EQ(8, child.SendMessage(kAdd, 7));
    // Destroying the parent destroys the child window too, and the child's object must notice this
    // without a call of its own.
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, child.m_hWnd) << "children end with their parent";
}

TEST(ContainedWindow, SendsAControlsMessagesToTheOwnersAlternateMap)
{
    TestWindow owner;
    ASSERT_NE(nullptr, owner.Create(nullptr));
    // Messages of the subclassed control are looked up in section 1 of the owner's map. The frame
    // is declared after the owner and so is gone before it.
    CContainedWindow frame(&owner, 1);
    HWND control = CreateWindowExW(0, L"STATIC", L"before", WS_CHILD, 0, 0, 50, 20, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, control);
    // Kept to check that unsubclassing puts back exactly the procedure that was there before.
    LONG_PTR original = GetWindowLongPtrW(control, GWLP_WNDPROC);
    ASSERT_TRUE(frame.SubclassWindow(control));
    EXPECT_FALSE(frame.SubclassWindow(control)) << "one window at a time";

    EXPECT_EQ(12, frame.SendMessage(kAdd, 3, 4));
    // Sends WM_SETTEXT to the control. The owner sees it first and clears the flag, so the
    // control's own procedure stores the text too.
    SetWindowTextW(control, L"after");
    EXPECT_EQ(L"after", owner.m_containedText);
    CString text;
    frame.GetWindowText(text);
    EXPECT_EQ(CString(L"after"), text) << "unhandled messages reach the control's own procedure";
    EXPECT_EQ(0, owner.m_passedOn);

    // Returns the released control. The same kAdd that gave 12 then gives 0, because the owner's
    // map is no longer asked.
    EXPECT_EQ(control, frame.UnsubclassWindow());
    EXPECT_EQ(original, GetWindowLongPtrW(control, GWLP_WNDPROC));
    EXPECT_EQ(0, SendMessageW(control, kAdd, 3, 4));
    owner.DestroyWindow();
}

TEST(ContainedWindow, LetsGoWhenTheControlIsDestroyed)
{
    TestWindow owner;
    ASSERT_NE(nullptr, owner.Create(nullptr));
    CContainedWindow frame(&owner, 1);
    HWND control = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD, 0, 0, 50, 20, owner, nullptr, nullptr, nullptr);
    ASSERT_TRUE(frame.SubclassWindow(control));
    // The control is a child and goes with its owner, without UnsubclassWindow being called; the
    // frame has to clear its handle by itself.
    owner.DestroyWindow();
    EXPECT_EQ(nullptr, frame.m_hWnd);
    EXPECT_FALSE(IsWindow(control));
}

// A parent that reflects notifications, and a child control that answers them.
class ReflectingParent : public CWindowImpl<ReflectingParent, CWindow, CWinTraits<WS_POPUP>>
{
public:
    // The parent handles nothing itself: notifications go back to the control that sent them, as
    // messages of the OCM_ range.
    BEGIN_MSG_MAP(ReflectingParent)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

class ReflectedChild : public CWindowImpl<ReflectedChild>
{
public:
    // The command has its own handler. Other reflected messages are turned back into their
    // original form and given to the default procedure, so the parent gets a usable answer.
    BEGIN_MSG_MAP(ReflectedChild)
        MESSAGE_HANDLER(OCM_COMMAND, OnReflectedCommand)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnReflectedCommand(UINT, WPARAM wParam, LPARAM, BOOL&) { return HIWORD(wParam) + 1000; }
};

TEST(WindowImpl, ReflectsNotificationsBackToTheControl)
{
    ReflectingParent parent;
    ASSERT_NE(nullptr, parent.Create(nullptr));
    ReflectedChild child;
    RECT place = {0, 0, 20, 20};
    ASSERT_NE(nullptr, child.Create(parent, place, nullptr, 0, 0, 7));
    // The code 5 in the high word comes back as 5 + 1000 = 1005, a value that only the child's
    // handler makes.
    EXPECT_EQ(1005, parent.SendMessage(WM_COMMAND, MAKEWPARAM(7, 5), reinterpret_cast<LPARAM>(child.m_hWnd)));
    // A reflected message the control does not handle gets the default answer.
    HDC dc = GetDC(child);
    // Asks the default procedure directly for the brush; the same message sent through the parent
    // must then give the same handle.
    LRESULT brush = DefWindowProcW(child, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_NE(0, brush);
    EXPECT_EQ(brush, parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(child.m_hWnd)));
    ReleaseDC(child, dc);
    // Without a control to reflect to, the parent's default procedure answers.
    EXPECT_EQ(0, parent.SendMessage(WM_COMMAND, MAKEWPARAM(8, 5), 0));
    parent.DestroyWindow();
}

TEST(Window, ReadsAndChangesWindowState)
{
    TestWindow window;
    RECT place = {0, 0, 200, 100};
    ASSERT_NE(nullptr, window.Create(nullptr, place, L"T\u00f6ky\u014d"));
    CString text;
    EXPECT_EQ(5, window.GetWindowText(text));
    EXPECT_EQ(CString(L"T\u00f6ky\u014d"), text);
    window.SetWindowText(L"");
    // The text still holds the old title, so this also checks that reading an empty title clears
    // it.
    window.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());

    // The result says whether the style changed, not whether the bit is set, so repeating the call
    // gives FALSE.
    EXPECT_TRUE(window.ModifyStyleEx(0, WS_EX_LAYERED));
    EXPECT_FALSE(window.ModifyStyleEx(0, WS_EX_LAYERED)) << "no change";
    EXPECT_TRUE(window.GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(window.ModifyStyleEx(WS_EX_LAYERED, 0, SWP_NOOWNERZORDER));
    EXPECT_FALSE(window.GetExStyle() & WS_EX_LAYERED);

    RECT client = {10, 10, 20, 20};
    // Both corners are converted. Going to the screen and back must restore the rectangle wherever
    // the window stands.
    window.ClientToScreen(&client);
    window.ScreenToClient(&client);
    EXPECT_EQ(10, client.left);
    EXPECT_EQ(20, client.bottom);
    window.DestroyWindow();
}

} // namespace
