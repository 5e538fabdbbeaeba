// The activation's worker thread body.
#include "VistrelThread.h"

#include "TextUtils.h"
#include "WindowUtils.h"

#include <ole2.h>

void VistrelThread::Run()
{
    const HRESULT ole = OleInitialize(nullptr);
    ViewRequest request;
    request.progress = m_progress;
    request.running = m_viewRunning;
    request.closeRequest = m_activateAgain;
    request.progressWindow = m_popupWindow;
    if (m_relatedWindow)
        request.applicationFilter = ToLower(GetWindowExeName(m_relatedWindow));
    try
    {
        m_runner(request);
    }
    catch (...)
    {
    }
    if (SUCCEEDED(ole))
        OleUninitialize();
    // Whatever became of the view, the popup closes and the next activation may start.
    m_progress->store(10000);
    m_viewRunning->store(false);
}
