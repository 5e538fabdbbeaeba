// CString: the dock's reference-counted UTF-16 string. Copies share one buffer until one
// of them is changed (copy-on-write); the share count is atomic, so copies may be made,
// read and dropped on several threads as long as no thread changes a string another
// thread is reading.
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <atomic>
#include <compare>
#include <cstdarg>

class CString
{
public:
    CString() noexcept;
    CString(const CString& other) noexcept;
    CString(CString&& other) noexcept;
    CString(const wchar_t* text);
    CString(const wchar_t* text, int length);
    // Narrow text is taken in the ANSI code page.
    CString(const char* text);
    explicit CString(wchar_t ch, int repeat = 1);
    ~CString();

    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator=(wchar_t ch);

    int GetLength() const noexcept { return Header()->length; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty();
    const wchar_t* GetString() const noexcept { return m_chars; }
    operator const wchar_t*() const noexcept { return m_chars; }
    wchar_t GetAt(int index) const;
    wchar_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, wchar_t ch);
    void SetString(const wchar_t* text, int length);

    // Ordinal comparisons; the NoCase form folds case for every letter, not only ASCII.
    int Compare(const wchar_t* text) const noexcept;
    int CompareNoCase(const wchar_t* text) const noexcept;

    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch);
    void Append(const wchar_t* text, int length);
    void AppendChar(wchar_t ch) { Append(&ch, 1); }

    // Searches answer the index found or -1.
    int Find(wchar_t ch, int start = 0) const noexcept;
    int Find(const wchar_t* text, int start = 0) const noexcept;
    int FindOneOf(const wchar_t* chars) const noexcept;
    int ReverseFind(wchar_t ch) const noexcept;

    // Extraction clamps out-of-range arguments to the string.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* chars) const;
    CString SpanExcluding(const wchar_t* chars) const;
    // Answers the next token after skipping delimiters; at the end answers an empty
    // string and sets start to -1.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    // Editing operations answer the count of replacements or removals, or the new length.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* chars);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* chars);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* chars);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // printf-style wide formats: %ls for wide and %hs for narrow string arguments.
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);
    void AppendFormatV(const wchar_t* format, va_list args);

    // Direct access: the buffer holds at least minLength characters plus a terminator
    // and stays valid until ReleaseBuffer, which takes the new length (-1: up to the
    // first zero).
    wchar_t* GetBuffer();
    wchar_t* GetBuffer(int minLength);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void Preallocate(int length);

    // Loads a string from the string table of the module's current resource instance.
    BOOL LoadString(UINT id);
    BOOL LoadString(HINSTANCE instance, UINT id);

    // A new BSTR the caller frees with SysFreeString.
    BSTR AllocSysString() const;

    // The header of a shared buffer; the characters and a terminating zero follow it.
    struct Data
    {
        std::atomic<long> refs;
        int length;
        int capacity;

        wchar_t* Chars() noexcept { return reinterpret_cast<wchar_t*>(this + 1); }
    };

private:
    Data* Header() const noexcept { return reinterpret_cast<Data*>(m_chars) - 1; }
    void Attach(Data* data) noexcept;
    void MakeUnique(int minCapacity);
    void SetLength(int length);
    int TrimCount(bool left, bool (*test)(wchar_t, const void*), const void* arg) const noexcept;
    CString& TrimBy(bool left, bool right, bool (*test)(wchar_t, const void*), const void* arg);

    wchar_t* m_chars;
};

CString operator+(const CString& left, const CString& right);
CString operator+(const CString& left, const wchar_t* right);
CString operator+(const wchar_t* left, const CString& right);
CString operator+(const CString& left, wchar_t right);
CString operator+(wchar_t left, const CString& right);

// Ordinal comparisons; != and the reversed and ordering forms follow from these.
bool operator==(const CString& left, const CString& right) noexcept;
bool operator==(const CString& left, const wchar_t* right) noexcept;
std::strong_ordering operator<=>(const CString& left, const CString& right) noexcept;
std::strong_ordering operator<=>(const CString& left, const wchar_t* right) noexcept;
