// A text file that detects and writes byte-order marks and reads lines of 8-bit, UTF-8
// and UTF-16 files into UTF-16 strings. Writing text is done by a wide stream attached to
// the open file (see ReplaceFileWriter.h), not by this class.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "kit/String.h"

class CTextFile {
public:
    enum Encoding {
        EncodingAnsi = 0,
        EncodingUtf16LE = 1,
        EncodingUtf16BE = 2,
        EncodingUtf32LE = 3,
        EncodingUtf32BE = 4,
        EncodingUtf8 = 5,
    };

    // Opens the file and detects the encoding from its first bytes (for writing modes, from
    // the file as it was before opening). Lines of a file without a mark are decoded with
    // ansiCodePage.
    CTextFile(const wchar_t* path, const wchar_t* mode, UINT ansiCodePage = CP_OEMCP);
    // Opens with the given encoding: "w" modes write its mark, "r" modes skip it.
    CTextFile(const wchar_t* path, Encoding encoding, const wchar_t* mode, UINT ansiCodePage = CP_OEMCP);
    ~CTextFile();

    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    bool Open(const wchar_t* path, const wchar_t* mode);
    // Closes the file when it is open; false when the final write-back failed.
    bool Close();
    bool IsOpen() const { return file != nullptr; }
    // Whether the last opening failed on a file that is there: another program holds it
    // without sharing, or access is denied. Such a file is not a missing one: it holds data
    // that this program has not seen.
    bool IsHeld() const { return held; }
    FILE* GetFile() const { return file; }
    Encoding GetEncoding() const { return encoding; }

    static Encoding DetectEncoding(const wchar_t* path);
    void WriteMark(Encoding markEncoding);
    void SkipMark(Encoding markEncoding);

    // Reads the next line without its line feed (a carriage return before it stays). True
    // when a line feed ended it; false at the end of the file, with the text read before
    // the end still delivered. UTF-32 files are not read: false, and the line is unchanged.
    bool ReadLine(CString& line);
    // Reads bytes up to the terminator (not stored) or the end; true when the terminator ended it.
    bool ReadBytesUntil(std::string& text, char terminator);
    // Reads little-endian 16-bit units up to the terminator (not stored) or the end, where the
    // unit FFFF also counts as the end; true when the terminator ended it.
    bool ReadWideUntil(std::wstring& text, wchar_t terminator);

private:
    // Opens the stream alone (no mark written or skipped) and notes why it failed.
    bool OpenStream(const wchar_t* path, const wchar_t* mode);
    // Reads one little-endian unit; false at the end (a lone last byte is dropped).
    bool ReadUnit(wchar_t& unit);

    FILE* file = nullptr;
    Encoding encoding;
    UINT ansiCodePage;
    bool held = false;
};
