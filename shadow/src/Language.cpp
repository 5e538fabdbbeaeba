// Language library loading, numbered texts, version blocks and the tray menu's items.
#include "Language.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "HookBinding.h"
#include "ProgramPaths.h"
#include "State.h"

namespace {

// Loads a language file as a resource library and serves its texts and tray menu, and reads
// version blocks of executable files. LoadLanguage puts the module into g_state.resourceModule,
// from which LoadText and SendPopupItems draw. LanguagePath and LoadText each return a pointer to
// one static buffer, so a result holds only until the next call of the same function and must be
// copied to be kept.
char g_languagePath[MAX_PATH];
char g_textBuffer[1024];

// The conversions the program passes with each numbered text.
const char* ExpectedConversions(UINT id) {
    // This table has to agree with the arguments callers pass to LoadText: an id missing here is
    // formatted only if its text has no conversions.
    switch (id) {
    case 3:
    case 6:
    case 7:
    case 12:
        return "s";
    case 5:
        return "d";
    default:
        return "";
    }
}

void CopyText(char* out, size_t size, const char* text) {
    if (size > 0)
        snprintf(out, size, "%s", text ? text : "");
}

}  // namespace

const char* LanguagePath(const char* name) {
    char folder[MAX_PATH];
    ProgramFolder(g_state.programPath, folder, sizeof folder);
    int written = snprintf(g_languagePath, sizeof g_languagePath, "%s\\Languages\\%s", folder, name);
    // A path that does not fit becomes empty instead of truncated, since a cut path could name
    // another file. Callers take the empty string as failure.
    if (written < 0 || written >= static_cast<int>(sizeof g_languagePath))
        g_languagePath[0] = 0;
    return g_languagePath;
}

