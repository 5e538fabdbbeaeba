// Windows and processes on the virtual display: a program's main window, full-screen
// windows, the taskbar hidden through an injected finder, and the foreground call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <sddl.h>
#include <winternl.h>

#include "StartedProgram.h"
#include "TestSupport.h"
#include "WaitFor.h"
#include "foundation/GrowingBuffer.h"
#include "foundation/Taskbar.h"
#include "foundation/WindowUtils.h"

namespace {

HWND CreateTestWindow(DWORD style, int x, int y, int width, int height)
{
    return CreateWindowExW(0, L"STATIC", L"Foundation test window", style, x, y, width, height,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Runs the helper program with a titled window until the scope ends.
// Once in a long while under Wine a program's start fails before its own code runs (the start
// call then reports failure, or the process is gone at once): such a start says nothing about
// what the test checks, so the helper is started again, a few times at most.
class HelperWindowProgram {
public:
    // With `processSecurity`, the process grants others only what that descriptor allows.
    explicit HelperWindowProgram(const std::wstring& title, SECURITY_ATTRIBUTES* processSecurity = nullptr)
        : path(BesideTestProgram(L"foundation_test_helper.exe"))
    {
        constexpr int kAttempts = 3;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (attempt > 0)
                std::printf("The helper did not start (%ls); starting it again\n", startFailure.c_str());
            program = std::make_unique<suite::test::StartedProgram>(path, std::wstring(), L"window \"" + title + L"\"",
                                                                    processSecurity);
            if (!program->Started()) {
                startFailure = L"the start call failed with error " + std::to_wstring(GetLastError());
                continue;
            }
            WaitForInputIdle(program->Process(), 10000);
            // The helper waits 60 s with its window up; gone by now, it never ran its own code.
            if (program->Ended(0)) {
                startFailure = L"the process ended at once with exit code " + std::to_wstring(program->ExitCode());
                continue;
            }
            startFailure.clear();
            return;
        }
        program.reset();
    }

    bool Started() const { return program != nullptr; }

    // The helper's titled window; null when it did not appear in time.
    HWND WaitForWindow() const
    {
        HWND found = nullptr;
        suite::test::WaitFor([&] { return (found = FindProcessMainWindow(program->Id())) != nullptr; }, 10000);
        return found;
    }

    const std::wstring path;
    std::unique_ptr<suite::test::StartedProgram> program;
    // Why the last start failed, for the test's message.
    std::wstring startFailure;
};

// A security descriptor from its text form, freed when the scope ends.
class SecurityFromText {
public:
    explicit SecurityFromText(const wchar_t* text)
    {
        ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor, nullptr);
        attributes.nLength = sizeof(attributes);
        attributes.lpSecurityDescriptor = descriptor;
    }
    ~SecurityFromText() { LocalFree(descriptor); }
    SecurityFromText(const SecurityFromText&) = delete;
    SecurityFromText& operator=(const SecurityFromText&) = delete;

    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes = {};
};

HWND testTaskbar = nullptr;
HWND FindTestTaskbar()
{
    return testTaskbar;
}

} // namespace

TEST(GrowingBuffer, EveryLengthUpToTheLongestTextComesBackWhole)
{
    // Both kinds of call: one that cuts its result to the buffer and answers the length it
    // copied (GetWindowText, the module name functions), one that fails when the buffer is too
    // small (QueryFullProcessImageName). Doubling from 261 reaches 16,704 and then would jump
    // over the longest size, 32,768: the lengths from there up must still be asked for.
    for (const size_t length : {size_t(1), size_t(260), size_t(261), size_t(16702), size_t(16703), size_t(16704),
                                size_t(20000), size_t(32766), size_t(32767)}) {
        const std::wstring text(length, L'w');
        const std::wstring cut = WithDoublingBuffer([&](wchar_t* out, DWORD size) -> DWORD {
            const size_t copied = std::min<size_t>(text.size(), size - 1);
            text.copy(out, copied);
            out[copied] = L'\0';
            return static_cast<DWORD>(copied);
        });
        EXPECT_EQ(cut.size(), length) << "a call that cuts its result";
        const std::wstring failing = WithGrowingBuffer([&](wchar_t* out, DWORD size) -> DWORD {
            if (text.size() + 1 > size)
                return DoubledSize(size);
            text.copy(out, text.size());
            out[text.size()] = L'\0';
            return static_cast<DWORD>(text.size() + 1);
        });
        EXPECT_EQ(failing.size(), length) << "a call that fails on a small buffer";
    }
}

