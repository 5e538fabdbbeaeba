// What Brindle reads about a docklet's module: its DLL path, its folder and its INI file,
// and the shared switch that turns the forwarding exports off.
#pragma once

#include <windows.h>

#include <string>

namespace brindle {

// The longest path Brindle reads or converts, in characters (and in bytes for 8-bit text).
inline constexpr int kMaxPath = 520;

// The full path of the docklet's DLL; empty when it cannot be read.
std::wstring ModulePath(HINSTANCE module);

// The docklet's INI file in the system code page; empty when the DLL path has no '.' or
// does not fit.
std::string IniFileOf(HINSTANCE docklet);

// A path for the 8-bit file functions: the path in the system code page when the code page
// spells every letter of it, otherwise its folder's short path (which the code page spells)
// followed by its own name, or the path's short form. A path without any of these comes back
// converted as it is.
std::string ToCodePagePath(const std::wstring& path);

// UTF-16 from 8-bit text in the system code page, at most kMaxPath characters.
std::wstring FromSystemCodePage(const char* text);

// Set once the dock has disabled the library (in any process).
bool IsLibraryDisabled();

}  // namespace brindle

namespace brindle {

// Runs `body` and answers `fallback` instead of letting an exception (memory exhaustion)
// leave an exported function.
template <typename Result, typename Body>
Result NoThrow(Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

}  // namespace brindle
