// Byte-order-mark text files.
#include "foundation/TextFile.h"

#include <cerrno>
#include <cstring>
#include <cwchar>

namespace {

struct Mark {
    CTextFile::Encoding encoding;
    unsigned char bytes[4];
    size_t length;
};

// In detection order: the UTF-32LE mark begins with the UTF-16LE one, so it comes first.
const Mark kMarks[] = {
    {CTextFile::EncodingUtf32LE, {0xFF, 0xFE, 0x00, 0x00}, 4},
    {CTextFile::EncodingUtf32BE, {0x00, 0x00, 0xFE, 0xFF}, 4},
    {CTextFile::EncodingUtf8, {0xEF, 0xBB, 0xBF}, 3},
    {CTextFile::EncodingUtf16LE, {0xFF, 0xFE}, 2},
    {CTextFile::EncodingUtf16BE, {0xFE, 0xFF}, 2},
};

// The encoding that the file's first bytes (up to 4, `count` of them read) announce.
CTextFile::Encoding EncodingOfMark(const unsigned char* bytes, size_t count)
{
    if (count < 2)
        return CTextFile::EncodingAnsi;
    for (const Mark& mark : kMarks) {
        if (mark.length <= count && std::memcmp(mark.bytes, bytes, mark.length) == 0)
            return mark.encoding;
    }
    return CTextFile::EncodingAnsi;
}

// The encoding of an open file, from its first bytes; the file is left at its start.
CTextFile::Encoding DetectOpenEncoding(FILE* file)
{
    unsigned char bytes[4] = {};
    size_t count = fread(bytes, 1, sizeof bytes, file);
    rewind(file);
    return EncodingOfMark(bytes, count);
}

const Mark* FindMark(CTextFile::Encoding encoding)
{
    for (const Mark& mark : kMarks) {
        if (mark.encoding == encoding)
            return &mark;
    }
    return nullptr;
}

CString Decode(UINT codePage, DWORD flags, const std::string& bytes)
{
    if (bytes.empty())
        return CString();
    int length = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0)
        return CString();
    CString text;
    wchar_t* buffer = text.GetBufferSetLength(length);
    MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), buffer, length);
    text.ReleaseBuffer(length);
    return text;
}

// Whether the bytes hold letters beyond ASCII written as valid UTF-8. Editors save UTF-8
// without a mark; read in the 8-bit code page its letters would turn into others, and a save
// would keep those. Text of an 8-bit code page is hardly ever valid UTF-8 by chance.
bool IsUtf8BeyondAscii(const std::string& bytes)
{
    bool beyondAscii = false;
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            beyondAscii = true;
            break;
        }
    }
    return beyondAscii && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                              static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

} // namespace

CTextFile::CTextFile(const wchar_t* path, const wchar_t* mode, UINT ansiCodePage)
    : encoding(EncodingAnsi), ansiCodePage(ansiCodePage)
{
    if (std::wcschr(mode, L'w') != nullptr || std::wcschr(mode, L'a') != nullptr) {
        encoding = DetectEncoding(path);
        Open(path, mode);
        return;
    }
    // A file to read is detected through this very opening: a second one could find the file
    // held by another program, or changed, in between.
    if (!OpenStream(path, mode))
        return;
    encoding = DetectOpenEncoding(file);
    SkipMark(encoding);
}

CTextFile::CTextFile(const wchar_t* path, Encoding encoding, const wchar_t* mode, UINT ansiCodePage)
    : encoding(encoding), ansiCodePage(ansiCodePage)
{
    Open(path, mode);
}

CTextFile::~CTextFile()
{
    Close();
}

bool CTextFile::OpenStream(const wchar_t* path, const wchar_t* mode)
{
    Close();
    errno = 0;
    file = _wfopen(path, mode);
    // The runtime answers "no such file" for a missing file or folder; a file that is there
    // but held by another program without sharing, or denied, gives another reason.
    held = file == nullptr && errno != ENOENT;
    return file != nullptr;
}

bool CTextFile::Open(const wchar_t* path, const wchar_t* mode)
{
    if (!OpenStream(path, mode))
        return false;
    if (std::wcschr(mode, L'w') != nullptr)
        WriteMark(encoding);
    if (std::wcschr(mode, L'r') != nullptr)
        SkipMark(encoding);
    return true;
}

bool CTextFile::Close()
{
    if (file == nullptr)
        return true;
    bool ok = fclose(file) == 0;
    file = nullptr;
    return ok;
}

CTextFile::Encoding CTextFile::DetectEncoding(const wchar_t* path)
{
    FILE* probe = _wfopen(path, L"rb");
    if (probe == nullptr)
        return EncodingAnsi;
    const Encoding detected = DetectOpenEncoding(probe);
    fclose(probe);
    return detected;
}

void CTextFile::WriteMark(Encoding markEncoding)
{
    const Mark* mark = FindMark(markEncoding);
    if (file != nullptr && mark != nullptr)
        fwrite(mark->bytes, 1, mark->length, file);
}

void CTextFile::SkipMark(Encoding markEncoding)
{
    const Mark* mark = FindMark(markEncoding);
    if (file != nullptr && mark != nullptr)
        fseek(file, static_cast<long>(mark->length), SEEK_SET);
}

bool CTextFile::ReadUnit(wchar_t& unit)
{
    int low = getc(file);
    if (low == EOF)
        return false;
    int high = getc(file);
    if (high == EOF)
        return false;
    unit = static_cast<wchar_t>(low | (high << 8));
    return true;
}

bool CTextFile::ReadLine(CString& line)
{
    if (file == nullptr) {
        line.Empty();
        return false;
    }
    switch (encoding) {
    case EncodingAnsi:
    case EncodingUtf8: {
        std::string bytes;
        bool ended = ReadBytesUntil(bytes, '\n');
        if (encoding == EncodingUtf8 || IsUtf8BeyondAscii(bytes))
            line = Decode(CP_UTF8, 0, bytes);
        else
            line = Decode(ansiCodePage, MB_PRECOMPOSED, bytes);
        return ended;
    }
    case EncodingUtf16LE:
    case EncodingUtf16BE: {
        const wchar_t lineFeed = encoding == EncodingUtf16LE ? 0x000A : 0x0A00;
        std::wstring units;
        wchar_t unit = 0;
        bool ended = false;
        while (ReadUnit(unit)) {
            if (unit == lineFeed) {
                ended = true;
                break;
            }
            if (encoding == EncodingUtf16BE)
                unit = static_cast<wchar_t>(((unit & 0xFF) << 8) | ((unit >> 8) & 0xFF));
            units.push_back(unit);
        }
        line = CString(units.data(), static_cast<int>(units.size()));
        return ended;
    }
    default:
        return false;
    }
}

bool CTextFile::ReadBytesUntil(std::string& text, char terminator)
{
    text.clear();
    if (file == nullptr)
        return false;
    for (int ch = getc(file); ch != EOF; ch = getc(file)) {
        if (static_cast<char>(ch) == terminator)
            return true;
        text.push_back(static_cast<char>(ch));
    }
    return false;
}

bool CTextFile::ReadWideUntil(std::wstring& text, wchar_t terminator)
{
    text.clear();
    if (file == nullptr)
        return false;
    wchar_t unit = 0;
    while (ReadUnit(unit) && unit != 0xFFFF) {
        if (unit == terminator)
            return true;
        text.push_back(unit);
    }
    return false;
}
