// RunMiniatureView: one activation's view on the calling thread, from construction to
// destruction, in its own OLE apartment.
#include "ViewRequest.h"

#include "MiniatureWindow.h"

#include <ole2.h>

#include <memory>

void RunMiniatureView(const ViewRequest& request)
{
    const HRESULT ole = OleInitialize(nullptr);
    try
    {
        auto view = std::make_unique<MiniatureWindow>();
        view->progress = request.progress;
        view->running = request.running;
        view->closeRequest = request.closeRequest;
        view->progressWindow = request.progressWindow;
        view->applicationFilter = request.applicationFilter;
        view->groups.push_back(ApplicationGroup{request.applicationFilter, 0, false});
        view->Create();
        if (view->created)
        {
            if (request.onShown)
                request.onShown(*view);
            view->RunMessageLoop();
        }
        if (SUCCEEDED(ole))
            OleUninitialize();
        view.reset();
        return;
    }
    catch (...)
    {
        // The view is gone (its destructor cleared the running flag); the thread goes on.
    }
    if (SUCCEEDED(ole))
        OleUninitialize();
}
