// Text as docklets see it: 8-bit in the system code page (CP_ACP). Conversions both ways,
// the zero-filled 391-byte buffers handed to second-kind docklets, and the copy into a
// caller's buffer of unknown size that the host exports make.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "kit/String.h"

namespace tolvane {

// The text in the system code page ("" for null or empty).
std::string ToDockletAnsi(const wchar_t* text);
// 8-bit text of the system code page as UTF-16 (empty for null).
CString FromDockletAnsi(const char* text);

// A zero-filled buffer of 391 bytes holding a value of at most 390 bytes with its
// terminator. A docklet may write a value back into it; reading it back never goes past
// the buffer, even when the docklet left no terminator.
class DockletTextBuffer {
public:
    static constexpr int kCapacity = 390;

    explicit DockletTextBuffer(const wchar_t* text);
    char* Data() { return bytes; }
    // The value now in the buffer, converted back to UTF-16.
    CString Text();

private:
    char bytes[kCapacity + 1] = {};
};

// A zero-filled buffer of a fixed size for a docklet to fill (information texts); read back
// terminated even when the docklet filled all of it.
class ZeroedDockletText {
public:
    explicit ZeroedDockletText(size_t size) : bytes(size + 1, '\0') {}
    char* Data() { return bytes.data(); }
    CString Text()
    {
        bytes.back() = '\0';
        return FromDockletAnsi(bytes.data());
    }

private:
    std::vector<char> bytes;
};

// Looks up a docklet entry point by name; null when the library does not export it.
template <typename Function>
void BindEntryPoint(HMODULE library, Function& entry, const char* name)
{
    entry = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Writes the text in the system code page into a caller's buffer whose size is not known:
// the exact number of bytes the text needs, always terminated. Answers the bytes written
// including the terminator (0 for a null buffer).
int WriteDockletAnsi(const wchar_t* text, char* out);
// The bytes the text needs in the system code page, without the terminator.
int DockletAnsiLength(const wchar_t* text);

} // namespace tolvane
