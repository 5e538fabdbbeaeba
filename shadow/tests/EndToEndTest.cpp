// The program itself, run as SorvelT.exe beside the recording hook library SorvelT.dll
// in a fixture program folder: single instance, the start-up failures and the end of a
// session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeldFile.h"
#include "OwnedHandle.h"
#include "StartedProgram.h"
#include "State.h"
#include "TestSupport.h"

namespace {

const std::string kProgram = WindowsPath(SORVEL_OUT_DIR "/Sorvel.exe");
const std::string kEnglish = WindowsPath(SORVEL_OUT_DIR "/Languages/English.lang");
const std::string kFakeHook = WindowsPath(FIXTURE_DIR "/SorvelT.dll");

class EndToEndTest : public ::testing::Test {
protected:
    TempFolder folder{"e2e"};
    std::string exe = folder.File("SorvelT.exe");
    std::string log = folder.File("SorvelT.dll.log");
    // Every copy started, ended before the folder goes.
    std::vector<std::unique_ptr<suite::test::StartedProgram>> started;

    void SetUp() override {
        ASSERT_TRUE(CopyFileA(kProgram.c_str(), exe.c_str(), FALSE));
        CreateDirectoryA(folder.File("Languages").c_str(), nullptr);
        CopyFileA(kEnglish.c_str(), folder.File("Languages\\English.lang").c_str(), FALSE);
        SetEnvironmentVariableA("SORVEL_FAKE_START_RESULT", nullptr);
    }
    // A copy still running ends its session, and has its files closed before the folder goes.
    void TearDown() override {
        HWND main = FindMainWindow();
        if (main)
            SendMessageA(main, WM_ENDSESSION, 1, 0);
        for (const auto& program : started)
            program->Ended(10000);
        started.clear();
    }
    void WithHookLibrary() { ASSERT_TRUE(CopyFileA(kFakeHook.c_str(), folder.File("SorvelT.dll").c_str(), FALSE)); }
    void WithLanguageSetting() {
        WriteFileText(folder.File("SorvelT.ini"), "[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\nONTRAY=0\r\n");
    }
    // Starts a copy of the program in the folder; null when it could not start.
    suite::test::StartedProgram* Start() {
        started.push_back(std::make_unique<suite::test::StartedProgram>(Widen(exe), Widen(folder.Path())));
        return started.back()->Started() ? started.back().get() : nullptr;
    }
    static HWND FindMainWindow() {
        HWND main = FindWindowA("SorvelClass", nullptr);
        if (main && static_cast<DWORD>(GetWindowLongPtrA(main, GWLP_USERDATA)) == kOwnWindowMarker)
            return main;
        return nullptr;
    }
    static HWND WaitForMainWindow() {
        HWND main = nullptr;
        WaitFor([&] { return (main = FindMainWindow()) != nullptr; }, 15000);
        return main;
    }
    // The copy's exit code once it ended; 12345 when it did not start or still runs.
    static DWORD WaitForExit(const suite::test::StartedProgram* program) {
        return program && program->Ended(20000) ? program->ExitCode() : 12345;
    }
    // Reads the text of the program's message box and closes it; empty without one.
    static std::string TakeMessageBox() {
        HWND box = WaitForWindow("#32770", "Sorvel", 10000);
        if (!box)
            return "";
        char text[512] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return text;
    }
};

TEST_F(EndToEndTest, SecondStartEndsSilentlyAndEndSessionTearsDown) {
    WithHookLibrary();
    WithLanguageSetting();
    auto* first = Start();
    ASSERT_TRUE(first);
    HWND main = WaitForMainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(WaitForExit(Start()), 0u);
    EXPECT_EQ(FindWindowA("#32770", "Sorvel"), nullptr);
    EXPECT_EQ(FindMainWindow(), main);

    EXPECT_EQ(SendMessageA(main, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(main, WM_ENDSESSION, 1, 0);
    EXPECT_EQ(WaitForExit(first), 0u);
    std::string calls = ReadFileText(log);
    EXPECT_NE(calls.find("startHook("), std::string::npos) << calls;
    EXPECT_NE(calls.find("enableHook(1)"), std::string::npos) << calls;
    EXPECT_NE(calls.find("setPopupMenuItem(Sorvel, 7)"), std::string::npos) << calls;
    size_t status = calls.find("setDialogStatus(0, 0)");
    ASSERT_NE(status, std::string::npos) << calls;
    EXPECT_NE(calls.find("endHook()", status), std::string::npos) << calls;
    EXPECT_NE(calls.find("enableHook(0)"), std::string::npos) << calls;
}

// While the first copy still asks for its language (no main window yet), a second start
// ends at once without a second dialog.
TEST_F(EndToEndTest, SecondStartDuringTheLanguageChoiceEndsSilently) {
    WithHookLibrary();
    auto* first = Start();
    ASSERT_TRUE(first);
    HWND dialog = WaitForWindow("#32770", "Please choose the language", 10000);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(WaitForExit(Start()), 0u);
    int dialogs = 0;
    for (HWND w = FindWindowA("#32770", "Please choose the language"); w;
         w = FindWindowExA(nullptr, w, "#32770", "Please choose the language")) {
        ++dialogs;
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(WaitForExit(first), 0u);
}

// Installed in a folder whose name the system code page cannot spell, the program still
// reads its settings (no language choice), loads its hook library and starts; the end of the
// session ends it as usual.
TEST_F(EndToEndTest, StartsFromAFolderOutsideTheCodePage) {
    const std::wstring foreign = Widen(folder.Path()) + L"\\\u65E5\u672C\u8A9E-\u0394";
    ASSERT_TRUE(CreateDirectoryW(foreign.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((foreign + L"\\Languages").c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(Widen(kProgram).c_str(), (foreign + L"\\SorvelT.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Widen(kEnglish).c_str(), (foreign + L"\\Languages\\English.lang").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Widen(kFakeHook).c_str(), (foreign + L"\\SorvelT.dll").c_str(), FALSE));
    HANDLE ini = CreateFileW((foreign + L"\\SorvelT.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                             nullptr);
    ASSERT_NE(ini, INVALID_HANDLE_VALUE);
    const char settings[] = "[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\nONTRAY=0\r\n";
    DWORD written = 0;
    WriteFile(ini, settings, sizeof settings - 1, &written, nullptr);
    CloseHandle(ini);

    started.push_back(std::make_unique<suite::test::StartedProgram>(foreign + L"\\SorvelT.exe", foreign));
    auto* program = started.back().get();
    ASSERT_TRUE(program->Started());
    HWND main = WaitForMainWindow();
    ASSERT_TRUE(main) << "no main window; a box says: " << TakeMessageBox();
    EXPECT_EQ(FindWindowA("#32770", "Please choose the language"), nullptr);
    SendMessageA(main, WM_ENDSESSION, 1, 0);
    EXPECT_EQ(WaitForExit(program), 0u);
}

// Another program (a backup or sync tool, an editor, a virus scan at log-on) holds the
// settings file without sharing while the program starts. Let go within moments, the file is
// read. Held until the program has given up waiting, the defaults stay for this run, but a
// user whose file is only held is no first-run user: no language is asked for, the English
// library serves the run (its tray menu reaches the hook library), and the file the user had
// is never written over.
TEST_F(EndToEndTest, ASettingsFileHeldAtStartKeepsTheUsersSettings) {
    WithHookLibrary();
    const std::string ini = folder.File("SorvelT.ini");
    const std::string given = "[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\nONTRAY=0\r\n"
                              "[WINDOW_ACTIVE]\r\nALPHA=77\r\n[EXCLUDE]\r\nNotepad=*\r\n";
    for (bool letGoAtOnce : {true, false}) {
        SCOPED_TRACE(letGoAtOnce ? "let go within moments" : "held until the program gave up waiting");
        ASSERT_TRUE(WriteFileText(ini, given));
        DeleteFileA(log.c_str());
        suite::test::StartedProgram* program = nullptr;
        {
            suite::test::HeldFile held(Widen(ini));
            ASSERT_TRUE(held.Held());
            program = Start();
            ASSERT_TRUE(program);
            if (letGoAtOnce) {
                // The program takes its one-copy mutex just before it reads its settings:
                // from then on it reads them, and the other program lets go.
                ASSERT_TRUE(WaitFor(
                    [] {
                        return static_cast<bool>(
                            suite::test::OwnedHandle(OpenMutexA(SYNCHRONIZE, FALSE, "OrvantaSorvelRunMutex")));
                    },
                    10000));
            } else {
                // The language choice would come before the main window, and stay until answered.
                ASSERT_TRUE(WaitForMainWindow()) << "the program did not start while its file was held";
                EXPECT_EQ(FindWindowA("#32770", "Please choose the language"), nullptr);
            }
        }
        ASSERT_TRUE(WaitForMainWindow());
        EXPECT_EQ(FindWindowA("#32770", "Please choose the language"), nullptr) << "no first-run language choice";
        // The tray menu's items reach the hook library once it is bound, after the main window.
        EXPECT_TRUE(WaitFor([&] { return ReadFileText(log).find("&Settings...") != std::string::npos; }, 10000))
            << "the English library serves the run: " << ReadFileText(log);
        SendMessageA(FindMainWindow(), WM_ENDSESSION, 1, 0);
        EXPECT_EQ(WaitForExit(program), 0u);
        EXPECT_EQ(ReadFileText(ini), given) << "the user's file, byte for byte";
        EXPECT_EQ(GetFileAttributesA((ini + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(EndToEndTest, MissingHookLibraryIsReported) {
    WithLanguageSetting();
    auto* process = Start();
    ASSERT_TRUE(process);
    std::string text = TakeMessageBox();
    EXPECT_EQ(text, "Could not load " + folder.File("SorvelT.dll") + ".");
    EXPECT_EQ(WaitForExit(process), static_cast<DWORD>(-1));
}

TEST_F(EndToEndTest, FailingStartHookIsReported) {
    WithHookLibrary();
    WithLanguageSetting();
    SetEnvironmentVariableA("SORVEL_FAKE_START_RESULT", "5");
    auto* process = Start();
    ASSERT_TRUE(process);
    EXPECT_EQ(TakeMessageBox(), "The window hooks could not be started.");
    EXPECT_EQ(WaitForExit(process), static_cast<DWORD>(-1));
}

TEST_F(EndToEndTest, CancellingTheFirstLanguageChoiceEnds) {
    WithHookLibrary();
    auto* process = Start();
    ASSERT_TRUE(process);
    HWND dialog = WaitForWindow("#32770", "Please choose the language", 10000);
    ASSERT_TRUE(dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(WaitForExit(process), 0u);
    EXPECT_EQ(GetFileAttributesA(log.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
