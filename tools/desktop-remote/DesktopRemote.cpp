// Plays the user for scripts that drive the suite under Wine (scripts/screenshots.sh):
// finds top-level windows and acts on them the way their own buttons and menus would.
// Start it in the same Wine desktop as the programs it drives. CLASS and TITLE match the
// window class exactly and the title as a part ("-" matches any); the first visible match
// is taken (for "command" a hidden one too: programs in the notification area keep their
// window hidden).
//   desktop-remote wait CLASS TITLE SECONDS    waits for the window, prints "x y width height"
//   desktop-remote rect CLASS TITLE            prints "x y width height"
//   desktop-remote minimize CLASS TITLE        as its minimize box does
//   desktop-remote move CLASS TITLE X Y W H    places it
//   desktop-remote command CLASS TITLE ID      sends a menu command
//   desktop-remote close CLASS TITLE           as its close box does
//   desktop-remote list CLASS TITLE            prints every match: rect, class and title
// Exit code 0 on success, 1 when no such window exists, 2 on wrong arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    const wchar_t* className;
    const wchar_t* title;
    HWND found;
    bool hiddenToo;
};

bool Matches(HWND window, const Search& search)
{
    if (!search.hiddenToo && !IsWindowVisible(window))
        return false;
    wchar_t text[512] = L"";
    if (wcscmp(search.className, L"-") != 0) {
        GetClassNameW(window, text, 512);
        if (_wcsicmp(text, search.className) != 0)
            return false;
    }
    if (wcscmp(search.title, L"-") != 0) {
        GetWindowTextW(window, text, 512);
        if (!wcsstr(text, search.title))
            return false;
    }
    return true;
}

BOOL CALLBACK CheckWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    if (!Matches(window, *search))
        return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK PrintWindowLine(HWND window, LPARAM parameter)
{
    if (!Matches(window, *reinterpret_cast<Search*>(parameter)))
        return TRUE;
    RECT rect{};
    GetWindowRect(window, &rect);
    wchar_t className[256] = L"", title[256] = L"";
    GetClassNameW(window, className, 256);
    GetWindowTextW(window, title, 256);
    std::printf("%ld %ld %ld %ld %ls \"%ls\"\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, className, title);
    return TRUE;
}

HWND Find(const wchar_t* className, const wchar_t* title, bool hiddenToo = false)
{
    Search search{className, title, nullptr, hiddenToo};
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PrintRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    std::fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4)
        return 2;
    const std::wstring verb = argv[1];
    if (verb == L"list") {
        Search search{argv[2], argv[3], nullptr, false};
        EnumWindows(PrintWindowLine, reinterpret_cast<LPARAM>(&search));
        std::fflush(stdout);
        return 0;
    }
    HWND window = Find(argv[2], argv[3], verb == L"command");
    if (verb == L"wait") {
        const int seconds = argc > 4 ? _wtoi(argv[4]) : 10;
        for (int waited = 0; !window && waited < seconds * 10; ++waited) {
            Sleep(100);
            window = Find(argv[2], argv[3]);
        }
    }
    if (!window) {
        std::fprintf(stderr, "no window %ls \"%ls\"\n", argv[2], argv[3]);
        return 1;
    }
    if (verb == L"wait" || verb == L"rect") {
        PrintRect(window);
    } else if (verb == L"minimize") {
        PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (verb == L"move" && argc > 7) {
        SetWindowPos(window, nullptr, _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6]), _wtoi(argv[7]),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (verb == L"command" && argc > 4) {
        PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(_wtoi(argv[4])), 0);
    } else if (verb == L"close") {
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        return 2;
    }
    return 0;
}
