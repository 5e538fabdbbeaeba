// A wide stream buffer that writes every wchar_t as one raw little-endian 16-bit unit, so
// that a std::wostream can write UTF-16LE files (the library's own wide file streams
// convert through the locale and fail on text outside it). It writes only; a failed
// write makes the stream bad.
#pragma once

#include <cstdio>
#include <functional>
#include <streambuf>

class Utf16StreamBuf : public std::wstreambuf
{
public:
    // Receives raw bytes; answers false when they could not be written.
    using ByteSink = std::function<bool(const char* bytes, size_t count)>;

    // Writes to an open binary FILE*, which stays the caller's to close.
    explicit Utf16StreamBuf(FILE* file);
    explicit Utf16StreamBuf(ByteSink sink);
    ~Utf16StreamBuf() override;

    Utf16StreamBuf(const Utf16StreamBuf&) = delete;
    Utf16StreamBuf& operator=(const Utf16StreamBuf&) = delete;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char_type* text, std::streamsize count) override;
    int sync() override;

private:
    bool Flush();

    static constexpr size_t kUnits = 512;
    ByteSink m_sink;
    FILE* m_file = nullptr;
    wchar_t m_units[kUnits];
    char m_bytes[kUnits * 2];
};
