// The program's library in-process: the kit's dialogs, loop and worker thread, the hotkey
// dialog driven by injected keys, the hot-zone poll and activations through the seams,
// and the progress popup.
#include "HotkeyDialog.h"
#include "KeyInput.h"
#include "KitThread.h"
#include "MainDialog.h"
#include "MiniatureDialog.h"
#include "ViewRequest.h"
#include "TempAppData.h"
#include "WindowUtils.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace
{

// A memory bitmap to paint into and read back.
class PixelCanvas
{
public:
    PixelCanvas(int width, int height, COLORREF background)
    {
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        m_previous = SelectObject(m_dc, m_bitmap);
        RECT all = {0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~PixelCanvas()
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

// Ends itself with a result from its own timer.
class SelfEndingDialog : public KitDialog
{
public:
    SelfEndingDialog(HWND parent, INT_PTR result) : KitDialog(IDD_ABOUTBOX, parent), m_result(result) {}

protected:
    BOOL OnInitDialog() override
    {
        SetTimer(m_hWnd, 5, 20, nullptr);
        return TRUE;
    }
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 5)
        {
            KillTimer(m_hWnd, 5);
            OnTimerTick();
            return TRUE;
        }
        if (message == WM_NOTIFY)
            return SetMessageResult(1234);
        return KitDialog::DialogProc(message, wParam, lParam);
    }
    virtual void OnTimerTick() { EndDialog(m_result); }
    INT_PTR m_result;
};

// Runs a nested modal dialog inside its WM_TIMER handler.
class NestingDialog : public SelfEndingDialog
{
public:
    NestingDialog() : SelfEndingDialog(nullptr, 7) {}
    INT_PTR innerResult = 0;

protected:
    void OnTimerTick() override
    {
        SelfEndingDialog inner(m_hWnd, 42);
        innerResult = inner.DoModal();
        EndDialog(m_result);
    }
};

class FlagThread : public KitThread
{
public:
    FlagThread(std::atomic<bool>& ran, std::atomic<bool>& deleted) : m_ran(ran), m_deleted(deleted) {}
    ~FlagThread() override { m_deleted = true; }

protected:
    void Run() override { m_ran = true; }

private:
    std::atomic<bool>& m_ran;
    std::atomic<bool>& m_deleted;
};

// A settings file in a temporary APPDATA, so no first-run question blocks the test.
class WithSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        suite::test::WriteBytes(appData.ConfigPath(),
            "nqhotzone=upperleft\nnqrelhotzone=upperright\n"
            "nqdesktophotzone=lowerright\n");
    }
    TempAppData appData;
};

} // namespace

TEST(Kit, NestedModalLoopsReturnTheirResults)
{
    NestingDialog outer;
    EXPECT_EQ(outer.DoModal(), 7);
    EXPECT_EQ(outer.innerResult, 42);
    EXPECT_EQ(outer.Handle(), nullptr);
}

TEST(Kit, NotifyResultReachesTheSender)
{
    SelfEndingDialog dialog(nullptr, 0);
    ASSERT_TRUE(dialog.Create(nullptr));
    NMHDR header = {dialog.Handle(), 1, NM_CUSTOMDRAW};
    EXPECT_EQ(SendMessageW(dialog.Handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header)), 1234);
}

