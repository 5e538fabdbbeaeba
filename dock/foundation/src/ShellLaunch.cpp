// Launching through ShellExecuteEx, the default browser's command and shell context-menu
// commands on worker threads.
#include "foundation/ShellLaunch.h"

#include <shlwapi.h>

#include <memory>

#include "foundation/Registry.h"
#include "foundation/ShellPaths.h"
#include "foundation/ThreadProc.h"

namespace {

// A ShellExecuteEx record with its own copies of the texts it points at.
struct LaunchRecord {
    LaunchRecord(const wchar_t* file, const wchar_t* arguments, const wchar_t* folder,
                 int showCommand)
        : file(file), arguments(arguments), folder(folder)
    {
        info.cbSize = sizeof(info);
        info.fMask = 0x8300; // no console, expand environment strings, wait for DDE
        info.hwnd = nullptr;
        info.lpVerb = nullptr;
        info.nShow = showCommand;
        PointAtTexts();
    }

    void PointAtTexts()
    {
        info.lpFile = file.c_str();
        info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
        info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    }

    int Execute() { return ShellExecuteExW(&info); }

    SHELLEXECUTEINFOW info = {};
    std::wstring file;
    std::wstring arguments;
    std::wstring folder;
};

struct ContextMenuRecord {
    CMINVOKECOMMANDINFOEX info = {};
    IContextMenu* menu = nullptr; // one reference, released by the worker
};

std::wstring ReadBrowserCommand()
{
    CZTRegistry::Entry entry(L"HKEY_CLASSES_ROOT", L"http\\shell\\open\\command");
    wchar_t buffer[520] = {};
    DWORD size = sizeof(buffer);
    if (!CZTRegistry::GetInstance()->ReadDefaultValue(entry, buffer, size))
        return std::wstring();
    return buffer;
}

} // namespace

std::wstring CutBrowserCommand(const std::wstring& command)
{
    std::wstring text = command;
    const size_t lastSeparator = text.rfind(L'\\');
    if (lastSeparator != 0) {
        // Without any '\' the search starts at the beginning.
        const size_t from = lastSeparator == std::wstring::npos ? 0 : lastSeparator + 1;
        const size_t blank = text.find(L' ', from);
        if (blank != std::wstring::npos)
            text.resize(blank);
    }
    const size_t firstQuote = text.find(L'"');
    const size_t lastQuote = text.rfind(L'"');
    if (firstQuote != std::wstring::npos && lastQuote != firstQuote)
        text = text.substr(firstQuote + 1, lastQuote - firstQuote - 1);
    if (text.empty())
        text = L"iexplore.exe";
    return text;
}

const wchar_t* GetBrowserCommand()
{
    static std::wstring cached;
    if (cached.empty())
        cached = CutBrowserCommand(ReadBrowserCommand());
    return cached.c_str();
}

unsigned LaunchWorkerProc(void* data)
{
    std::unique_ptr<LaunchRecord> record(static_cast<LaunchRecord*>(data));
    if (record == nullptr)
        return 0;
    // Shell execute hooks and the handlers of a file's type may be COM objects.
    bool comInitialized = InitializeComApartment();
    record->Execute();
    UninitializeComIfNeeded(comInitialized);
    return 0;
}

int LaunchPath(const CString& file, const CString& arguments, const CString& folder,
               int showCommand)
{
    auto record = std::make_unique<LaunchRecord>(file, arguments, folder, showCommand);
    if (PathIsURLW(file)) {
        record->arguments = record->file;
        record->file = GetBrowserCommand();
        record->PointAtTexts();
        return record->Execute();
    }
    if (IsPathFound(file)) {
        if (CThreadProc::StartSelfDeleting(&LaunchWorkerProc, record.get(), 0)) {
            record.release(); // the worker owns it now
            return 1;
        }
        // No worker: launch here rather than report a launch that never happens.
    }
    return record->Execute();
}

unsigned ContextMenuWorkerProc(void* data)
{
    std::unique_ptr<ContextMenuRecord> record(static_cast<ContextMenuRecord*>(data));
    if (record == nullptr)
        return 0;
    bool comInitialized = InitializeComApartment();
    record->menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&record->info));
    record->menu->Release();
    UninitializeComIfNeeded(comInitialized);
    return 0;
}

int InvokeContextMenuCommand(IContextMenu* menu, UINT commandId, int showCommand)
{
    if (commandId == 0 || menu == nullptr)
        return 1;
    auto record = std::make_unique<ContextMenuRecord>();
    CMINVOKECOMMANDINFOEX& info = record->info;
    info.cbSize = sizeof(info);
    info.fMask = CMIC_MASK_UNICODE;
    if (GetKeyState(VK_CONTROL) < 0)
        info.fMask |= CMIC_MASK_CONTROL_DOWN;
    if (GetKeyState(VK_SHIFT) < 0)
        info.fMask |= CMIC_MASK_SHIFT_DOWN;
    info.hwnd = nullptr;
    info.lpVerb = MAKEINTRESOURCEA(commandId - 1);
    info.lpVerbW = MAKEINTRESOURCEW(commandId - 1);
    info.nShow = showCommand;
    // The reference is taken here, before the worker can run, and released by the worker.
    menu->AddRef();
    record->menu = menu;
    if (CThreadProc::StartSelfDeleting(&ContextMenuWorkerProc, record.get(), 0))
        record.release();
    else
        menu->Release();
    return 1;
}
