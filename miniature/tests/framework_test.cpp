// KZWWindow: class names and their release, dispatch, child messages in the loop, the
// WM_QUIT rule and the focus-left test.
#include "KZWWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Empties the thread's queue, a pending WM_QUIT included. The tests share one thread, so leftovers
// would otherwise reach the message loop of the next test.
void DrainMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// Looks the name up among the classes of this module; the call fails once the class has been
// unregistered.
bool ClassRegistered(const std::wstring& name)
{
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &info) != FALSE;
}

std::wstring ControlText(HWND control)
{
    wchar_t text[64] = L"";
    GetWindowTextW(control, text, 64);
    return text;
}

// Logs what the framework calls, in order. The fields must be read after the messages have been
// handled, and editId must be set before the loop runs if the edit's text is to be recorded.
struct RecordingWindow : KZWWindow
{
    std::vector<std::string> calls;
    int deactivations = 0;
    int editId = -1;
    bool sawApp = false;
    // Starts as "?" so that an empty string proves the key message was seen while the edit was
    // still empty.
    std::wstring textAtKeyDown = L"?";
    std::wstring textAtClose;

    // A popup, like the view's own windows.
    explicit RecordingWindow(KZWWindow* owner = nullptr) : KZWWindow(owner, L"Recording", 300, 200)
    {
        // Set before Create, which is when the window takes its style.
        style = WS_POPUP;
    }

    void OnMouseMove(int x, int y) override { calls.push_back("move"); }
    void OnLButtonDown(int x, int y) override { calls.push_back("left " + std::to_string(x) + "," + std::to_string(y)); }
    void OnRButtonDown(int x, int y) override { calls.push_back("right " + std::to_string(x) + "," + std::to_string(y)); }
    void OnMouseWheel(int delta) override { calls.push_back("wheel " + std::to_string(delta)); }
    void OnApplicationDeactivated() override { ++deactivations; }
    void OnClose() override
    {
        // The text is read before Close, because the control goes away with its window.
        if (editId >= 0)
            textAtClose = ControlText(GetControl(editId));
        Close();
    }
    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN && editId >= 0)
            textAtKeyDown = ControlText(GetControl(editId));
        if (message == WM_APP)
        {
            sawApp = true;
            // Only posts the close, so messages already queued, such as a WM_CHAR made from an
            // earlier key press, are still handled before the window closes.
            PostClose();
        }
    }
};
} // namespace

TEST(KZWWindowTest, ClassesAreConsecutiveAndReleasedOnClose)
{
    RecordingWindow a, b;
    a.Create();
    b.Create();
    ASSERT_TRUE(a.created);
    ASSERT_TRUE(b.created);
    // The names are copied while the windows are open, to look the classes up after closing.
    const std::wstring nameA = a.ClassName(), nameB = b.ClassName();
    // rfind with position 0 matches only at the start, so this tests the prefix.
    ASSERT_EQ(nameA.rfind(L"KZWWindow", 0), 0u);
    // The prefix has nine letters, so substr(9) leaves the number. Only the difference is
    // compared, as windows of earlier tests may have used up numbers.
    EXPECT_EQ(std::stoi(nameB.substr(9)), std::stoi(nameA.substr(9)) + 1);
    EXPECT_EQ(KZWWindow::Windows().size(), 2u);
    EXPECT_EQ(KZWWindow::FromHandle(b.window), &b);

    a.Close();
    EXPECT_TRUE(a.closed);
    EXPECT_EQ(a.window, nullptr);
    // Windows refuses to unregister a class that still has a window, so a class that is gone also
    // shows that the window was destroyed first. Closing one leaves the other's class alone.
    EXPECT_FALSE(ClassRegistered(nameA));
    EXPECT_TRUE(ClassRegistered(nameB));
    b.Close();
    EXPECT_TRUE(KZWWindow::Windows().empty());

    std::vector<std::wstring> names;
    for (int i = 0; i < 100; ++i)
    {
        RecordingWindow w;
        w.Create();
        names.push_back(w.ClassName());
        if (i % 2)
            w.Close(); // the other half is released by the destructor
    }
    for (const std::wstring& name : names)
        ASSERT_FALSE(ClassRegistered(name));
    DrainMessages();
}