void LoadLanguage(const char* name) {
    if (g_state.resourceModule)
        FreeLibrary(g_state.resourceModule);
    g_state.resourceModule = nullptr;
    const char* path = LanguagePath(name);
    // Loaded as data, the file gives access to its resources without its code being run. If
    // loading fails the module stays null and LoadText returns null by default.
    if (*path)
        g_state.resourceModule = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

bool FileExists(const char* path) {
    if (!path || !*path)
        return false;
    WIN32_FIND_DATAA found;
    // The search accepts wildcards, so a path containing * or ? would report on whatever matches
    // first.
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool PickDefaultLanguage(char* out, size_t size) {
    if (size == 0)
        return false;
    out[0] = 0;
    static const char kEnglish[] = "English.lang";
    // The sizeof counts the terminator, so the name needs 13 bytes in the caller's buffer.
    if (sizeof kEnglish <= size && FileExists(LanguagePath(kEnglish))) {
        snprintf(out, size, "%s", kEnglish);
        return true;
    }
    const char* pattern = LanguagePath("*.lang");
    if (!*pattern)
        return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    // The listing comes in no set order: the smallest name makes the pick the same each time.
    do {
        // Names that would be cut are skipped, as a cut name could not be opened later. The
        // continue goes to the loop's condition, so the search still advances.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || strlen(found.cFileName) >= size)
            continue;
        if (!out[0] || _stricmp(found.cFileName, out) < 0)
            snprintf(out, size, "%s", found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return out[0] != 0;
}

// Accepts a text only if its conversions are exactly the expected ones in order, with flags, width
// and precision allowed. For "s", both "%-10s" and "100%% %s" pass, while "%d", "%s %s" and a text
// without conversions fail. A length prefix or a * fails too, the latter because it would consume
// an extra argument.
bool TextFormatMatches(const char* text, const char* expected) {
    for (const char* at = strchr(text, '%'); at; at = strchr(at, '%')) {
        ++at;
        if (*at == '%') {
            ++at;
            continue;
        }
        // The test for the terminator is needed because strchr also finds the 0 that ends its
        // string, and the loop would run past the end of the text.
        while (*at && strchr("-+ #0", *at))
            ++at;
        while (*at >= '0' && *at <= '9')
            ++at;
        if (*at == '.') {
            ++at;
            while (*at >= '0' && *at <= '9')
                ++at;
        }
        char conversion = *at == 'i' ? 'd' : *at;
        if (!*expected || conversion != *expected || (conversion != 's' && conversion != 'd'))
            return false;
        ++expected;
        ++at;
    }
    return *expected == 0;
}

const char* LoadText(HMODULE module, UINT id, ...) {
    if (!module)
        module = g_state.resourceModule;
    if (!module)
        return nullptr;
    char loaded[512];
    // An id absent from the module yields an empty string, so null from this function means only
    // that there was no module.
    if (LoadStringA(module, id, loaded, sizeof loaded) <= 0)
        loaded[0] = 0;
    // Texts come from a file anyone can write: format only what matches the arguments.
    if (id != 4 && TextFormatMatches(loaded, ExpectedConversions(id))) {
        va_list arguments;
        va_start(arguments, id);
        vsnprintf(g_textBuffer, sizeof g_textBuffer, loaded, arguments);
        va_end(arguments);
    } else {
        // Id 4 and texts with unexpected conversions are shown as written, so a "%s" or "%%" in
        // them stays visible.
        CopyText(g_textBuffer, sizeof g_textBuffer, loaded);
    }
    return g_textBuffer;
}

void ReadVersionInfo(const char* file, VersionInfo& info) {
    // Every early return below therefore leaves empty texts and version 0.0.
    memset(&info, 0, sizeof info);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &handle);
    if (size == 0)
        return;
    std::vector<char> block(size + 1);
    if (!GetFileVersionInfoA(file, 0, size, block.data()))
        return;
    WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) ||
        !translation || length < 2 * sizeof(WORD))
        return;
    char subBlock[16];
    // Forms the name of the string table from language and code page: 0x0409 and 0x04b0 give
    // "040904b0". Only the first translation listed is used.
    snprintf(subBlock, sizeof subBlock, "%04x%04x", translation[0], translation[1]);
    auto query = [&](const char* name) -> const char* {
        char key[64];
        snprintf(key, sizeof key, "\\StringFileInfo\\%s\\%s", subBlock, name);
        char* value = nullptr;
        UINT valueLength = 0;
        // The value points into block, so it has to be copied before this function returns.
        if (VerQueryValueA(block.data(), key, reinterpret_cast<void**>(&value), &valueLength) && value)
            return value;
        return "";
    };
    CopyText(info.productName, sizeof info.productName, query("ProductName"));
    char version[64];
    CopyText(version, sizeof version, query("ProductVersion"));
    int count = 0;
    for (char* piece = strtok(version, ", "); piece && count < 4; piece = strtok(nullptr, ", "))
        info.version[count++] = atoi(piece);
    CopyText(info.copyright, sizeof info.copyright, query("LegalCopyright"));
    CopyText(info.comments, sizeof info.comments, query("Comments"));
}

void VersionText(const int version[4], char* out, size_t size) {
    char beta[24] = "";
    // A third number of 0 marks a release: 1, 2, 0 gives "1.2" and 1, 3, 2 gives "1.3 beta 2". The
    // fourth number is not shown.
    if (version[2] != 0)
        snprintf(beta, sizeof beta, " beta %d", version[2]);
    snprintf(out, size, "%d.%d%s", version[0], version[1], beta);
}

std::wstring FromShiftJis(const char* text) {
    constexpr UINT kShiftJis = 932;
    int length = MultiByteToWideChar(kShiftJis, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(kShiftJis, 0, text, -1, &wide[0], length);
    // With -1 as input length the count includes the terminator, which must not remain inside the
    // wstring.
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

void FormatVersionText(char* out, size_t size) {
    char path[MAX_PATH];
    ReadProgramPath(g_state.instance, path, sizeof path);
    VersionInfo info;
    ReadVersionInfo(path, info);
    VersionText(info.version, out, size);
}

void SendPopupItems() {
    if (!g_state.resourceModule || !g_hooks.setPopupMenuItem)
        return;
    HMENU menu = LoadMenuA(g_state.resourceModule, MAKEINTRESOURCEA(124));
    if (!menu)
        return;
    // Zeroed so that separators, which get no text, pass an empty string.
    char texts[kPopupMessageCount][32] = {};
    char* textPointers[kPopupMessageCount];
    int messages[kPopupMessageCount], ids[kPopupMessageCount];
    int count = 0;
    HMENU popup = GetSubMenu(menu, 0);
    int items = popup ? GetMenuItemCount(popup) : 0;
    for (int position = 0; position < items && position < kPopupMessageCount; ++position) {
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        if (!GetMenuItemInfoA(popup, position, TRUE, &item))
            continue;
        if (item.fType & MFT_SEPARATOR) {
            messages[count] = -1;
            ids[count] = -1;
        } else if (item.fType == MFT_STRING) {
            // The first query, without a buffer, returned the length without its terminator; the
            // second fetches the text itself.
            std::vector<char> text(item.cch + 2);
            item.dwTypeData = text.data();
            item.cch = static_cast<UINT>(text.size());
            GetMenuItemInfoA(popup, position, TRUE, &item);
            // The message follows the position in the menu, while the arrays are filled by count,
            // so a skipped item leaves no gap in them and does not shift later messages. A
            // separator uses up its position too: text, separator, text gives messages 0, -1 and 2
            // of the list.
            messages[count] = static_cast<int>(g_state.popupMessages[position]);
            ids[count] = static_cast<int>(item.wID);
            snprintf(texts[count], sizeof texts[count], "%s", text.data());
        } else {
            continue;
        }
        ++count;
    }
    for (int i = 0; i < kPopupMessageCount; ++i)
        textPointers[i] = texts[i];
    // The arrays are locals and valid only during this call.
    HookSetPopupMenuItem("Sorvel", messages, ids, textPointers, count);
    // A menu from LoadMenuA that belongs to no window must be destroyed by hand; its submenu goes
    // with it.
    DestroyMenu(menu);
}
