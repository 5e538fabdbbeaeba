// Brindle.dll as a docklet uses it: a fixture DLL copied to <root>\docklets\Clock\Clock.dll
// stands in for the docklet, and a message-only fake dock window answers the forwarded
// messages. GDI+ runs in the process, as it does in the dock.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "FakeDockWindow.h"
#include "GdiplusTestEnvironment.h"
#include "brindle/Brindle.h"

namespace {

// Drives the exports against real windows, a real INI file and the running process list. The suite
// loads one docklet for all its tests and takes s_root and s_dockletFolder from the path Windows
// reports for it; expected paths are built from those two. Each test has its own FakeDockWindow,
// which records the messages it gets and answers image requests from the bitmaps queued in
// imageAnswers, so looped cases clear both before they start. Forwarded messages are sent
// synchronously, so a test can check the record as soon as the export returns.
std::wstring FolderOf(const std::wstring& path) {
    // Without a backslash, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// <root>\docklets\Clock\Clock.dll, loaded; removed again with its INI file at the end.
class BrindleExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its answer with a backslash, so none is added. The process id keeps
        // test runs at the same time in separate folders.
        s_root = std::wstring(temp) + L"brindle-test-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(s_root.c_str(), nullptr);
        CreateDirectoryW((s_root + L"\\docklets").c_str(), nullptr);
        CreateDirectoryW((s_root + L"\\docklets\\Clock").c_str(), nullptr);
        const std::wstring dll = s_root + L"\\docklets\\Clock\\Clock.dll";
        CopyFileW(CLOCK_FIXTURE_PATH, dll.c_str(), FALSE);
        s_docklet = LoadLibraryW(dll.c_str());
        wchar_t loaded[MAX_PATH] = {};
        // Brindle builds its paths from this same GetModuleFileNameW text, and the tests compare
        // strings exactly, so the folders are taken from here and not from the path that was put
        // together above.
        GetModuleFileNameW(s_docklet, loaded, MAX_PATH);
        s_dockletFolder = FolderOf(loaded);
        // The trailing backslash is dropped before each step, or FolderOf would find it again and
        // return the same folder: "<root>\docklets\Clock\" becomes "<root>\docklets\" here and
        // "<root>\" on the next line.
        s_root = FolderOf(s_dockletFolder.substr(0, s_dockletFolder.size() - 1));
        s_root = FolderOf(s_root.substr(0, s_root.size() - 1));  // "<root>\"
    }

    static void TearDownTestSuite() {
        // The DLL file can't be deleted while it is loaded, and RemoveDirectoryW refuses a folder
        // that still holds something, so the order runs from the library to its files and then
        // outwards.
        FreeLibrary(s_docklet);
        DeleteFileW((s_dockletFolder + L"Clock.dll").c_str());
        DeleteFileW((s_dockletFolder + L"Clock.ini").c_str());
        RemoveDirectoryW(s_dockletFolder.c_str());
        RemoveDirectoryW((s_root + L"docklets").c_str());
        RemoveDirectoryW(s_root.c_str());
    }

    void SetUp() override {
        // A failed load in the suite setup shows up here. With a null instance GetModuleFileNameW
        // would name the test program, and the tests would work on that folder instead.
        ASSERT_NE(s_docklet, nullptr);
        ASSERT_NE(dock.Handle(), nullptr);
        // The counter is static, so it would carry over from the test before.
        TrackedBitmap::destructorCalls = 0;
    }

    // Runs after a failed assertion too, so a test that disabled the library can't leave it off
    // for the next one, or for another process sharing the flag.
    void TearDown() override { BrindleEnableLibrary(); }

    static inline std::wstring s_root;
    static inline std::wstring s_dockletFolder;
    static inline HINSTANCE s_docklet = nullptr;
    FakeDockWindow dock;
};

int itemAnchor;
const INT_PTR kItemId = reinterpret_cast<INT_PTR>(&itemAnchor);  // ids are addresses: pointer-sized

