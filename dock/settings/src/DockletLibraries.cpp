// Finding docklet libraries and reading their information.
#include "settings/DockletLibraries.h"

#include <cstring>
#include <memory>

#include "engine/ZTDockItemDocklet.h"
#include "foundation/ModuleHolder.h"
#include "settings/FolderEntries.h"

namespace settings {

namespace {

// Buffer sizes of the information entry points, as the docklets expect them.
constexpr size_t kNameSize = 4096;
constexpr size_t kAuthorSize = 512;
constexpr size_t kVersionTextSize = 512;
constexpr size_t kNotesSize = 4096;

using SecondKindInformation = void(__cdecl*)(char* author, char* version, char* notes);
using FirstKindInformation = void(WINAPI*)(char* name, char* author, int* version, char* notes);

bool IsFile(const wchar_t* path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder must end with a slash, because each name is appended to it directly. Matches go
// behind what entries already holds, so one vector collects several folders.
void ScanFolder(const CString& folder, int kind, std::vector<DockletEntry>& entries)
{
    for (const CString& name : ListFileNames(folder, L"*.dll")) {
        const CString path = folder + name;
        if (IsFile(path) && IsDockletLibraryOfKind(path, kind))
            entries.push_back(DockletEntry{path});
    }
}

} // namespace

// Every kind other than kSecondKindDocklet is tested as the first kind.
bool IsDockletLibraryOfKind(const wchar_t* path, int kind)
{
    return kind == kSecondKindDocklet ? ZTDockItemDocklet::IsSecondKindDll(path) : ZTDockItemDocklet::IsFirstKindDll(path);
}

// Looks exactly one level down: a DLL lying in dockletsFolder itself or in a nested subfolder is
// not found. Subfolders that are reparse points are scanned like the others.
std::vector<DockletEntry> ScanDockletLibraries(const CString& dockletsFolder, int kind)
{
    std::vector<DockletEntry> entries;
    for (const SubfolderEntry& subfolder : ListSubfolderEntries(dockletsFolder)) {
        CString folder = dockletsFolder + L"/" + subfolder.name + L"/";
        folder.Replace(L'\\', L'/');
        ScanFolder(folder, kind, entries);
    }
    return entries;
}

// Reads at most size bytes and stops at the first zero, so a buffer filled to its end without a
// terminator stays within bounds. An empty buffer or a failed conversion gives an empty text.
CString AnsiBufferText(const char* buffer, size_t size)
{
    const size_t length = strnlen(buffer, size);
    CString text;
    if (length == 0)
        return text;
    // This call only measures. The explicit input length keeps the terminator out of the count,
    // which in a multi-byte code page can be smaller than the byte count.
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, buffer, static_cast<int>(length), nullptr, 0);
    if (wide <= 0)
        return text;
    wchar_t* chars = text.GetBufferSetLength(wide);
    ::MultiByteToWideChar(CP_ACP, 0, buffer, static_cast<int>(length), chars, wide);
    text.ReleaseBuffer(wide);
    return text;
}

// Loads the library as running code, not as data, and calls its entry point for the given kind. On
// false, information is left as it was; the second kind reports no name, so information.name then
// keeps its old value.
bool ReadDockletInformation(const wchar_t* path, int kind, DockletInformation& information)
{
    CModuleExT library;
    if (!library.Load(path, 0))
        return false;
    if (kind == kSecondKindDocklet) {
        auto entry = reinterpret_cast<SecondKindInformation>(reinterpret_cast<void*>(library.GetProc("OnInformations")));
        if (!entry)
            return false;
        // make_unique zero-fills the buffers, so a text the docklet does not write comes out
        // empty.
        auto author = std::make_unique<char[]>(kAuthorSize);
        auto version = std::make_unique<char[]>(kVersionTextSize);
        auto notes = std::make_unique<char[]>(kNotesSize);
        entry(author.get(), version.get(), notes.get());
        information.author = AnsiBufferText(author.get(), kAuthorSize);
        information.version = AnsiBufferText(version.get(), kVersionTextSize);
        information.notes = AnsiBufferText(notes.get(), kNotesSize);
        return true;
    }
    auto entry = reinterpret_cast<FirstKindInformation>(reinterpret_cast<void*>(library.GetProc("OnGetInformation")));
    if (!entry)
        return false;
    auto name = std::make_unique<char[]>(kNameSize);
    auto author = std::make_unique<char[]>(kAuthorSize);
    auto notes = std::make_unique<char[]>(kNotesSize);
    int version = 0;
    entry(name.get(), author.get(), &version, notes.get());
    information.name = AnsiBufferText(name.get(), kNameSize);
    information.author = AnsiBufferText(author.get(), kAuthorSize);
    // The number holds major times 100 plus minor, and the minor part is not padded: 120 gives
    // 1.20 and 105 gives 1.5.
    information.version.Format(L"%d.%d", version / 100, version % 100);
    information.notes = AnsiBufferText(notes.get(), kNotesSize);
    return true;
}

// Turns a lone CR, a lone LF and a CR LF pair each into one CR LF. LF followed by CR counts as two
// breaks.
CString WithEditLineBreaks(const CString& text)
{
    CString result;
    const int length = text.GetLength();
    for (int index = 0; index < length; ++index) {
        const wchar_t character = text[index];
        if (character == L'\r' || character == L'\n') {
            result += L"\r\n";
            // CR LF is one break, not two.
            if (character == L'\r' && index + 1 < length && text[index + 1] == L'\n')
                ++index;
        } else {
            result += character;
        }
    }
    return result;
}

} // namespace settings
