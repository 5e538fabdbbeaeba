// Writes a configuration file without ever leaving it torn: the text goes to the target's
// name + "~" (UTF-16LE with its mark), and Commit replaces the target with that file. On any
// failure the temporary file is deleted and the target stays as it was.
#pragma once

#include <memory>
#include <ostream>

#include "foundation/TextFile.h"
#include "kit/String.h"
#include "kit/Utf16StreamBuf.h"

class CReplaceFileWriter {
public:
    explicit CReplaceFileWriter(const wchar_t* targetPath);
    // Without a successful Commit the temporary file is removed.
    ~CReplaceFileWriter();

    CReplaceFileWriter(const CReplaceFileWriter&) = delete;
    CReplaceFileWriter& operator=(const CReplaceFileWriter&) = delete;

    // Raw UTF-16LE output; its state is bad when the temporary file did not open.
    std::wostream& Stream() { return stream; }
    // Flushes, checks, closes and replaces the target. False on any failure, after which the
    // target is unchanged and no temporary file is left.
    bool Commit();

private:
    void Discard();

    CString targetPath;
    CString temporaryPath;
    CTextFile file;
    std::unique_ptr<Utf16StreamBuf> buffer;
    std::wostream stream;
    bool finished = false;
};