TEST(GrowingBuffer, ALongWindowTitleOfAnotherProgramIsReadWhole)
{
    const std::wstring title = std::wstring(20000, L'T') + std::to_wstring(GetCurrentProcessId());
    HelperWindowProgram helper(title);
    ASSERT_TRUE(helper.Started()) << std::string(helper.startFailure.begin(), helper.startFailure.end());
    HWND window = helper.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const std::wstring read =
        WithDoublingBuffer([&](wchar_t* out, DWORD size) { return static_cast<DWORD>(GetWindowTextW(window, out, size)); });
    EXPECT_EQ(read.size(), title.size());
    EXPECT_EQ(read, title);
}

TEST(ProgramWindows, TheProgramOfAProcessThatOnlyAllowsTheLimitedQueryIsFound)
{
    // As a process of another user or an elevated one: it lets others ask the system for its
    // image name but neither query it in full nor read its memory.
    SecurityFromText limitedOnly(L"D:(A;;0x101001;;;WD)");  // limited query, synchronize, terminate
    ASSERT_NE(limitedOnly.descriptor, nullptr);
    const std::wstring title = L"Guarded helper " + std::to_wstring(GetCurrentProcessId());
    HelperWindowProgram helper(title, &limitedOnly.attributes);
    ASSERT_TRUE(helper.Started()) << std::string(helper.startFailure.begin(), helper.startFailure.end());
    ASSERT_NE(helper.WaitForWindow(), nullptr);
    HANDLE full = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, helper.program->Id());
    EXPECT_EQ(full, nullptr) << "the process was meant to refuse the full query";
    if (full)
        CloseHandle(full);
    EXPECT_EQ(_wcsicmp(GetProcessModulePath(helper.program->Id()).c_str(), helper.path.c_str()), 0);
}

TEST(ProgramWindows, FindExeMainWindowOfARunningProgram)
{
    const std::wstring title = L"Foundation helper " + std::to_wstring(GetCurrentProcessId());
    HelperWindowProgram helper(title);
    ASSERT_TRUE(helper.Started()) << std::string(helper.startFailure.begin(), helper.startFailure.end());

    HWND found = nullptr;
    suite::test::WaitFor([&] { return (found = FindExeMainWindow(helper.path.c_str())) != nullptr; }, 5000);
    ASSERT_NE(found, nullptr);
    wchar_t text[128] = {};
    GetWindowTextW(found, text, 128);
    EXPECT_EQ(std::wstring(text), title);
    EXPECT_EQ(FindProcessMainWindow(helper.program->Id()), found);

    wchar_t modulePath[MAX_PATH] = {};
    const int length = GetWindowModulePath(found, modulePath, MAX_PATH);
    EXPECT_EQ(length, static_cast<int>(wcslen(modulePath)));
    EXPECT_EQ(_wcsicmp(modulePath, helper.path.c_str()), 0) << modulePath;

    // A short buffer is still terminated.
    wchar_t shortBuffer[5];
    EXPECT_EQ(GetWindowModulePath(found, shortBuffer, 5), 4);

    EXPECT_EQ(FindExeMainWindow(L"C:\\no\\such\\program.exe"), nullptr);
}

// The helper program copied into a folder more than MAX_PATH characters deep, made through
// "\\?\" paths; removed again with the folder chain when the scope ends.
class DeepProgramCopy {
public:
    DeepProgramCopy()
    {
        folder = base.Path();
        const std::wstring step(60, L'd');
        while (folder.size() < 300) {
            folder += L"\\" + step;
            created.push_back(folder);
            CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
        }
        path = folder + L"\\foundation_test_helper.exe";
        copied = CopyFileW((L"\\\\?\\" + BesideTestProgram(L"foundation_test_helper.exe")).c_str(),
                           (L"\\\\?\\" + path).c_str(), FALSE) != FALSE;
    }
    ~DeepProgramCopy()
    {
        DeleteFileW((L"\\\\?\\" + path).c_str());
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            RemoveDirectoryW((L"\\\\?\\" + *it).c_str());
    }