TEST(Kit, FailedCreationGivesMinusOne)
{
    KitDialog::FailNextCreationForTesting();
    KitDialog dialog(IDD_ABOUTBOX);
    EXPECT_EQ(dialog.DoModal(), -1);
    KitDialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST(Kit, WorkerRunsOnlyAfterResumeAndDeletesItself)
{
    std::atomic<bool> ran{false}, deleted{false};
    auto* thread = new FlagThread(ran, deleted);
    ASSERT_TRUE(thread->CreateSuspended());
    // Suspended once, by its creation: it has not run a single instruction.
    EXPECT_EQ(SuspendThread(thread->Handle()), 1u);
    ResumeThread(thread->Handle());
    EXPECT_FALSE(ran);
    thread->Resume();
    EXPECT_TRUE(PumpUntil([&] { return deleted.load(); }));
    EXPECT_TRUE(ran);
}

TEST(IsInCorner, Table)
{
    const RECT screen = {0, 0, 1280, 1024};
    const struct
    {
        int corners;
        POINT cursor;
        bool hit;
    } cases[] = {
        {kCornerUpperLeft, {0, 0}, true},
        {kCornerUpperLeft, {4, 5}, true},    // distance 9
        {kCornerUpperLeft, {5, 5}, false},   // distance 10
        {kCornerUpperRight, {1279, 0}, true},
        {kCornerLowerLeft, {0, 1023}, true},
        {kCornerLowerRight, {1279, 1023}, true},
        {kCornerLowerRight, {1280, 1024}, true}, // bounds are inclusive
        {kCornerLowerRight, {1281, 1024}, false},
        {kCornerUpperLeft, {-1, 0}, false},
        {0, {0, 0}, false},
        {kCornerUpperLeft | kCornerLowerRight, {1279, 1023}, true},
        {kCornerUpperLeft | kCornerLowerRight, {1279, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainDialog::IsInCorner(c.corners, c.cursor, screen), c.hit)
            << c.corners << " at " << c.cursor.x << "," << c.cursor.y;
}

TEST_F(WithSettings, MainDialogStaysHiddenAndZonesFireOncePerStay)
{
    MainDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));

    POINT cursor = {600, 500};
    int views = 0, toggles = 0;
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool blockViews = false;
    dialog.m_screen.cursorPos = [&] { return cursor; };
    dialog.m_screen.desktopRect = [] { return RECT{0, 0, 1280, 1024}; };
    dialog.m_screen.foreground = [&] { return dialog.Handle(); };
    dialog.m_screen.isFullScreen = [] { return false; };
    dialog.m_screen.isInputDesktop = [] { return true; };
    dialog.m_runPopup = [](MiniatureDialog&) { return INT_PTR(IDCANCEL); };
    dialog.m_toggleDesktop = [&] { ++toggles; };
    dialog.m_viewRunner = [&](const ViewRequest& request) {
        ++views;
        if (blockViews)
            WaitForSingleObject(release, 10000);
        request.running->store(false);
    };
    auto tick = [&](POINT at) {
        cursor = at;
        dialog.OnTimer();
        PumpUntil([&] { return !dialog.IsViewRunning(); });
    };

    tick({0, 0});
    EXPECT_EQ(views, 0) << "the first tick in a zone only notes it";
    tick({1, 1});
    EXPECT_EQ(views, 1);
    tick({2, 2});
    tick({0, 0});
    EXPECT_EQ(views, 1) << "once per stay";
    tick({600, 500});
    tick({0, 0});
    tick({0, 0});
    EXPECT_EQ(views, 2) << "again after leaving";

    // A trigger during a view asks it to close and starts no second view; the desktop
    // zone does nothing then, yet counts as fired.
    blockViews = true;
    tick({600, 500});
    tick({1279, 0});
    cursor = {1279, 0};
    dialog.OnTimer();
    EXPECT_TRUE(dialog.IsViewRunning());
    EXPECT_FALSE(dialog.IsActivateAgain());
    dialog.StartMiniature(false, 0);
    EXPECT_TRUE(dialog.IsActivateAgain());
    tick({600, 500});
    cursor = {1279, 1023};
    dialog.OnTimer();
    dialog.OnTimer();
    EXPECT_EQ(toggles, 0);
    SetEvent(release);
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsViewRunning(); }));
    dialog.OnTimer();
    EXPECT_EQ(toggles, 0) << "the stay already fired";
    EXPECT_EQ(views, 3);
    blockViews = false;

    // With the settings shown, the all zone does nothing but counts as fired.
    dialog.ShowSettings();
    tick({600, 500});
    tick({0, 0});
    tick({0, 0});
    EXPECT_EQ(views, 3);
    PostMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    PumpUntil([&] { return !dialog.IsSettingsShown(); });
    tick({0, 0});
    EXPECT_EQ(views, 3);
    CloseHandle(release);
}

TEST_F(WithSettings, SettingsAppliedDuringAViewReloadAfterIt)
{
    MainDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    int reloads = 0;
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    dialog.m_screen.isFullScreen = [] { return false; };
    dialog.m_screen.isInputDesktop = [] { return false; };
    dialog.m_runPopup = [](MiniatureDialog&) { return INT_PTR(IDCANCEL); };
    dialog.m_reloadCache = [&] { ++reloads; };
    dialog.m_viewRunner = [&](const ViewRequest&) { WaitForSingleObject(release, 10000); };
    dialog.StartMiniature(false, 0);
    ASSERT_TRUE(dialog.IsViewRunning());
    dialog.Apply();
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(dialog.IsReloadPending());
    dialog.OnTimer();
    EXPECT_EQ(reloads, 0);
    SetEvent(release);
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsViewRunning(); }));
    dialog.OnTimer();
    EXPECT_EQ(reloads, 1);
    dialog.Apply();
    EXPECT_EQ(reloads, 2);
    CloseHandle(release);
}