TEST(KZWWindowTest, MouseMessagesReachOnlyTheirOperation)
{
    RecordingWindow w;
    w.Create();
    // SendMessageW returns after the handler has run, so no loop is needed and the log keeps this
    // order. 0xFFFF must arrive as 65535: the coordinates are read as unsigned words.
    SendMessageW(w.window, WM_RBUTTONDOWN, 0, MAKELPARAM(0xFFFF, 20));
    // The wheel distance is in the high word and is signed, unlike the coordinates, so it must
    // arrive as -120.
    SendMessageW(w.window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    SendMessageW(w.window, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
    const std::vector<std::string> expected = {"right 65535,20", "wheel -120", "left 3,4"};
    EXPECT_EQ(w.calls, expected);
    w.Close();
    DrainMessages();
}

TEST(KZWWindowTest, ChildKeysReachOnChildMessageBeforeTheControl)
{
    RecordingWindow w;
    w.Create();
    w.editId = w.CreateEdit(2, 2, 100, 12);
    ASSERT_EQ(w.editId, 1000);
    // The loop meets WM_KEYDOWN first and translates it into a WM_CHAR, which queues behind
    // WM_APP. WM_APP then posts the close behind that character, so the edit holds "a" by the time
    // OnClose reads it.
    PostMessageW(w.GetControl(w.editId), WM_KEYDOWN, 'A', 1);
    PostMessageW(w.window, WM_APP, 0, 0);
    w.RunMessageLoop();
    EXPECT_EQ(w.textAtKeyDown, L"");
    // Lower case, because the character is translated with Shift up.
    EXPECT_EQ(w.textAtClose, L"a");
    EXPECT_TRUE(w.closed);
}

TEST(KZWWindowTest, QuitWhileTheOwnWindowIsOpenDoesNotEndTheLoop)
{
    RecordingWindow w;
    w.Create();
    // This only marks the queue and returns, so the quit request is already pending when the loop
    // starts.
    PostQuitMessage(0);
    PostMessageW(w.window, WM_APP, 0, 0);
    w.RunMessageLoop();
    // WM_APP is what closes the window here; if the quit request had ended the loop early, it
    // would not have been seen.
    EXPECT_TRUE(w.sawApp);
    EXPECT_TRUE(w.quitLoop);
}

TEST(KZWWindowTest, FocusLeavingEveryFrameworkWindowDeactivates)
{
    RecordingWindow a, b;
    a.Create();
    b.Create();
    // A plain window of the same thread, so SetFocus can move to it, but not one of the
    // framework's.
    HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_VISIBLE, 400, 400, 200,
                                 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(a.window);
    SetFocus(a.window);
    // Creating and activating the windows may already have moved the focus, so counting starts
    // here.
    a.deactivations = b.deactivations = 0;
    SetFocus(b.window);
    EXPECT_EQ(GetFocus(), b.window);
    EXPECT_EQ(a.deactivations, 0);
    EXPECT_EQ(b.deactivations, 0);
    SetFocus(other);
    // The window that did not have the focus is told as well.
    EXPECT_EQ(a.deactivations, 1);
    EXPECT_EQ(b.deactivations, 1);
    DestroyWindow(other);
    a.Close();
    b.Close();
    DrainMessages();
}

TEST(KZWWindowTest, FailedCreationStaysOutOfTheList)
{
    RecordingWindow fakeOwner;
    // A made-up handle that names no window. A child window needs a valid parent, so its creation
    // fails.
    fakeOwner.window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0));
    RecordingWindow child(&fakeOwner);
    child.style = WS_CHILD;
    child.Create();
    EXPECT_FALSE(child.created);
    EXPECT_EQ(child.window, nullptr);
    EXPECT_TRUE(KZWWindow::Windows().empty());
    EXPECT_TRUE(child.ClassName().empty());
    // Cleared before the destructor runs, since this object never created a window to close.
    fakeOwner.window = nullptr;
}
