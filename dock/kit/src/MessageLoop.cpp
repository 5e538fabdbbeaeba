// CMessageLoop: the thread's loop with its pre-translation filters.
#include "kit/MessageLoop.h"

#include "kit/ModelessWindows.h"

#include <algorithm>

BOOL CMessageLoop::AddMessageFilter(CMessageFilter* filter)
{
    if (!filter || std::find(m_filters.begin(), m_filters.end(), filter) != m_filters.end()) {
        return FALSE;
    }
    m_filters.push_back(filter);
    return TRUE;
}

BOOL CMessageLoop::RemoveMessageFilter(CMessageFilter* filter)
{
    auto found = std::find(m_filters.begin(), m_filters.end(), filter);
    if (found == m_filters.end()) {
        return FALSE;
    }
    m_filters.erase(found);
    return TRUE;
}

BOOL CMessageLoop::PreTranslateMessage(MSG* message)
{
    // A filter may remove itself or others while it runs: walk a copy, and skip the
    // ones that have gone meanwhile.
    std::vector<CMessageFilter*> filters = m_filters;
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
        if (std::find(m_filters.begin(), m_filters.end(), *it) == m_filters.end()) {
            continue;
        }
        if ((*it)->PreTranslateMessage(message)) {
            return TRUE;
        }
    }
    // Then the thread's modeless dialogs and sheets, so that they get Tab, Enter and Esc.
    return kit::ModelessWindows::PreTranslateMessage(message);
}

int CMessageLoop::Run()
{
    for (;;) {
        BOOL got = GetMessageW(&m_msg, nullptr, 0, 0);
        if (got == -1) {
            return -1;
        }
        if (!got) {
            return static_cast<int>(m_msg.wParam);
        }
        BOOL consumed = FALSE;
        try {
            consumed = PreTranslateMessage(&m_msg);
        } catch (...) {
            consumed = FALSE;
        }
        if (!consumed) {
            TranslateMessage(&m_msg);
            DispatchMessageW(&m_msg);
        }
    }
}