TEST_F(WithSettings, FailedPopupStillRunsTheWorker)
{
    MainDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.m_screen.isFullScreen = [] { return false; };
    HWND popupSeen = reinterpret_cast<HWND>(1);
    std::atomic<bool> ran{false};
    dialog.m_viewRunner = [&](const ViewRequest& request) {
        popupSeen = request.progressWindow;
        ran = true;
    };
    KitDialog::FailNextCreationForTesting();
    dialog.StartMiniature(false, 0);
    ASSERT_TRUE(PumpUntil([&] { return !dialog.IsViewRunning(); }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(popupSeen, nullptr);
}

// The view's thread can be held up for a while inside a system call (under Wine the drop
// target's registration waits on COM's machinery) right after it took the foreground. The
// tray thread's hot-zone poll, the desktop hotkey and the application-to-front hotkey read
// the titles of the windows in front: none may wait on the view's thread for them, or the
// tray icon stops answering until the view goes on (and for good if the view waits on it).
TEST_F(WithSettings, TheTrayThreadNeverWaitsOnABusyView)
{
    MainDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.m_runPopup = [](MiniatureDialog&) { return INT_PTR(IDCANCEL); };
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> busyView{nullptr};
    dialog.m_viewRunner = [&](const ViewRequest&) {
        HWND view = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Static", L"Miniature", WS_POPUP | WS_VISIBLE,
                                    0, 0, 1280, 1024, nullptr, nullptr, nullptr, nullptr);
        ForceForeground(view);
        busyView = view;
        WaitForSingleObject(release, 20000); // answers no message meanwhile
        DestroyWindow(view);
    };
    dialog.StartMiniature(false, 0);
    ASSERT_TRUE(PumpUntil([&] { return busyView.load() && GetForegroundWindow() == busyView.load(); }));

    // Should a call wait on the busy thread after all, the view is let go after a while, so
    // that the test ends; a call that returns only then has waited for it.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread watchdog([&] {
        if (WaitForSingleObject(done, 10000) == WAIT_TIMEOUT)
            SetEvent(release);
    });
    const auto waited = [&] { return WaitForSingleObject(release, 0) == WAIT_OBJECT_0; };
    dialog.OnTimer();
    EXPECT_FALSE(waited()) << "the hot-zone poll waited on the view";
    if (!waited())
    {
        SendMessageW(dialog.Handle(), WM_HOTKEY, 6, 0);
        EXPECT_FALSE(waited()) << "application to front waited on the view";
    }
    if (!waited())
    {
        dialog.Desktop().Toggle();
        dialog.Desktop().Toggle();
        EXPECT_FALSE(waited()) << "show desktop waited on the view";
    }
    SetEvent(done);
    watchdog.join();
    SetEvent(release);
    EXPECT_TRUE(PumpUntil([&] { return !dialog.IsViewRunning(); }));
    CloseHandle(done);
    CloseHandle(release);
}

