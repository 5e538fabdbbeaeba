// Checks on pointers that arrive in window messages from this process (requests from other
// processes are refused before, see brindle/DockRequest.h): a docklet may still hand a
// pointer that is null, freed or too short, so the dock reads through it only after these
// checks. They never read the memory they judge beyond the text terminator they look for.
#pragma once

#include <windows.h>

#include <cstddef>

namespace tolvane {

// The longest text, in characters, that a message may hand the dock.
inline constexpr std::size_t kMaxMessageText = 0x8000;

// Whether size bytes from p lie in committed memory of this process that may be read, or
// written.
bool IsReadableMemory(const void* p, std::size_t size);
bool IsWritableMemory(void* p, std::size_t size);

// Whether p is a terminated text of at most kMaxMessageText characters in readable memory.
bool IsReadableText(const char* p);
bool IsReadableText(const wchar_t* p);

} // namespace tolvane
