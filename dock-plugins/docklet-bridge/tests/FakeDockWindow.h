// A stand-in for the dock window in Brindle's tests: a message-only window that records
// every private message with what its pointers held during the call, and answers like
// the dock (a new GDI+ bitmap, or none, for each image request).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <deque>
#include <string>
#include <vector>

#include "brindle/BrindleMessages.h"

struct DockMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string text;      // 8-bit text of SETLABEL, SETICON and SHELLMENU
    std::wstring widePath;  // the image path of LOADIMAGE
    HMENU menu = nullptr;
    ZTDockSelectImageRequest select{};
};

// A bitmap that notes whether anyone called its destructor: bitmaps handed to another
// module must be released without their virtual functions.
class TrackedBitmap : public Gdiplus::Bitmap {
public:
    TrackedBitmap(int width, int height) : Gdiplus::Bitmap(width, height, PixelFormat32bppARGB) {}
    ~TrackedBitmap() override { ++destructorCalls; }
    static inline int destructorCalls = 0;
};

class FakeDockWindow {
public:
    FakeDockWindow();
    ~FakeDockWindow();
    FakeDockWindow(const FakeDockWindow&) = delete;
    FakeDockWindow& operator=(const FakeDockWindow&) = delete;

    HWND Handle() const { return m_window; }
    void DiscardImageAnswers();

    std::vector<DockMessage> messages;
    LRESULT answer = 7;                         // the result of every other private message
    std::deque<Gdiplus::Bitmap*> imageAnswers;  // handed out in turn; null once empty
    static constexpr RECT kItemRect{11, 22, 33, 44};
    static constexpr char kChosenImage[] = "C:\\chosen.png";

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Record(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};