    const suite::test::TempFolder base{L"foundation-deep"};
    std::wstring folder;
    std::wstring path;
    std::vector<std::wstring> created;
    bool copied = false;
};

// Starts a program by its full path however long it is. CreateProcess takes program paths
// of at most MAX_PATH characters here, so this goes through the native process creation,
// which takes the path as given (as a shell with long-path support starts such a program).
class LongPathProcess {
public:
    LongPathProcess(const std::wstring& path, const std::wstring& arguments)
    {
        using CreateParameters = NTSTATUS(NTAPI*)(PRTL_USER_PROCESS_PARAMETERS*, PUNICODE_STRING, PUNICODE_STRING,
                                                  PUNICODE_STRING, PUNICODE_STRING, PVOID, PUNICODE_STRING,
                                                  PUNICODE_STRING, PUNICODE_STRING, PUNICODE_STRING, ULONG);
        using DestroyParameters = NTSTATUS(NTAPI*)(PRTL_USER_PROCESS_PARAMETERS);
        using CreateUserProcess = NTSTATUS(NTAPI*)(PHANDLE, PHANDLE, ACCESS_MASK, ACCESS_MASK, PVOID, PVOID, ULONG,
                                                   ULONG, PVOID, PVOID, PVOID);
        struct Attribute {
            ULONG_PTR attribute;
            SIZE_T size;
            PVOID value;
            PSIZE_T returnLength;
        };
        struct AttributeList {
            SIZE_T totalLength;
            Attribute attributes[1];
        };
        struct CreateInfo {
            SIZE_T size;
            ULONG_PTR state[16];
        };
        constexpr ULONG_PTR kImageNameAttribute = 0x20005;
        constexpr ULONG kNormalizedParameters = 1;

        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        auto createParameters =
            reinterpret_cast<CreateParameters>(
                reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlCreateProcessParametersEx")));
        auto destroyParameters =
            reinterpret_cast<DestroyParameters>(
                reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlDestroyProcessParameters")));
        auto createUserProcess = reinterpret_cast<CreateUserProcess>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "NtCreateUserProcess")));
        if (!createParameters || !destroyParameters || !createUserProcess)
            return;
        std::wstring image = path;
        std::wstring ntImage = L"\\??\\" + path;
        std::wstring commandLine = L"\"" + path + L"\" " + arguments;
        auto text = [](std::wstring& value) {
            const auto bytes = static_cast<USHORT>(value.size() * sizeof(wchar_t));
            return UNICODE_STRING{bytes, bytes, value.data()};
        };
        UNICODE_STRING imageText = text(image);
        UNICODE_STRING commandText = text(commandLine);
        PRTL_USER_PROCESS_PARAMETERS parameters = nullptr;
        if (createParameters(&parameters, &imageText, nullptr, nullptr, &commandText, nullptr, nullptr, nullptr,
                             nullptr, nullptr, kNormalizedParameters) != 0)
            return;
        CreateInfo info{};
        info.size = sizeof(void*) == 8 ? 88 : 72;
        AttributeList attributes{};
        attributes.totalLength = sizeof(attributes);
        attributes.attributes[0] = {kImageNameAttribute, ntImage.size() * sizeof(wchar_t), ntImage.data(), nullptr};
        HANDLE thread = nullptr;
        if (createUserProcess(&process, &thread, PROCESS_ALL_ACCESS, THREAD_ALL_ACCESS, nullptr, nullptr, 0, 0,
                              parameters, &info, &attributes) == 0)
            CloseHandle(thread);
        else
            process = nullptr;
        destroyParameters(parameters);
    }
    ~LongPathProcess()
    {
        if (process != nullptr) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }

    HANDLE process = nullptr;
};

