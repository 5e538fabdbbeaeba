// Helpers shared by the shadow tool's tests: temporary folders, file contents, Windows
// paths of build files, and screenshots of a window into a BMP file. The tool speaks ANSI
// paths; these helpers give the suite's shared ones (test-support) those paths.
#pragma once
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "TempFolder.h"

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// A fresh empty folder of the test's own, removed with everything in it by the destructor.
class TempFolder {
public:
    explicit TempFolder(const char* name) : folder_(L"sorvel-" + Widen(name)), path_(Narrow(folder_.Path())) {}
    const std::string& Path() const { return path_; }
    std::string File(const char* name) const { return path_ + "\\" + name; }

private:
    suite::test::TempFolder folder_;
    std::string path_;
};

// The whole file; empty when it cannot be read.
std::string ReadFileText(const std::string& path);
// Writes the file anew with exactly these bytes.
bool WriteFileText(const std::string& path, const std::string& text);
// A build path given by CMake in Unix form, as Wine names it.
std::string WindowsPath(const char* unixPath);
// Saves what the screen shows of the window as a 24-bit BMP file.
bool SaveWindowScreenshot(HWND window, const std::string& path);
// Saves a rectangle of the screen as a 24-bit BMP file.
bool SaveScreenshot(const RECT& rect, const std::string& path);
// Pumps this thread's messages for the given time.
void PumpMessagesFor(DWORD milliseconds);
// Pumps messages until the condition holds or the time is up; answers the condition.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs);
// How many edge windows exist, shown or hidden, in every process.
int EdgeWindowCount();
// How many of them are shown.
int VisibleEdgeWindowCount();
// The main window of a running Sorvel.exe (its class, title and own-window marker), or null.
HWND FindRunningSorvel();
// Whether `upper` comes before `lower` in the order of the top-level windows.
bool StandsAbove(HWND upper, HWND lower);
// Waits for a top-level window of the class and title; none after the time-out.
HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs);
// Registers plain top-level classes (DefWindowProc) for test targets; white backgrounds
// when the test reads pixels.
void RegisterPlainClasses(std::initializer_list<const char*> names, bool whiteBackground);
// Clears the settings and gives both looks the shipped defaults.
void UseShippedLooks();
// What the program's start-up does before shadows can appear: the edge window class, the
// tool's messages, the main window and the shadow handlers.
void StartShadowWindows();
