// What the end-to-end tests share: waiting for a condition, the dock program's session ended
// as Windows ends it, a copy of the assembled program folder with options of the test's
// choosing, and the dock program's state word read the way the hook library reads it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "FolderCopy.h"
#include "StartedProgram.h"
#include "TestFiles.h"
#include "WaitFor.h"
#include "foundation/ZTDockOptions.h"
#include "hook-library/ZTHookApi.h"

namespace tolvane::test {

template <typename Condition>
bool WaitFor(Condition condition, int milliseconds = 15000)
{
    return suite::test::WaitFor(condition, static_cast<DWORD>(milliseconds));
}

using suite::test::StartedProgram;

// Ends the session for the dock program as Windows does (WM_QUERYENDSESSION to its window);
// true when the dock agreed and its program then ended within `milliseconds`.
inline bool EndDockSession(HWND dock, const StartedProgram& program, DWORD milliseconds = 15000)
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, WM_QUERYENDSESSION, 0, 0, SMTO_BLOCK, milliseconds, &answer);
    return program.Ended(milliseconds) && answer == 1;
}

using suite::test::CopyTree;

// A copy of the assembled program folder (DOCK_FOLDER) at folder/Tolvane, its options
// changed by `configure` and saved; answers the copy's path with backslashes, empty on failure.
inline std::wstring CopyProgramFolder(const TempFolder& folder, const std::function<void(ZTDockOptions&)>& configure)
{
    std::wstring source = Backslashed(DOCK_FOLDER);
    if (!source.empty() && source.back() == L'\\')
        source.pop_back();
    const std::wstring copy = Backslashed(folder / L"Tolvane");
    if (!CopyTree(source, copy))
        return std::wstring();
    ZTDockOptions options;
    options.appFolder = CString((folder / L"Tolvane/").c_str());
    if (!options.Load())
        return std::wstring();
    configure(options);
    return options.Save() ? copy : std::wstring();
}

// A dock driven by the display's own pointer keeps to its items: it adds no running program,
// never hides or takes the focus, and writes its files only when it ends.
inline void KeepToTheTestsItems(ZTDockOptions& options)
{
    options.newApplications = false;
    options.automaticHide = false;
    options.neverTakeFocus = true;
    options.saveOnChange = false;
}

// The dock program's state word, asked as the hook library asks it.
inline DWORD DockState(HWND dock)
{
    static const UINT query = RegisterWindowMessageW(ztlib::hook::kQueryMessageName);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, query, ztlib::hook::kQueryGuard, ztlib::hook::kQueryDockState, SMTO_NORMAL, 2000,
                        &answer);
    return static_cast<DWORD>(answer);
}

// Starts the dock program of the copy (its folder the working folder) and waits until its row
// has slid in and rests against the bottom edge of the screen. The dock window goes to `dock`,
// null when none showed or it never came to rest there.
inline std::unique_ptr<StartedProgram> StartDockAtTheBottom(const std::wstring& copy, HWND& dock)
{
    auto program = std::make_unique<StartedProgram>(copy + L"\\Tolvane.exe", copy);
    dock = program->Window(L"ZTDockClass");
    const bool rests = dock && WaitFor([&] {
        RECT r{};
        return DockState(dock) == 0 && GetWindowRect(dock, &r) && r.bottom == GetSystemMetrics(SM_CYSCREEN);
    });
    if (!rests)
        dock = nullptr;
    return program;
}

} // namespace tolvane::test
