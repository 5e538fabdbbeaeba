// A top-level window owned by a second thread with its own message loop, standing in for
// another program's window: messages sent to it from the test thread wait for that thread,
// as they would for another process. It records the system commands it receives and can
// report a restore to a dock window the way the hook library does.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tolvane::test {

class WindowThread {
public:
    // style: the window's style; the window is shown normally (or maximized with WS_MAXIMIZE).
    explicit WindowThread(DWORD style = WS_OVERLAPPEDWINDOW, RECT place = RECT{100, 120, 420, 360},
                          const wchar_t* title = L"test window")
    {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread = std::thread([=, this] { Run(style, place, title, ready); });
        WaitForSingleObject(ready, 5000);
        CloseHandle(ready);
    }
    ~WindowThread()
    {
        if (window)
            PostMessageW(window, WM_CLOSE, 0, 0);
        thread.join();
    }
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    HWND Window() const { return window; }
    // While set, a restore or maximize command first reports SW_RESTORE with this message to the
    // dock window and waits for the answer (the hook library's report).
    void ReportRestoresTo(HWND dock, UINT message)
    {
        reportWindow = dock;
        reportMessage = message;
    }
    // Reports a minimize to the dock window as the hook library does: from the window's own
    // thread, which waits for the dock's answer, so that the window holds still while the dock
    // pictures it. The answer (1: the dock took the minimize over) is returned. The calling
    // thread handles the report while it waits, so the dock may live on it.
    LRESULT ReportMinimizeTo(HWND dock, UINT message)
    {
        return SendMessageW(window, kReportMinimize, reinterpret_cast<WPARAM>(dock), message);
    }
    // System commands received, in order.
    std::vector<WPARAM> Commands() const
    {
        std::vector<WPARAM> copy;
        for (int i = 0; i < commandCount.load(); ++i)
            copy.push_back(commands[i]);
        return copy;
    }
    // Posts a system command that would close the window without closing it.
    static constexpr WPARAM kIgnoredCommand = SC_CLOSE;

private:
    static constexpr UINT kReportMinimize = WM_APP + 0x51;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<WindowThread*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == kReportMinimize) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(reinterpret_cast<HWND>(wParam), static_cast<UINT>(lParam), reinterpret_cast<WPARAM>(hwnd),
                                SW_MINIMIZE, SMTO_NORMAL, 30000, &answer);
            return static_cast<LRESULT>(answer);
        }
        if (message == WM_SYSCOMMAND && IsDisplayRestore(wParam))
            return 0;
        if (message == WM_SYSCOMMAND && self) {
            const int slot = self->commandCount.load();
            if (slot < kMaxCommands) {
                self->commands[slot] = wParam & 0xFFF0;
                self->commandCount = slot + 1;
            }
            const WPARAM command = wParam & 0xFFF0;
            if (command == kIgnoredCommand)
                return 0;
            if ((command == SC_RESTORE || command == SC_MAXIMIZE) && self->reportWindow) {
                DWORD_PTR answer = 0;
                SendMessageTimeoutW(self->reportWindow, self->reportMessage, reinterpret_cast<WPARAM>(hwnd),
                                    SW_RESTORE, SMTO_NORMAL, 5000, &answer);
            }
        }
        if (message == WM_CLOSE) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // Without a window manager on the virtual display, the display driver may answer a
    // window hidden as minimized with a restore or maximize of its own, sent from the window's
    // own thread. Only commands from other threads (the dock) count here.
    static bool IsDisplayRestore(WPARAM wParam)
    {
        const WPARAM command = wParam & 0xFFF0;
        return (command == SC_RESTORE || command == SC_MAXIMIZE) && !InSendMessage();
    }

    void Run(DWORD style, RECT place, const wchar_t* title, HANDLE ready)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"EngineTestWindowThread";
        RegisterClassW(&windowClass);
        const bool maximized = (style & WS_MAXIMIZE) != 0;
        window = CreateWindowExW(0, windowClass.lpszClassName, title, style & ~WS_MAXIMIZE, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(window, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        SetEvent(ready);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        window = nullptr;
    }

    static constexpr int kMaxCommands = 32;
    std::thread thread;
    std::atomic<HWND> window{nullptr};
    std::atomic<HWND> reportWindow{nullptr};
    std::atomic<UINT> reportMessage{0};
    WPARAM commands[kMaxCommands] = {};
    std::atomic<int> commandCount{0};
};

} // namespace tolvane::test
