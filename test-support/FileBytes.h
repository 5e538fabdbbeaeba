// Whole files as bytes, for the tests that give a program its files and read back, byte for
// byte, what it wrote; and the form of the dock's settings files (a UTF-16LE byte-order mark,
// then UTF-16LE code units) built from and read into text.
#pragma once

#include <windows.h>

#include <string>

#include "OwnedHandle.h"

namespace suite::test {

// The file's bytes; empty when it cannot be opened. The file may be open for writing
// elsewhere (a log another program still appends to).
inline std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    if (!file)
        return bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), chunk, sizeof(chunk), &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    return bytes;
}

// Writes the file anew with exactly these bytes; false when that failed.
inline bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The text's UTF-16LE code units, after the byte-order mark FF FE unless `mark` is false.
inline std::string Utf16Le(const std::wstring& text, bool mark = true)
{
    std::string bytes = mark ? std::string("\xFF\xFE", 2) : std::string();
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    }
    return bytes;
}

// The text of UTF-16LE bytes, without a leading byte-order mark; an odd last byte is dropped.
inline std::wstring FromUtf16Le(const std::string& bytes)
{
    size_t at = bytes.compare(0, 2, "\xFF\xFE") == 0 ? 2 : 0;
    std::wstring text;
    for (; at + 1 < bytes.size(); at += 2)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) |
                                            static_cast<unsigned char>(bytes[at + 1]) << 8));
    return text;
}

} // namespace suite::test
