// The temporary INI file through which first-kind docklets read and write their settings:
// 8-bit text in the system code page, lines ended by CR LF, no byte-order mark. Outside a
// creation or a save it holds only the two comment lines.
#pragma once

#include "foundation/ParserINI.h"
#include "kit/String.h"

namespace tolvane {

class DockletTempIni {
public:
    explicit DockletTempIni(const CString& path) : path(path) {}

    // "[group]" and the pairs ("key = value\n" lines), for the docklet to read.
    bool WriteSettings(const CString& group, const CString& pairs) const;
    // The two lines that tell users not to edit the file.
    bool WriteComment() const;
    // An empty file for the docklet to write into.
    bool Truncate() const;
    // Parses what the docklet wrote, decoding with the same code page it was written in.
    bool Parse(ZParserINI& parser) const;

    const CString& Path() const { return path; }
    // The path to hand to the docklet, whose 8-bit profile functions cannot open a path with
    // letters outside the system code page, nor one longer than its text buffer: the path
    // itself when it passes unchanged, otherwise the file's short path (the file must exist).
    CString DockletPath() const;

    static const char* const kComment;

private:
    // Replaces the file with the text (line feeds become CR LF) through a temporary file
    // beside it, so that it is never left half written.
    bool Replace(const CString& text) const;

    CString path;
};

} // namespace tolvane
