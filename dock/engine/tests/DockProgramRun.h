// What the end-to-end tests share: waiting for a condition, another program started and
// ended with the test, a copy of the assembled program folder with options of the test's
// choosing, and the dock program's state word read the way the hook library reads it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "FolderCopy.h"
#include "ProcessWindow.h"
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

class Program {
public:
    Program(const std::wstring& path, const std::wstring& folder, const std::wstring& arguments = L"")
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring command = L"\"" + path + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        started = CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.empty() ? nullptr : folder.c_str(), &startup, &process) != FALSE;
    }
    ~Program()
    {
        if (!started)
            return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process.hProcess, 0);
            WaitForSingleObject(process.hProcess, 5000);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND Window(const wchar_t* className, int milliseconds = 15000)
    {
        HWND window = nullptr;
        WaitFor([&] { return (window = FindProcessWindow(process.dwProcessId, className)) != nullptr; },
                milliseconds);
        return window;
    }
    bool Ended(int milliseconds) { return WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0; }

    bool started = false;
    PROCESS_INFORMATION process{};
};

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

// The dock program's state word, asked as the hook library asks it.
inline DWORD DockState(HWND dock)
{
    static const UINT query = RegisterWindowMessageW(ztlib::hook::kQueryMessageName);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(dock, query, ztlib::hook::kQueryGuard, ztlib::hook::kQueryDockState, SMTO_NORMAL, 2000,
                        &answer);
    return static_cast<DWORD>(answer);
}

} // namespace tolvane::test
