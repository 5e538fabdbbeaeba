// The message loop of a thread: GetMessage, then the registered filters (newest first),
// then the thread's modeless dialogs and sheets (kit::ModelessWindows), then
// TranslateMessage and DispatchMessage, until WM_QUIT. A program with a loop of its own
// calls kit::ModelessWindows::PreTranslateMessage before TranslateMessage instead.
#pragma once

#include <windows.h>

#include <vector>

class CMessageFilter
{
public:
    // Answers TRUE when the message was consumed and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* message) = 0;

protected:
    ~CMessageFilter() = default;
};

class CMessageLoop
{
public:
    CMessageLoop() = default;
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;
    virtual ~CMessageLoop() = default;

    BOOL AddMessageFilter(CMessageFilter* filter);
    BOOL RemoveMessageFilter(CMessageFilter* filter);

    // Answers the WM_QUIT code, or -1 when GetMessage fails.
    int Run();

    // Offers the message to the filters; answers TRUE when one consumed it.
    virtual BOOL PreTranslateMessage(MSG* message);

protected:
    std::vector<CMessageFilter*> m_filters;
    MSG m_msg = {};
};
