// Small file helpers for the foundation tests: a scratch folder that is removed afterwards,
// and whole-file byte reads and writes (those of every test program, under their short names).
#pragma once

#include <windows.h>

#include <string>

#include "FileBytes.h"
#include "TempFolder.h"

namespace testfiles {

using Bytes = std::string;
using suite::test::ReadBytes;
using suite::test::Utf16Le;
using suite::test::WriteBytes;

inline bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A fresh folder of the test's own (test-support/TempFolder.h), removed with everything in
// it at the end.
class ScratchFolder : public suite::test::TempFolder {
public:
    explicit ScratchFolder(const wchar_t* name) : TempFolder(std::wstring(L"foundation-") + name) {}

    // The folder's path with a trailing backslash.
    std::wstring Base() const { return Path() + L"\\"; }
};

} // namespace testfiles