TEST(Popup, SitsTenPixelsFromItsCornerAndPaintsAFullBar)
{
    std::atomic<int> progress{0};
    MiniatureDialog popup(&progress, nullptr, kCornerUpperRight);
    ASSERT_TRUE(popup.Create(nullptr));
    RECT rect = {}, desktop = {};
    GetWindowRect(popup.Handle(), &rect);
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(rect.right, desktop.right - 10);
    EXPECT_EQ(rect.top, desktop.top + 10);
    EXPECT_TRUE(GetWindowLongPtrW(popup.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // Progress 75 asks for 150 percent: the bar is full but stays inside its frame.
    progress = 75;
    popup.OnProgressTimer();
    EXPECT_EQ(popup.ProgressBar().Pos(), 150);
    HWND bar = popup.ProgressBar().Handle();
    RECT client = {};
    GetClientRect(bar, &client);
    PixelCanvas canvas(client.right + 4, client.bottom + 4, RGB(255, 255, 255));
    SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(client.right - 1, client.bottom - 1), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(client.right - 2, client.bottom / 2), RGB(0, 192, 0));
    EXPECT_EQ(canvas.At(1, client.bottom / 2), RGB(0, 192, 0));
    EXPECT_EQ(canvas.At(client.right, client.bottom / 2), RGB(255, 255, 255));

    progress = 100;
    popup.OnProgressTimer();
    EXPECT_TRUE(popup.IsModalEnded());
}

// A window on a thread of its own, as the view is, that notes the keys it gets.
class KeyNotingWindow
{
public:
    KeyNotingWindow()
    {
        thread_ = std::thread([this] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"VistrelKeyNotingWindow";
            RegisterClassW(&windowClass);
            HWND window = CreateWindowExW(WS_EX_TOPMOST, L"VistrelKeyNotingWindow", L"Keys", WS_POPUP | WS_VISIBLE,
                                          300, 300, 200, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            SetForegroundWindow(window);
            SetFocus(window);
            handle = window;
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
            {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            DestroyWindow(window);
        });
        suite::test::WaitFor([&] { return handle.load() != nullptr; }, 5000);
    }
    ~KeyNotingWindow()
    {
        PostThreadMessageW(GetWindowThreadProcessId(handle, nullptr), WM_QUIT, 0, 0);
        thread_.join();
    }
    std::vector<WPARAM> Keys()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return keys_;
    }

    std::atomic<HWND> handle{nullptr};

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_KEYDOWN)
            if (auto* self = reinterpret_cast<KeyNotingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            {
                std::lock_guard<std::mutex> guard(self->lock_);
                self->keys_.push_back(wParam);
            }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::thread thread_;
    std::mutex lock_;
    std::vector<WPARAM> keys_;
};

// The user presses the hotkey and at once Esc and a letter, which reach the popup: they
// close nothing there, and once the view says it holds the keyboard they are pressed again
// for it, in their order.
TEST(Popup, KeysPressedWhileItIsUpArePressedAgainForTheView)
{
    KeyNotingWindow view;
    ASSERT_NE(view.handle.load(), nullptr);
    std::atomic<int> progress{0};
    std::atomic<bool> handedOver{false};
    std::thread viewSide;
    struct Callback : WorkerStartCallback
    {
        std::function<void(HWND)> started;
        void Started(HWND popup) override { started(popup); }
    } callback;
    callback.started = [&](HWND popup) {
        PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(popup, WM_KEYUP, VK_ESCAPE, 0xC0010001);
        PostMessageW(popup, WM_KEYDOWN, 'X', 0x002D0001);
        // The view, once up and in front, tells the popup, then reports itself shown.
        viewSide = std::thread([&, popup] {
            suite::test::WaitFor([&] { return IsWindowVisible(popup) && GetForegroundWindow() == popup; }, 5000);
            ForceForeground(view.handle);
            SetForegroundWindow(view.handle);
            suite::test::WaitFor([&] { return GetForegroundWindow() == view.handle.load(); }, 5000);
            DWORD_PTR ignored = 0;
            handedOver = SendMessageTimeoutW(popup, kViewHasKeyboardMessage,
                                             reinterpret_cast<WPARAM>(view.handle.load()), 0, SMTO_ABORTIFHUNG,
                                             5000, &ignored) != 0;
            progress = 10000;
        });
    };
    MiniatureDialog popup(&progress, &callback, 0);
    popup.DoModal();
    viewSide.join();
    EXPECT_TRUE(handedOver.load()) << "the popup was gone before the view was up";
    EXPECT_TRUE(PumpUntil([&] { return view.Keys().size() >= 2; }));
    EXPECT_EQ(view.Keys(), (std::vector<WPARAM>{VK_ESCAPE, 'X'}));
}

// The popup shows a picture from its template at every activation: it must go with the popup.
// One the program puts in a picture control itself stays the program's.
TEST(Popup, DeletesItsTemplatePictureWithItself)
{
    auto pictureOf = [](HWND dialog) -> HWND {
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
                return child;
        return nullptr;
    };
    std::atomic<int> progress{0};
    {
        MiniatureDialog popup(&progress, nullptr, kCornerUpperRight);
        ASSERT_TRUE(popup.Create(nullptr));
        HWND picture = pictureOf(popup.Handle());
        ASSERT_NE(picture, nullptr);
        const auto loaded = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_EQ(GetObjectType(loaded), static_cast<DWORD>(OBJ_BITMAP));
        popup.DestroyWindow();
        EXPECT_EQ(GetObjectType(loaded), 0u) << "the template's bitmap outlived the popup";
    }
    {
        MiniatureDialog popup(&progress, nullptr, kCornerUpperRight);
        ASSERT_TRUE(popup.Create(nullptr));
        HWND picture = pictureOf(popup.Handle());
        ASSERT_NE(picture, nullptr);
        HBITMAP own = CreateBitmap(8, 8, 1, 1, nullptr);
        const auto loaded = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP,
                                                                   reinterpret_cast<LPARAM>(own)));
        DeleteObject(loaded); // handed back by STM_SETIMAGE: now the program's
        popup.DestroyWindow();
        EXPECT_EQ(GetObjectType(own), static_cast<DWORD>(OBJ_BITMAP)) << "a bitmap the program set was deleted";
        DeleteObject(own);
    }
}

