// The docklet libraries of the dock's "docklets" folder: which libraries of a kind its
// sub-folders hold (tested without running them), and the information a library gives
// about itself (this one runs the library's start-up code). Window-free; the add-docklet
// dialog shows what these find.
#pragma once

#include <windows.h>

#include <vector>

#include "kit/String.h"

namespace settings {

// 0: second kind (driven through entry points, "OnInitialize"); 1: first kind
// ("OnGetInformation" and "OnCreate").
enum DockletKind { kSecondKindDocklet = 0, kFirstKindDocklet = 1 };

// One library found by a scan: its full path with '/' separators only.
struct DockletEntry {
    CString path;
    int listIndex = -1;
    int reserved = 0;
};

// Whether the library at path is a docklet of the kind, probed without running it (the
// docklet items' own probes).
bool IsDockletLibraryOfKind(const wchar_t* path, int kind);

// Every "*.dll" of the kind in the sub-folders of dockletsFolder, in search order.
std::vector<DockletEntry> ScanDockletLibraries(const CString& dockletsFolder, int kind);

// The texts a docklet gives about itself. The second kind gives no name.
struct DockletInformation {
    CString name;
    CString author;
    CString version;
    CString notes;
};

// Loads the library, calls its information entry point of the kind and frees it. False (and
// the information unchanged) when it does not load or lacks the entry point; otherwise the
// fields the kind gives are replaced.
bool ReadDockletInformation(const wchar_t* path, int kind, DockletInformation& information);

// An 8-bit text of the system code page in a buffer of that size, read up to its first zero
// or its end, whichever comes first.
CString AnsiBufferText(const char* buffer, size_t size);

// The text with every line break as CR LF, the only break an edit control shows: docklets
// end their notes' lines with a lone LF (or CR) as often as not.
CString WithEditLineBreaks(const CString& text);

} // namespace settings
