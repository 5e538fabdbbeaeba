// Launching on a worker thread, and context-menu commands run on a worker through a stub
// menu that records how it was called.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "TestSupport.h"
#include "WaitFor.h"
#include "foundation/ShellLaunch.h"

namespace {

// Checks work that is handed to a worker thread, while the test thread watches through events.
// LaunchPath runs once with a real helper process and once with the program's ShellExecuteExW
// import replaced by a recorder; InvokeContextMenuCommand is given a stub menu. Both recorders
// note the thread id and the COM apartment they were called on. They fill their fields first and
// set the event last, and the tests read the fields only after waiting for it, which is what makes
// the plain members of the stub readable from another thread.
bool WaitForFile(const std::wstring& path, DWORD milliseconds)
{
    return suite::test::WaitFor([&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                milliseconds);
}

// The COM apartment of the calling thread; APTTYPE_CURRENT (-1) when COM is not initialised.
APTTYPE CurrentApartment()
{
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    if (FAILED(CoGetApartmentType(&type, &qualifier)))
        return APTTYPE_CURRENT;
    return type;
}

// Points this program's import of one function at a replacement until the scope ends. The
// shell's handlers run inside ShellExecuteEx; what they find on the calling thread is what
// the replacement sees.
class ImportPatch {
public:
    // Walks the import table of the running program in memory, finds the function by name under
    // the given library and swaps the address in its slot. If nothing matches, slot stays null and
    // Patched returns false. Only calls made through this module's own import table are
    // redirected; other modules have their own tables.
    ImportPatch(const char* library, const char* function, void* replacement)
    {
        // The module handle is the address the program is mapped at, and the offsets in its
        // headers count from there.
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             import->Name != 0; ++import) {
            // Library names are compared without regard to case, function names below with it.
            if (_stricmp(reinterpret_cast<const char*>(base + import->Name), library) != 0)
                continue;
            // Two parallel arrays: the first keeps the imported names, the second was filled by
            // the loader with the addresses. The entry at one position in both belongs to the same
            // function.
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
            auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
                // An import by ordinal has no name, and its value must not be followed as an
                // offset.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                    slot = reinterpret_cast<void**>(&addresses->u1.Function);
                    Write(replacement, &original);
                    return;
                }
            }
        }
    }
    ~ImportPatch()
    {
        if (slot != nullptr)
            Write(original, nullptr);
    }
    bool Patched() const { return slot != nullptr; }

private:
    // The import table may lie in read-only pages, so the page is made writable for the swap. The
    // old pointer is saved before it is overwritten.
    void Write(void* value, void** old)
    {
        DWORD protection = 0;
        VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection);
        if (old != nullptr)
            *old = *slot;
        *slot = value;
        // VirtualProtect fails without a place for the old protection, so the variable is passed
        // again.
        VirtualProtect(slot, sizeof(void*), protection, &protection);
    }

    void** slot = nullptr;
    void* original = nullptr;
};

// What the launch worker's ShellExecuteEx call found on its thread.
struct ShellExecuteSeen {
    std::atomic<DWORD> threadId{0};
    // Differs from APTTYPE_CURRENT (-1) and from the real apartment types, so a record that was
    // never filled cannot pass for one.
    std::atomic<int> apartment{-2};
    // A manual-reset event: it stays signalled until the test resets it.
    HANDLE called = CreateEventW(nullptr, TRUE, FALSE, nullptr);
} shellExecuteSeen;

BOOL WINAPI RecordingShellExecuteEx(SHELLEXECUTEINFOW* info)
{
    shellExecuteSeen.threadId = GetCurrentThreadId();
    shellExecuteSeen.apartment = CurrentApartment();
    // ShellExecuteEx reports success with a value above 32.
    info->hInstApp = reinterpret_cast<HINSTANCE>(42);
    SetEvent(shellExecuteSeen.called);
    return TRUE;
}