namespace
{

struct HotkeyCase
{
    const char* name;
    std::vector<std::vector<WORD>> presses;
    int key;
    int modifiers;
    const wchar_t* shown;
};

void RunHotkeyDialog(const HotkeyCase& c)
{
    HotkeyDialog dialog(nullptr);
    dialog.m_key = 'Q';
    dialog.m_modifiers = MOD_ALT;
    std::wstring shown;
    std::thread typist([&] {
        HWND window = nullptr;
        for (int i = 0; i < 300 && !window; ++i, Sleep(10))
        {
            HWND found = FindWindowW(L"#32770", L"Set Hotkey");
            if (found && IsWindowVisible(found) && GetForegroundWindow() == found)
                window = found;
        }
        for (const auto& press : c.presses)
        {
            if (press.size() == 1)
                PressKeys({press[0]});
            else
                PressKeys({press[0], press[1]});
        }
        // Return once the dialog shows what the presses chose (keys are handled in the order
        // they were pressed; this only spares Return from racing a slow dialog).
        const auto checked = [&](int id, int modifier) {
            return (IsDlgButtonChecked(window, id) == BST_CHECKED) == ((c.modifiers & modifier) != 0);
        };
        suite::test::WaitFor(
            [&] {
                const HWND combo = GetDlgItem(window, IDC_HOTKEY_KEY);
                const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
                return selected >= 0 && SendMessageW(combo, CB_GETITEMDATA, selected, 0) == c.key &&
                       checked(IDC_HOTKEY_CTRL, MOD_CONTROL) && checked(IDC_HOTKEY_SHIFT, MOD_SHIFT) &&
                       checked(IDC_HOTKEY_ALT, MOD_ALT) && checked(IDC_HOTKEY_WIN, MOD_WIN);
            },
            5000);
        PressKeys({VK_RETURN});
    });
    SetTimer(nullptr, 0, 50, nullptr);
    const INT_PTR result = dialog.DoModal();
    typist.join();
    EXPECT_EQ(result, IDOK) << c.name;
    EXPECT_EQ(dialog.m_key, c.key) << c.name;
    EXPECT_EQ(dialog.m_modifiers, c.modifiers) << c.name;
    EXPECT_EQ(FormatHotkey(dialog.m_modifiers, dialog.m_key), c.shown) << c.name;
}

} // namespace

TEST(HotkeyDialog, CapturesPressedKeys)
{
    const HotkeyCase cases[] = {
        {"Return alone keeps the value", {}, 'Q', MOD_ALT, L"Alt+Q"},
        {"Ctrl+F5", {{VK_CONTROL, VK_F5}}, VK_F5, MOD_CONTROL, L"Ctrl+F5"},
        {"Shift alone changes nothing", {{VK_SHIFT}}, 'Q', MOD_ALT, L"Alt+Q"},
        {"Tab is captured", {{VK_TAB}}, VK_TAB, 0, L"Tab"},
        {"an unknown key is added", {{VK_OEM_1}}, VK_OEM_1, 0, L"Key 186"},
        {"a letter with Shift", {{VK_SHIFT, 'D'}}, 'D', MOD_SHIFT, L"Shift+D"},
    };
    for (const HotkeyCase& c : cases)
        RunHotkeyDialog(c);
}
