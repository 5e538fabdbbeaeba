// Reads a file's version resource and says what it found: whether there is one at all,
// the major and minor file version, the first translation pair and the named strings of
// that translation's block. Every lookup is checked, so a block written by others that
// lacks the translation or a string reads as missing instead of as a wild pointer.
#pragma once

#include <windows.h>

#include <vector>

#include "kit/String.h"

class FileVersionInfo
{
public:
    // Answers whether the file has version information.
    bool Load(LPCWSTR path);

    bool IsPresent() const noexcept { return !m_data.empty(); }
    bool HasFileVersion() const noexcept { return m_hasFileVersion; }
    WORD GetMajor() const noexcept { return m_major; }
    WORD GetMinor() const noexcept { return m_minor; }

    bool HasTranslation() const noexcept { return m_hasTranslation; }
    WORD GetLanguage() const noexcept { return m_language; }
    WORD GetCodePage() const noexcept { return m_codePage; }

    // The named string of the first translation's block; false (and an empty text) when
    // there is no translation or no such string.
    bool GetString(LPCWSTR name, CString& text) const;
    // The same, empty when missing.
    CString GetString(LPCWSTR name) const;

private:
    void Reset() noexcept;

    std::vector<BYTE> m_data;
    bool m_hasFileVersion = false;
    WORD m_major = 0;
    WORD m_minor = 0;
    bool m_hasTranslation = false;
    WORD m_language = 0;
    WORD m_codePage = 0;
};