// Runs every forwarder through one loop. The fake dock answers 7 to the two requests that return a
// result, and the lambdas around the void exports return 7 themselves, so a single comparison
// serves both kinds.
TEST_F(BrindleExports, ForwardersSendTheirMessagesAndPassTheAnswerBack) {
    HMENU menu = CreatePopupMenu();
    // Only the handle's value is compared, so the dock window can double as the owner.
    HWND owner = dock.Handle();
    RECT rect{};
    char chosen[390] = {};
    struct Case {
        const char* name;
        std::function<int()> call;  // the export's result, 7 where it has none
        UINT message;
        WPARAM wParam;
        std::function<void(const DockMessage&)> check;
    };
    const Case cases[] = {
        {"Redraw", [&] { BrindleRedraw(dock.Handle(), kItemId); return 7; }, WM_ZTDOCK_REDRAW, WPARAM(kItemId),
         [](const DockMessage& m) { EXPECT_EQ(m.lParam, 0); }},
        {"ChangeLabel", [&] { BrindleChangeLabel(dock.Handle(), kItemId, "Zeit"); return 7; }, WM_ZTDOCK_SETLABEL,
         WPARAM(kItemId), [](const DockMessage& m) { EXPECT_EQ(m.text, "Zeit"); }},
        {"ChangeIcon", [&] { BrindleChangeIcon(dock.Handle(), kItemId, "moon.png"); return 7; }, WM_ZTDOCK_SETICON,
         WPARAM(kItemId), [](const DockMessage& m) { EXPECT_EQ(m.text, "moon.png"); }},
        {"AnimateIcon", [&] { BrindleAnimateIcon(dock.Handle(), kItemId); return 7; }, WM_ZTDOCK_ANIMATE,
         WPARAM(kItemId), [](const DockMessage& m) { EXPECT_EQ(m.lParam, 0); }},
        {"SetIndicator", [&] { BrindleSetIndicator(dock.Handle(), kItemId, TRUE); return 7; },
         WM_ZTDOCK_SETINDICATOR, WPARAM(kItemId), [](const DockMessage& m) { EXPECT_EQ(m.lParam, 1); }},
        {"GetRect", [&] { return BrindleGetRect(dock.Handle(), kItemId, &rect); }, WM_ZTDOCK_GETRECT,
         WPARAM(kItemId),
         [&](const DockMessage& m) {
             // The address must arrive unchanged, since the dock fills the caller's RECT in place;
             // the next check shows that it did.
             EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(&rect));
             EXPECT_EQ(rect.right, FakeDockWindow::kItemRect.right);
         }},
        {"PopupShellContextMenu",
         [&] { BrindlePopupShellContextMenu(dock.Handle(), kItemId, "C:\\Programs\\clock.exe", menu); return 7; },
         WM_ZTDOCK_SHELLMENU, WPARAM(kItemId),
         [&](const DockMessage& m) {
             // The request record was on the export's stack and is gone by now, so these checks
             // rely on what the fake dock kept while handling the message.
             EXPECT_EQ(m.menu, menu);
             EXPECT_EQ(m.text, "C:\\Programs\\clock.exe");
         }},
        {"SelectImageDialog", [&] { return BrindleSelectImageDialog(s_docklet, dock.Handle(), owner, chosen); },
         WM_ZTDOCK_SELECTIMAGE, reinterpret_cast<WPARAM>(owner),
         [&](const DockMessage& m) {
             EXPECT_EQ(m.select.docklet, s_docklet);
             EXPECT_EQ(m.select.owner, owner);
             EXPECT_EQ(m.select.outPath, chosen);
             EXPECT_STREQ(chosen, FakeDockWindow::kChosenImage);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the count of one below belong to this case alone.
        dock.messages.clear();
        EXPECT_EQ(c.call(), 7);
        // Stops here on a mismatch, because the lines after it index the first message.
        ASSERT_EQ(dock.messages.size(), 1u);
        EXPECT_EQ(dock.messages[0].message, c.message);
        EXPECT_EQ(dock.messages[0].wParam, c.wParam);
        c.check(dock.messages[0]);
    }
    DestroyMenu(menu);
}

// Calls the exports that depend on the switch, then some that don't, and finally turns the library
// on again to show that the same window is still reachable.
TEST_F(BrindleExports, DisabledLibrarySendsNothingWhileSettingsStillWork) {
    BrindleDisableLibrary();
    RECT rect{};
    char chosen[390] = {};
    BrindleRedraw(dock.Handle(), kItemId);
    BrindleChangeLabel(dock.Handle(), kItemId, "Zeit");
    BrindleChangeIcon(dock.Handle(), kItemId, "moon.png");
    BrindleAnimateIcon(dock.Handle(), kItemId);
    BrindleSetIndicator(dock.Handle(), kItemId, TRUE);
    BrindlePopupShellContextMenu(dock.Handle(), kItemId, "C:\\x", nullptr);
    EXPECT_EQ(BrindleGetRect(dock.Handle(), kItemId, &rect), 0);
    EXPECT_EQ(BrindleSelectImageDialog(s_docklet, dock.Handle(), dock.Handle(), chosen), 0);
    // With this answer waiting, a request that got through would yield a bitmap; null therefore
    // shows that the dock was not asked.
    dock.imageAnswers.push_back(new TrackedBitmap(4, 4));
    EXPECT_EQ(BrindleLoadImage(s_docklet, dock.Handle(), "moon.png"), nullptr);
    // Empty text is found in every name, so an enabled library would count each scanned process.
    // The 0 can only come from the switch.
    EXPECT_EQ(BrindleCountRunningProcess(nullptr, L""), 0);
    EXPECT_TRUE(dock.messages.empty());

    EXPECT_TRUE(BrindleWriteInt(s_docklet, "Disabled", "Still", 5));
    EXPECT_EQ(BrindleGetInt(s_docklet, "Disabled", "Still", 0), 5);
    char folder[MAX_PATH] = {};
    EXPECT_GT(BrindleGetFolderPath(s_docklet, folder, sizeof(folder)), 0);

    BrindleEnableLibrary();
    EXPECT_EQ(BrindleGetRect(dock.Handle(), kItemId, &rect), 7);
    // The record was not cleared, so a single message also confirms that nothing arrived while the
    // library was off.
    EXPECT_EQ(dock.messages.size(), 1u);
}

// A plain name resolves to the icons folder two levels above the docklet's, while the
// "DockletPath:" prefix is removed and replaced by the docklet's own folder.
TEST_F(BrindleExports, LoadImageAsksForTheIconsOrTheDockletFolderAndReleasesTheBitmap) {
    struct Case {
        const char* text;
        std::wstring expected;
    };
    const Case cases[] = {{"moon.png", s_root + L"icons\\moon.png"},
                          {"DockletPath:moon.png", s_dockletFolder + L"moon.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dock.messages.clear();
        // Unequal sides, so that swapped dimensions would be noticed.
        dock.imageAnswers.push_back(new TrackedBitmap(16, 8));
        HBITMAP bitmap = BrindleLoadImage(s_docklet, dock.Handle(), c.text);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, 16);
        EXPECT_EQ(info.bmHeight, 8);
        DeleteObject(bitmap);
        ASSERT_EQ(dock.messages.size(), 1u);
        EXPECT_EQ(dock.messages[0].message, WM_ZTDOCK_LOADIMAGE);
        EXPECT_EQ(dock.messages[0].wParam, 0u);
        EXPECT_EQ(dock.messages[0].widePath, c.expected);
    }
    EXPECT_EQ(TrackedBitmap::destructorCalls, 0) << "the dock's bitmaps must be released without their vtable";
}

// UTF-16 "moon.png" starts with the bytes 'm' and 0, so read as 8-bit text it is just "m". The
// first request therefore asks for "icons\m", and after that fails the text is read again as
// UTF-16 and the full name is requested.
TEST_F(BrindleExports, FailedImageIsRetriedOnlyForUtf16Text) {
    struct Case {
        const char* name;
        const char* text;
        bool secondLoads;
        std::vector<std::wstring> requests;
    };
    const Case cases[] = {
        {"UTF-16 name", reinterpret_cast<const char*>(L"moon.png"), true,
         {s_root + L"icons\\m", s_root + L"icons\\moon.png"}},
        {"UTF-16 docklet path", reinterpret_cast<const char*>(L"DockletPath:moon.png"), true,
         {s_root + L"icons\\D", s_dockletFolder + L"moon.png"}},
        {"both fail", reinterpret_cast<const char*>(L"moon.png"), false,
         {s_root + L"icons\\m", s_root + L"icons\\moon.png"}},
        // Longer 8-bit text is never re-read as UTF-16.
        {"8-bit text", "moon.png", true, {s_root + L"icons\\moon.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dock.messages.clear();
        // The 8-bit case makes one request and leaves its second answer queued; leftovers must not
        // feed the next case.
        dock.DiscardImageAnswers();
        dock.imageAnswers.push_back(new TrackedBitmap(0, 4));  // status InvalidParameter
        dock.imageAnswers.push_back(c.secondLoads ? new TrackedBitmap(4, 4) : new TrackedBitmap(0, 4));
        HBITMAP bitmap = BrindleLoadImage(s_docklet, dock.Handle(), c.text);
        // In the 8-bit case the second answer is good but must stay unused: secondLoads is true,
        // yet with one expected request no bitmap may come back.
        const bool expectBitmap = c.secondLoads && c.requests.size() == 2;
        EXPECT_EQ(bitmap != nullptr, expectBitmap);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(dock.messages.size(), c.requests.size());
        for (size_t i = 0; i < c.requests.size(); ++i)
            EXPECT_EQ(dock.messages[i].widePath, c.requests[i]);
    }
    // Covers failed bitmaps as well, since RequestBitmap releases those in the same way as the
    // ones that were converted.
    EXPECT_EQ(TrackedBitmap::destructorCalls, 0);

    dock.messages.clear();
    dock.DiscardImageAnswers();
    EXPECT_EQ(BrindleLoadImage(s_docklet, dock.Handle(), "moon.png"), nullptr) << "the dock found nothing";
    // One request only: the second character of "moon.png" is not zero, so the UTF-16 reading is
    // not tried.
    EXPECT_EQ(dock.messages.size(), 1u);
}

// Two pages, the second one no-access: text placed to end right at the boundary shows any
// read past its end as a page fault.
class GuardedText {
public:
    GuardedText() {
        SYSTEM_INFO info{};
        GetSystemInfo(&info);
        pageSize = info.dwPageSize;
        // One allocation, so the two pages are sure to be neighbours.
        base = static_cast<char*>(VirtualAlloc(nullptr, pageSize * 2, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        // VirtualProtect fails when it has nowhere to store the old protection, so `old` is needed
        // although it isn't read.
        VirtualProtect(base + pageSize, pageSize, PAGE_NOACCESS, &old);
    }
    // MEM_RELEASE takes the address VirtualAlloc returned and a size of 0, and frees both pages.
    ~GuardedText() { VirtualFree(base, 0, MEM_RELEASE); }

    // Copies the bytes so that their last byte is the last readable one, the rest of the
    // readable page filled with `fill`.
    const char* Place(const std::string& bytes, char fill) {
        // Also wipes the text the previous case placed, because the pages are reused.
        std::memset(base, fill, pageSize);
        // With 4096-byte pages, 10 bytes start at offset 4086. The bytes must not outnumber the
        // page, or the text would start before `base`.
        char* at = base + pageSize - bytes.size();
        std::memcpy(at, bytes.data(), bytes.size());
        // Points into the page itself, so it is good only until the next Place or the end of this
        // object.
        return at;
    }

private:
    char* base = nullptr;
    size_t pageSize = 0;
};

// Keeps the zero bytes by passing the length explicitly: L"a" becomes four bytes, 0x61 followed by
// three zeros, of which the last two are the terminator.
std::string Bytes(const wchar_t* text) {
    return std::string(reinterpret_cast<const char*>(text), (std::wcslen(text) + 1) * sizeof(wchar_t));
}

// Each text ends where reading must stop, so ProvenUtf16Text has to decide with exactly the bytes
// given. Only the two UTF-16 names longer than one character may lead to a second request.
TEST_F(BrindleExports, FailedImageRetryNeverReadsPastTheCallersText) {
    GuardedText guarded;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> requests;
    };
    // The 8-bit "a" offers one unit, 0x0061, and no zero unit after it. UTF-16 "a" does end in a
    // zero unit but holds a single character, which was already asked for. In the unterminated
    // case the ten bytes make five units; the closing zero byte is the upper half of the unit for
    // 'h', so no unit is zero.
    const Case cases[] = {
        // A one-character name: its terminator is the last readable byte.
        {"8-bit one character", std::string("a", 2), {s_root + L"icons\\a"}},
        {"UTF-16 one character", Bytes(L"a"), {s_root + L"icons\\a"}},
        {"UTF-16 ending at the boundary", Bytes(L"moon.png"), {s_root + L"icons\\m", s_root + L"icons\\moon.png"}},
        {"UTF-16 prefix ending at the boundary", Bytes(L"DockletPath:moon.png"),
         {s_root + L"icons\\D", s_dockletFolder + L"moon.png"}},
        // No zero unit before the no-access page: not a proven UTF-16 text.
        {"unterminated units", std::string("a\0bcdefgh", 10), {s_root + L"icons\\a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dock.messages.clear();
        dock.DiscardImageAnswers();
        dock.imageAnswers.push_back(new TrackedBitmap(0, 4));  // the first load fails
        dock.imageAnswers.push_back(new TrackedBitmap(4, 4));
        HBITMAP bitmap = BrindleLoadImage(s_docklet, dock.Handle(), guarded.Place(c.bytes, 'x'));
        // The second answer always loads, so a bitmap comes back exactly when a second request was
        // made.
        EXPECT_EQ(bitmap != nullptr, c.requests.size() == 2);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        ASSERT_EQ(dock.messages.size(), c.requests.size());
        for (size_t i = 0; i < c.requests.size(); ++i)
            EXPECT_EQ(dock.messages[i].widePath, c.requests[i]);
    }
    // The last case makes one request and leaves its second answer in the queue.
    dock.DiscardImageAnswers();
}

TEST_F(BrindleExports, IniFileBesideTheDockletRoundTrips) {
    EXPECT_TRUE(BrindleWriteString(s_docklet, "Clock", "Zone", "UTC+1"));
    EXPECT_TRUE(BrindleWriteInt(s_docklet, "Clock", "Alarm", -730));
    // The name comes from the DLL's, with everything after the last dot replaced: Clock.dll gives
    // Clock.ini.
    EXPECT_NE(GetFileAttributesW((s_dockletFolder + L"Clock.ini").c_str()), INVALID_FILE_ATTRIBUTES);

    char text[64];
    // The answer leaves out the terminator: five characters for "UTC+1".
    EXPECT_EQ(BrindleGetString(s_docklet, "Clock", "Zone", "none", text, sizeof(text)), 5);
    EXPECT_STREQ(text, "UTC+1");
    EXPECT_EQ(BrindleGetInt(s_docklet, "Clock", "Alarm", 0), -730);
    EXPECT_EQ(BrindleGetInt(s_docklet, "Clock", "Missing", 42), 42);
    // A missing key counts the default's characters, so the length alone doesn't tell whether the
    // key was there.
    EXPECT_EQ(BrindleGetString(s_docklet, "Clock", "Missing", "none", text, sizeof(text)), 4);
    EXPECT_STREQ(text, "none");

    // Size 1 leaves room for the terminator only; size 0 writes nothing at all.
    std::memset(text, 'x', sizeof(text));
    EXPECT_EQ(BrindleGetString(s_docklet, "Clock", "Zone", "none", text, 1), 0);
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(text[1], 'x');
    text[0] = 'x';
    // The size is tested before the buffer is cleared, which is why the 'x' survives.
    EXPECT_EQ(BrindleGetString(s_docklet, "Clock", "Zone", "none", text, 0), 0);
    EXPECT_EQ(text[0], 'x');
}

// A dock installed in a folder whose name the system code page cannot spell: the docklet's
// settings still reach the INI file beside it and come back, and the folder it is given opens
// with 8-bit file functions.
TEST_F(BrindleExports, IniFileAndFolderWorkInAFolderOutsideTheCodePage) {
    const std::wstring folder = s_root + L"\u65E5\u672C\u8A9E-\u0394\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring dll = folder + L"Weather.dll";
    ASSERT_TRUE(CopyFileW(CLOCK_FIXTURE_PATH, dll.c_str(), FALSE));
    HINSTANCE docklet = LoadLibraryW(dll.c_str());
    ASSERT_NE(docklet, nullptr);

    // The INI file doesn't exist yet at this first write and so has no short name of its own.
    // Where the code page lacks the folder's letters, ToCodePagePath has to join the folder's
    // short name with "Weather.ini".
    EXPECT_TRUE(BrindleWriteString(docklet, "Weather", "City", "Oslo"));
    EXPECT_TRUE(BrindleWriteInt(docklet, "Weather", "Days", 5));
    // Looked up by its UTF-16 name, so a file written under a path with substituted letters would
    // not pass.
    EXPECT_NE(GetFileAttributesW((folder + L"Weather.ini").c_str()), INVALID_FILE_ATTRIBUTES) << "beside the DLL";
    char text[64] = {};
    EXPECT_EQ(BrindleGetString(docklet, "Weather", "City", "none", text, sizeof(text)), 4);
    EXPECT_STREQ(text, "Oslo");
    EXPECT_EQ(BrindleGetInt(docklet, "Weather", "Days", 0), 5);

    char given[MAX_PATH] = {};
    const int length = BrindleGetFolderPath(docklet, given, sizeof(given));
    EXPECT_EQ(length, static_cast<int>(std::strlen(given)));
    // The folder ends with its separator, so the file name is appended directly; the 8-bit lookup
    // shows that the spelling handed out can really be opened.
    EXPECT_NE(GetFileAttributesA((std::string(given) + "Weather.ini").c_str()), INVALID_FILE_ATTRIBUTES) << given;

    FreeLibrary(docklet);
    DeleteFileW(dll.c_str());
    DeleteFileW((folder + L"Weather.ini").c_str());
    RemoveDirectoryW(folder.c_str());
}

// The full-size call checks the text and its length, the small one the cut, and size 0 the early
// return.
TEST_F(BrindleExports, FolderPathEndsWithItsSeparatorAndIsCutToTheBuffer) {
    char expected[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, s_dockletFolder.c_str(), -1, expected, MAX_PATH, nullptr, nullptr);
    char folder[MAX_PATH] = {};
    EXPECT_EQ(BrindleGetFolderPath(s_docklet, folder, sizeof(folder)), static_cast<int>(s_dockletFolder.size()));
    EXPECT_STREQ(folder, expected);

    char small[6];
    // The result is ignored here because it is the length of the whole path and not of the five
    // characters that fit.
    BrindleGetFolderPath(s_docklet, small, sizeof(small));
    EXPECT_EQ(std::string(small), std::string(expected, 5));
    EXPECT_EQ(BrindleGetFolderPath(s_docklet, small, 0), 0);
}

LRESULT CALLBACK DockletProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // DefWindowProcW answers 0 to WM_APP, so 1234 can only come from this procedure.
    if (message == WM_APP)
        return 1234;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Follows two docklet windows from creation to destruction, one with a procedure and one without,
// and asks the in-send question from both sides of a thread boundary.
TEST_F(BrindleExports, DockletWindowLivesInTheDockletsInstanceAndCallsItsProcedure) {
    HWND window = BrindleCreate(s_docklet, dock.Handle(), DockletProc);
    ASSERT_NE(window, nullptr);
    wchar_t text[32] = {};
    GetWindowTextW(window, text, 32);
    EXPECT_STREQ(text, L"FennickWnd");
    // The class must belong to the docklet's module and not to Brindle's or the test program's.
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetClassLongPtrW(window, GCLP_HMODULE)), s_docklet);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 1234);

    // A second window of the same class: the class is already registered, which is fine.
    HWND second = BrindleCreate(s_docklet, dock.Handle(), nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SendMessageW(second, WM_APP, 0, 0), 0) << "no procedure: the default one answers";

    // Inside a call sent from another thread, and not inside one from its own thread.
    EXPECT_EQ(SendMessageW(window, WM_VODOCKLET_ISINSEND, 0, 0), 0);
    // The window answers 0 or 1, so -1 marks that no answer has come yet.
    std::atomic<LRESULT> fromThread{-1};
    std::thread sender([&] { fromThread = SendMessageW(window, WM_VODOCKLET_ISINSEND, 0, 0); });
    // The window belongs to this thread, so the other thread's SendMessageW returns only once this
    // one handles messages. Joining straight away would leave both waiting for each other.
    while (fromThread == -1) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        // Wakes early for input, including a sent message. The 10 ms limit is needed because the
        // sender stores its result without posting anything that would end the wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    sender.join();
    EXPECT_EQ(fromThread.load(), 1);

    // Each window needs its own call: both are message-only, so the sweep through EnumWindows
    // doesn't find the other one.
    EXPECT_NE(BrindleDestroy(s_docklet, window), 0);
    EXPECT_NE(BrindleDestroy(s_docklet, second), 0);
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Makes a window the sweep can find: it is top-level, and EnumWindows lists it although it is not
// shown. The instance decides whose module the window counts as.
HWND CreateTopLevelWindow(HINSTANCE instance, const wchar_t* className) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = PlainProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
    return CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance,
                           nullptr);
}

// Uses three windows on one thread: a top-level one of the test program, a docklet window, and a
// top-level one in the docklet's instance.
TEST_F(BrindleExports, DestroyTakesTheDockletsWindowsButNoForeignOnes) {
    HWND foreign = CreateTopLevelWindow(GetModuleHandleW(nullptr), L"BrindleTestForeign");
    ASSERT_NE(foreign, nullptr);
    // A window of another class is answered with 1 although nothing is destroyed, so only the
    // IsWindow check that follows tells the outcome.
    EXPECT_NE(BrindleDestroy(s_docklet, foreign), 0);
    EXPECT_TRUE(IsWindow(foreign)) << "a window of another class is left alone";

    HWND own = BrindleCreate(s_docklet, nullptr, nullptr);
    HWND sibling = CreateTopLevelWindow(s_docklet, L"BrindleTestDockletSibling");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(sibling, nullptr);
    EXPECT_NE(BrindleDestroy(s_docklet, own), 0);
    EXPECT_FALSE(IsWindow(own));
    EXPECT_FALSE(IsWindow(sibling)) << "the docklet module's other windows on the thread go too";
    // It is top-level and on the same thread like the sibling, and survives the sweep only because
    // its module path is the test program's.
    EXPECT_TRUE(IsWindow(foreign));
    DestroyWindow(foreign);
}

// The pattern is expanded and upper-cased like the module paths, then looked for anywhere in them.
TEST_F(BrindleExports, CountRunningProcessMatchesUpperCasedModulePaths) {
    wchar_t ownPath[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, ownPath, MAX_PATH);
    // Lower-cased on purpose, so that a match depends on the upper-casing of both sides.
    CharLowerW(ownPath);
    // At least one and not exactly one, since the same test program may be running more than once.
    EXPECT_GE(BrindleCountRunningProcess(nullptr, ownPath), 1);
    EXPECT_GE(BrindleCountRunningProcess(nullptr, L"%SystemRoot%\\system32\\"), 1);
    EXPECT_EQ(BrindleCountRunningProcess(nullptr, L"%SystemRoot%\\no-such-program-here.exe"), 0);
    EXPECT_TRUE(dock.messages.empty());
}

TEST_F(BrindleExports, VersionTextIsCopiedWithItsTerminatorOnly) {
    wchar_t out[32];
    // A known filler shows which units the call wrote.
    std::fill(std::begin(out), std::end(out), L'#');
    TolvaneGetVoVersion(out);
    EXPECT_STREQ(out, L"Tarvelin Brindle.dll 0.4");
    EXPECT_EQ(out[25], L'#');  // 25 units written, nothing padded
    // Null is ignored; the test passes simply by getting past this call.
    TolvaneGetVoVersion(nullptr);
}

}  // namespace
