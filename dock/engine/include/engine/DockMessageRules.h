// Answers of the dock window that depend only on values: the hook library's query, the range
// of the private docklet messages, and the path handed back to a docklet in its 8-bit buffer.
#pragma once

#include <windows.h>

#include <cstddef>

namespace tolvane {

// The hook library's query: 0 unless wParam carries the shared guard value; then lParam 1
// asks for the state word, 2 for minimizeToDock (0 or 1), and anything else answers 1.
LRESULT AnswerHookQuery(WPARAM wParam, LPARAM lParam, DWORD state, bool minimizeToDock);

// 0x52D to 0x53A: every one of them counts as handled, even those without a handler.
bool IsDockletMessage(UINT message);

// Docklet text buffers hold 390 bytes including the terminator.
inline constexpr std::size_t kDockletTextBytes = 390;

// Converts a path to the system code page into out (capacity bytes including the terminator).
// A path that does not fit, or fails to convert, leaves an empty text and answers false; out
// is always terminated.
bool CopyPathToDockletBuffer(const wchar_t* path, char* out, std::size_t capacity = kDockletTextBytes);

}  // namespace tolvane
