// The program: one application object whose start-up guards against a second running
// copy and then runs the hidden main dialog until the user quits.
#include "CacheAccess.h"
#include "CaptureHiding.h"
#include "KitApp.h"
#include "MainDialog.h"
#include "SettingsStore.h"

#include <commctrl.h>
#include <ole2.h>

namespace
{

class VistrelApp : public KitApp
{
public:
    bool InitInstance() override
    {
        // CreateMutex tells reliably whether another copy holds it, even when two start at once.
        m_mutex = CreateMutexW(nullptr, FALSE, L"OrvantaVistrelRunMutex");
        const bool createdHere = m_mutex && GetLastError() != ERROR_ALREADY_EXISTS;
        if (!createdHere && m_mutex)
        {
            const int answer = MessageBoxW(
                nullptr,
                L"It appears that Vistrel is already running.\n\n Click \"Yes\" to startanother version of "
                L"Vistrel.\n\nDo you wish to start another copy of Vistrel?",
                L"Vistrel is running", MB_YESNO);
            if (answer != IDYES)
                return false;
        }
        SettingsStore::Instance();
        CachePrefetchAll();

        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        OleInitialize(nullptr); // control containment and drag and drop

        MainDialog dialog;
        dialog.DoModal();
        m_mainWindow = nullptr;

        // A view still running uses the settings store and the cache, which static
        // destructors would free under it: give it a moment, then leave without them. Other
        // programs' windows that a view still collecting has hidden come back first.
        if (!dialog.WaitForViewEnd(1000))
        {
            ShowWindowsHiddenForCapture();
            ExitProcess(0);
        }
        if (createdHere)
            CloseHandle(m_mutex);
        return false;
    }

private:
    HANDLE m_mutex = nullptr;
};

VistrelApp theApp;

} // namespace
