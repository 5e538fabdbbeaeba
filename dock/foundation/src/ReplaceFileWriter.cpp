// Replace-by-rename writer for configuration files.
#include "foundation/ReplaceFileWriter.h"

#include <windows.h>

CReplaceFileWriter::CReplaceFileWriter(const wchar_t* targetPath)
    : targetPath(targetPath),
      temporaryPath(CString(targetPath) + L"~"),
      file(temporaryPath, CTextFile::EncodingUtf16LE, L"w+b"),
      stream(nullptr)
{
    if (file.IsOpen()) {
        buffer = std::make_unique<Utf16StreamBuf>(file.GetFile());
        stream.rdbuf(buffer.get());
    } else {
        stream.setstate(std::ios::badbit);
    }
}

CReplaceFileWriter::~CReplaceFileWriter()
{
    if (!finished)
        Discard();
}

void CReplaceFileWriter::Discard()
{
    finished = true;
    bool opened = file.IsOpen();
    stream.rdbuf(nullptr);
    buffer.reset();
    file.Close();
    // Only a file this writer created is removed; a folder or a locked file of that name is not ours.
    if (opened)
        DeleteFileW(temporaryPath);
}

bool CReplaceFileWriter::Commit()
{
    if (finished)
        return false;
    if (!file.IsOpen()) {
        Discard();
        return false;
    }
    stream.flush();
    bool ok = !stream.fail();
    stream.rdbuf(nullptr);
    buffer.reset();
    ok = file.Close() && ok;
    finished = true;
    if (ok && MoveFileExW(temporaryPath, targetPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporaryPath);
    return false;
}
