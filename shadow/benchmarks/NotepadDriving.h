// Notepads (another program) driven with the display's own mouse for the shadow tool's
// benchmarks: a Notepad at a chosen place, a drag by its caption through xdotool, and a
// copy of the built Sorvel started in a folder of its own.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "StartedProgram.h"
#include "TestSupport.h"
#include "UnixProgram.h"

namespace shadow_bench {

inline bool Xdotool(const std::string& arguments) {
    return suite::test::RunUnixProgram(L"/usr/bin/xdotool " + Widen(arguments));
}

inline bool XdotoolInstalled() { return GetFileAttributesW(L"Z:\\usr\\bin\\xdotool") != INVALID_FILE_ATTRIBUTES; }

// A Notepad of its own process at the place its registry values give it.
class Notepad {
public:
    Notepad(int x, int y, int width = 500, int height = 350) {
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Notepad", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS) {
            const char* names[4] = {"iWindowPosX", "iWindowPosY", "iWindowPosDX", "iWindowPosDY"};
            const DWORD values[4] = {static_cast<DWORD>(x), static_cast<DWORD>(y), static_cast<DWORD>(width),
                                     static_cast<DWORD>(height)};
            for (int i = 0; i < 4; ++i)
                RegSetValueExA(key, names[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&values[i]), sizeof values[i]);
            RegCloseKey(key);
        }
        program = std::make_unique<suite::test::StartedProgram>(suite::test::StartedProgram::Command{L"notepad.exe"});
        window = program->Window(L"Notepad");
    }
    // Closed as its close box closes it; true once its program has ended.
    bool Close() {
        if (window)
            PostMessageW(window, WM_CLOSE, 0, 0);
        return program->Ended(10000);
    }
    HWND window = nullptr;

private:
    std::unique_ptr<suite::test::StartedProgram> program;
};

// The point of the window's caption where a drag takes hold of it.
inline POINT CaptionPoint(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{r.left + 120, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
}

// The xdotool words of a press on the caption point.
inline std::string PressAt(POINT at) {
    return "mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " sleep 0.2 mousedown 1 sleep 0.2";
}

// Drags the window by its caption with the display's mouse, `steps` moves of (dx, dy) each;
// true once the window stands where the drag left it.
inline bool DragByCaption(HWND window, int dx, int dy, int steps, double pause) {
    RECT r{};
    GetWindowRect(window, &r);
    const POINT at = CaptionPoint(window);
    std::string moves = PressAt(at);
    for (int step = 1; step <= steps; ++step)
        moves += " mousemove " + std::to_string(at.x + dx * step) + " " + std::to_string(at.y + dy * step) +
                 " sleep " + std::to_string(pause);
    moves += " mouseup 1";
    return Xdotool(moves) && WaitFor([&] {
        RECT now{};
        return GetWindowRect(window, &now) && now.left == r.left + dx * steps && now.top == r.top + dy * steps;
    }, 5000);
}

// A copy of the built Sorvel.exe, its hook library and language in a folder of its own,
// with the shipped settings; empty when the files are missing.
inline bool CopySorvel(const std::string& from, const TempFolder& folder) {
    CreateDirectoryA(folder.File("Languages").c_str(), nullptr);
    if (!CopyFileA((from + "\\Sorvel.exe").c_str(), folder.File("Sorvel.exe").c_str(), FALSE) ||
        !CopyFileA((from + "\\Sorvel.dll").c_str(), folder.File("Sorvel.dll").c_str(), FALSE) ||
        !CopyFileA((from + "\\Languages\\English.lang").c_str(), folder.File("Languages\\English.lang").c_str(),
                   FALSE))
        return false;
    return WriteFileText(folder.File("Sorvel.ini"), "[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\n");
}

}  // namespace shadow_bench