TEST(ProgramWindows, ProgramInAFolderDeeperThanMaxPathIsFound)
{
    DeepProgramCopy copy;
    ASSERT_TRUE(copy.copied);
    ASSERT_GT(copy.path.size(), static_cast<size_t>(MAX_PATH));

    const std::wstring title = L"Deep helper " + std::to_wstring(GetCurrentProcessId());
    LongPathProcess helper(copy.path, L"window \"" + title + L"\"");
    ASSERT_NE(helper.process, nullptr);
    const DWORD processId = GetProcessId(helper.process);

    HWND found = nullptr;
    suite::test::WaitFor([&] { return (found = FindExeMainWindow(copy.path.c_str())) != nullptr; }, 5000);
    EXPECT_NE(found, nullptr) << "same instance must find the running copy";
    if (found != nullptr) {
        EXPECT_EQ(FindProcessMainWindow(processId), found);
        EXPECT_EQ(_wcsicmp(GetWindowModulePath(found).c_str(), copy.path.c_str()), 0);
    }
    EXPECT_EQ(_wcsicmp(GetProcessModulePath(processId).c_str(), copy.path.c_str()), 0);
}

TEST(ProgramWindows, MainWindowSkipsHiddenAndUntitledWindows)
{
    HWND hidden = CreateTestWindow(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    HWND untitled = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                    10, 200, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FindProcessMainWindow(GetCurrentProcessId()), nullptr);
    HWND shown = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
    EXPECT_EQ(FindProcessMainWindow(GetCurrentProcessId()), shown);
    EXPECT_EQ(ForceForegroundWindow(shown), 1);
    EXPECT_TRUE(RefreshWindowFrame(shown));
    DestroyWindow(shown);
    DestroyWindow(untitled);
    DestroyWindow(hidden);
}

TEST(ProgramWindows, FullScreenWindows)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HWND fullScreen = CreateTestWindow(WS_POPUP | WS_VISIBLE, 0, 0, width, height);
    HWND smaller = CreateTestWindow(WS_POPUP | WS_VISIBLE, 0, 0, width - 10, height);
    HWND hidden = CreateTestWindow(WS_POPUP, 0, 0, width, height);
    // With caption and sizing frame the client area must cover the screen.
    HWND framed = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height);

    EXPECT_TRUE(IsFullScreenWindow(fullScreen));
    EXPECT_FALSE(IsFullScreenWindow(smaller));
    EXPECT_FALSE(IsFullScreenWindow(hidden));
    EXPECT_FALSE(IsFullScreenWindow(framed));

    DestroyWindow(framed);
    DestroyWindow(hidden);
    DestroyWindow(smaller);
    DestroyWindow(fullScreen);
}

TEST(Taskbar, HideTwiceThenShow)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    RECT originalWorkArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &originalWorkArea, 0);
    // A stand-in taskbar along the bottom, with the work area above it.
    testTaskbar = CreateTestWindow(WS_POPUP | WS_VISIBLE, 0, height - 40, width, 40);
    RECT above = {0, 0, width, height - 40};
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &above, 0);
    TaskbarFinder previous = SetTaskbarFinder(&FindTestTaskbar);

    EXPECT_NE(ShowTaskbar(false), 0);
    EXPECT_FALSE(IsWindowVisible(testTaskbar));
    RECT workArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    EXPECT_EQ(workArea.bottom, height);

    EXPECT_EQ(ShowTaskbar(false), 0); // already hidden: nothing done

    ShowTaskbar(true);
    EXPECT_TRUE(IsWindowVisible(testTaskbar));
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    EXPECT_EQ(workArea.bottom, height - 40);
    EXPECT_EQ(ShowTaskbar(true), 0); // already shown

    SetTaskbarFinder(previous);
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &originalWorkArea, 0);
    DestroyWindow(testTaskbar);
    testTaskbar = nullptr;
}

TEST(Taskbar, NoTaskbarDoesNothing)
{
    TaskbarFinder previous = SetTaskbarFinder(&FindTestTaskbar);
    testTaskbar = nullptr;
    EXPECT_EQ(ShowTaskbar(false), 0);
    EXPECT_EQ(ShowTaskbar(true), 0);
    SetTaskbarFinder(previous);
}
