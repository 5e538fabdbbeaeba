// The miniature view's own window framework: one window class per live window, messages
// dispatched to virtual operations, a process-wide list of live framework windows and
// the worker thread's message loop, which polls and runs an idle step while animating.
#pragma once

#include <windows.h>

#include <list>
#include <string>

class KZWWindow
{
public:
    KZWWindow* owner;
    HWND window = nullptr;
    std::wstring title;
    int width;
    int height;
    int x = 10;
    int y = 10;
    DWORD style = WS_OVERLAPPEDWINDOW | 0x0004;
    DWORD exStyle = 0;
    bool created = false;
    bool closed = false;
    bool quitLoop = false;
    int nextControlId = 1000;

    KZWWindow(KZWWindow* owner, std::wstring title, int width, int height);
    virtual ~KZWWindow();
    KZWWindow(const KZWWindow&) = delete;
    KZWWindow& operator=(const KZWWindow&) = delete;

    virtual void OnCommandNotify(int id) {}
    virtual void OnPaint(HDC dc);
    virtual void OnMouseMove(int x, int y) {}
    virtual void OnLButtonDown(int x, int y) {}
    virtual void OnLButtonDblClk(int x, int y) {}
    virtual void OnRButtonDown(int x, int y) {}
    virtual void OnMouseWheel(int delta) {}
    virtual void OnCreated() {}
    virtual void OnKeyDown(int virtualKey) {}
    virtual void OnCommand(int id) {}
    virtual void OnClose() { Close(); }
    virtual void OnTimer() {}
    virtual void OnKillFocus() {}
    // Focus left every framework window.
    virtual void OnApplicationDeactivated() {}
    // Registers the window's own class, creates and shows the window.
    virtual void Create();
    virtual void RunMessageLoop();
    // Called on every window whenever the loop finds the queue empty while animating.
    virtual void OnIdle() {}
    virtual void WindowToScreen(int& x, int& y);
    // Messages of this window or of its direct children, before they are dispatched.
    virtual void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) {}

    // Destroys the window, leaves the list and unregisters the window's class.
    void Close();
    void PostClose();
    HWND GetControl(int id) const;
    void FocusControl(int id);
    // Creates a child control with coordinates and sizes doubled; its id, or -1.
    int CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                      int x, int y, int w, int h);
    // Alignment 1 is right, 2 centred, anything else left.
    int CreateLabel(const wchar_t* text, int x, int y, int w, int h, int alignment);
    int CreateEdit(int x, int y, int w, int h);

    static void SetAnimating(bool animating);
    static bool IsAnimating();
    // The live framework windows in creation order.
    static const std::list<KZWWindow*>& Windows();
    static KZWWindow* FromHandle(HWND handle);

    // The class registered for this window ("KZWWindow" and a number).
    const std::wstring& ClassName() const { return className_; }

private:
    static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void FocusLeft(HWND receiving);
    void Unlist();
    void UnregisterOwnClass();
    // "KZWWindow" and the lowest number that no live framework window's class has.
    static std::wstring FreeClassName();

    std::wstring className_;
};