// Records the invocation and counts its references.
class StubContextMenu : public IContextMenu {
public:
    StubContextMenu() : invoked(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~StubContextMenu() { CloseHandle(invoked); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == IID_IUnknown || id == IID_IContextMenu) {
            *object = static_cast<IContextMenu*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Does not delete at zero, because the stub lives on the test's stack. The count starts at 1
    // for the test's own reference.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU, UINT, UINT, UINT, UINT) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO* info) override
    {
        // The recorded size and mask let the test confirm that the extended structure was passed.
        auto* extended = reinterpret_cast<CMINVOKECOMMANDINFOEX*>(info);
        threadId = GetCurrentThreadId();
        size = info->cbSize;
        mask = info->fMask;
        // A menu command arrives as a number stored in the pointer, so it is kept as an integer
        // and not read as text.
        verb = reinterpret_cast<UINT_PTR>(info->lpVerb);
        wideVerb = reinterpret_cast<UINT_PTR>(extended->lpVerbW);
        show = info->nShow;
        owner = info->hwnd;
        referencesDuringCall = references;
        apartment = CurrentApartment();
        SetEvent(invoked);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT) override
    {
        return E_NOTIMPL;
    }

    std::atomic<ULONG> references{1};
    HANDLE invoked;
    DWORD threadId = 0;
    DWORD size = 0;
    DWORD mask = 0;
    UINT_PTR verb = 0;
    UINT_PTR wideVerb = 0;
    int show = 0;
    // Starts non-null, so that a null owner in the test is proof of a recorded call.
    HWND owner = reinterpret_cast<HWND>(1);
    ULONG referencesDuringCall = 0;
    APTTYPE apartment = APTTYPE_CURRENT;
};

} // namespace

TEST(Launch, ExistingFileRunsOnAWorker)
{
    const suite::test::TempFolder folder(L"foundation-launch");
    const std::wstring marker = folder / L"marker.txt";
    // The process id keeps two runs at the same time from sharing the event.
    const std::wstring eventName = L"FoundationLaunchGo" + std::to_wstring(GetCurrentProcessId());
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(go, nullptr);

    const std::wstring helper = BesideTestProgram(L"foundation_test_helper.exe");
    const std::wstring arguments = L"marker " + eventName + L" \"" + marker + L"\"";
    // The helper waits for the signal, so the marker cannot exist when the call returns.
    EXPECT_EQ(LaunchPath(helper.c_str(), arguments.c_str(), folder.Path().c_str(), SW_HIDE), 1);
    EXPECT_EQ(GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES);
    SetEvent(go);
    EXPECT_TRUE(WaitForFile(marker, 20000));

    CloseHandle(go);
}

TEST(Launch, WorkerLaunchesInsideASingleThreadedApartment)
{
    // The patch must still be in place when the worker makes its call, so the test waits for the
    // event before the scope ends.
    ImportPatch patch("shell32.dll", "ShellExecuteExW", reinterpret_cast<void*>(&RecordingShellExecuteEx));
    ASSERT_TRUE(patch.Patched());
    ResetEvent(shellExecuteSeen.called);
    // An existing file: launched on a worker.
    EXPECT_EQ(LaunchPath(BesideTestProgram(L"foundation_test_helper.exe").c_str(), L"", L"", SW_HIDE), 1);
    ASSERT_EQ(WaitForSingleObject(shellExecuteSeen.called, 10000), WAIT_OBJECT_0);
    EXPECT_NE(shellExecuteSeen.threadId, GetCurrentThreadId());
    EXPECT_EQ(shellExecuteSeen.apartment, APTTYPE_STA) << "shell handlers may be COM objects";
}

TEST(ContextMenu, CommandRunsOnAWorkerWithItsVerb)
{
    StubContextMenu menu;
    EXPECT_EQ(InvokeContextMenuCommand(&menu, 18, SW_SHOWNORMAL), 1);
    ASSERT_EQ(WaitForSingleObject(menu.invoked, 10000), WAIT_OBJECT_0);
    EXPECT_NE(menu.threadId, GetCurrentThreadId());
    EXPECT_EQ(menu.size, sizeof(CMINVOKECOMMANDINFOEX));
    EXPECT_EQ(menu.mask & CMIC_MASK_UNICODE, DWORD(CMIC_MASK_UNICODE));
    // Command ids count from 1 and verbs from 0, so id 18 becomes verb 17; id 0 is left to mean
    // that nothing was chosen.
    EXPECT_EQ(menu.verb, 17u);
    EXPECT_EQ(menu.wideVerb, 17u);
    EXPECT_EQ(menu.show, SW_SHOWNORMAL);
    EXPECT_EQ(menu.owner, nullptr);
    EXPECT_EQ(menu.referencesDuringCall, 2u); // the worker's own reference
    EXPECT_EQ(menu.apartment, APTTYPE_STA);

    // The worker releases its reference after the call.
    for (int i = 0; i < 200 && menu.references != 1; ++i)
        Sleep(10);
    // The stub signals before the worker lets go of it, so the count is polled first, up to 200
    // times 10 ms, or 2 seconds.
    EXPECT_EQ(menu.references, 1u);
}

TEST(ContextMenu, NothingForIdZeroOrNoMenu)
{
    StubContextMenu menu;
    // The result is 1 even when there is nothing to run, so it does not tell whether a command was
    // started.
    EXPECT_EQ(InvokeContextMenuCommand(&menu, 0, SW_SHOW), 1);
    EXPECT_EQ(InvokeContextMenuCommand(nullptr, 5, SW_SHOW), 1);
    EXPECT_EQ(WaitForSingleObject(menu.invoked, 200), DWORD(WAIT_TIMEOUT));
    EXPECT_EQ(menu.references, 1u);
}
