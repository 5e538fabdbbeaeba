// Docklet text conversions in the system code page.
#include "engine/DockletText.h"

#include <cstring>

namespace tolvane {

int DockletAnsiLength(const wchar_t* text)
{
    if (!text || !*text)
        return 0;
    // A length of -1 makes the count include the terminator, which is taken off again: abc
    // measures 4 bytes and answers 3. A failed conversion answers 0, just as empty text does.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    return bytes > 0 ? bytes - 1 : 0;
}

std::string ToDockletAnsi(const wchar_t* text)
{
    const int length = DockletAnsiLength(text);
    if (length == 0)
        return std::string();
    // The extra byte takes the terminator that the conversion writes; the resize then drops it.
    std::string converted(static_cast<size_t>(length) + 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, converted.data(), length + 1, nullptr, nullptr);
    converted.resize(static_cast<size_t>(length));
    return converted;
}

CString FromDockletAnsi(const char* text)
{
    if (!text || !*text)
        return CString();
    const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // The count includes the terminator, so 1 means no text and 0 a failed conversion.
    if (units <= 1)
        return CString();
    CString converted;
    wchar_t* buffer = converted.GetBuffer(units);
    MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, units);
    converted.ReleaseBuffer(units - 1);
    return converted;
}

int WriteDockletAnsi(const wchar_t* text, char* out)
{
    if (!out)
        return 0;
    const std::string converted = ToDockletAnsi(text);
    // Writes the terminator too, so out needs DockletAnsiLength(text) + 1 bytes. Null or empty
    // text writes the terminator alone and returns 1.
    std::memcpy(out, converted.c_str(), converted.size() + 1);
    return static_cast<int>(converted.size()) + 1;
}

DockletTextBuffer::DockletTextBuffer(const wchar_t* text)
{
    const std::string converted = ToDockletAnsi(text);
    size_t length = converted.size();
    if (length > static_cast<size_t>(kCapacity - 1)) {
        // Cut at a character boundary so that no half of a double-byte character stays.
        length = static_cast<size_t>(kCapacity - 1);
        size_t at = 0;
        while (at < length) {
            // The walk starts at the front because a trail byte can have the value of a lead byte.
            // A lead byte in the last free place would need two, so the cut falls just before it.
            const size_t step = IsDBCSLeadByte(static_cast<BYTE>(converted[at])) ? 2 : 1;
            if (at + step > length)
                break;
            at += step;
        }
        length = at;
    }
    std::memcpy(bytes, converted.data(), length);
}

CString DockletTextBuffer::Text()
{
    // A docklet that wrote a value without its terminator must not make us read past it.
    bytes[kCapacity] = '\0';
    return FromDockletAnsi(bytes);
}

} // namespace tolvane
