// The settings store and its file "vistrel.cfg".
#include "SettingsStore.h"

#include "SystemUtils.h"
#include "TextUtils.h"

#include <windows.h>

#include <cstring>

namespace
{

// The same subkey is read under both the machine and the user root, while writing goes to the user
// root alone.
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kRunValue[] = L"Vistrel";

// Every key with its default, in registration order.
const struct
{
    // Get ends the process for a key that is neither here nor in the file, so a new setting needs
    // a row. Keys are written in lower case, the form in which Set stores them.
    const char* key;
    const wchar_t* text;
} kDefaults[] = {
    {"qopentypes", L"windows:programs:folders"},
    {"qopenhotkey", L""},
    {"qopensources", L"c:\\"},
    {"nqex", L""},
    {"nqhotkey", L""},
    {"nqdesktophotkey", L""},
    {"nqrelhotkey", L""},
    {"apptofrontkey", L""},
    {"apptofrontkey2", L""},
    {"nqhotzone", L""},
    {"nqrelhotzone", L""},
    {"nqdesktophotzone", L""},
    {"pchotkey", L""},
    {"wchotkey", L""},
    {"monitor", L""},
    {"excludes", L"C:\\I386;C:\\Windows\\$Nt;C:\\Windows\\ServicePackFiles;C:\\windows\\installer\\"},
    {"includes", L"c:\\"},
    {"wexcludes", L""},
    {"dexcludes", L""},
    {"customext", L"url"},
    {"searchprograms", L"true"},
    {"searchwindows", L"true"},
    {"searchfolders", L"true"},
    {"aliases", L"web;https\\://search.example.com/?q=$1:film;https\\://films.example.com/find?title=$1:"
                L"dict;https\\://dictionary.example.com/define/$1:thes;https\\://thesaurus.example.com/browse/$1"},
    {"liveupdate", L"false"},
    {"minizoom", L"true"},
    {"wincolors", L"Internet Explorer;0;0;255:Winzip;0;255;0"},
    {"grad1", L"0;0;0"},
    {"grad2", L"32;144;255"},
    {"miniaturebg", L""},
    {"bgkind", L"0"},
    {"maxpresize", L"64000000"},
    {"prefetch", L"false"},
};

// Sole owner of a file handle. Copying is disabled because two owners would close the same handle
// twice.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    bool Close()
    {
        // An invalid handle counts as closed, so the destructor does nothing after an explicit
        // Close. The result matters to Save, which must not put a file in place whose close
        // failed.
        const bool closed = !IsValid() || CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// WriteFile may take fewer bytes than asked, so the rest is offered again from where it stopped. A
// call that succeeds but writes nothing counts as failure, since the loop would otherwise never
// end.
bool WriteAll(HANDLE file, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        DWORD chunk = 0;
        if (!WriteFile(file, bytes.data() + written, static_cast<DWORD>(bytes.size() - written), &chunk, nullptr) ||
            chunk == 0)
            return false;
        written += chunk;
    }
    return true;
}

} // namespace

namespace
{

// The wait for a file that another program holds at start: such programs let go within
// moments, so the file is tried again every 50 ms for at most three seconds in all.
class HeldFileWait
{
public:
    bool operator()()
    {
        // The budget runs from the first call, not from construction, so the time of the first
        // load attempt is not charged to it.
        const DWORD now = GetTickCount();
        if (!m_running)
        {
            m_running = true;
            m_started = now;
        }
        const DWORD spent = now - m_started; // unsigned: right across the counter's wrap
        if (spent >= kBudget)
            return false;
        // The last sleep is shortened to fit the budget: with 2980 ms spent it sleeps 20 ms
        // instead of 50, and the next call returns false.
        Sleep(kStep < kBudget - spent ? kStep : kBudget - spent);
        return true;
    }

private:
    static constexpr DWORD kBudget = 3000;
    static constexpr DWORD kStep = 50;
    DWORD m_started = 0;
    bool m_running = false;
};

} // namespace

SettingsStore::SettingsStore() : SettingsStore(HeldFileWait())
{
}

// Defaults go in first so that lines from the file replace them and keys the file lacks still have
// a value. The callback decides how long a held file is retried: it pauses and returns true for
// another attempt, or returns false to give up.
SettingsStore::SettingsStore(const std::function<bool()>& pauseWhileHeld)
{
    for (const auto& entry : kDefaults)
        AddDefault(entry.key, entry.text);
    FileState state = Load();
    while (state == FileState::Held && pauseWhileHeld())
        state = Load();
    // Only a file that is really absent counts as a first run and is created from the defaults.
    if (state == FileState::Missing)
    {
        firstRun = true;
        Save();
    }
    // After giving up, the store holds defaults only. This flag makes Save refuse, so they cannot
    // overwrite the settings in the unread file.
    m_fileLeftUnread = state == FileState::Held;
}

SettingsStore& SettingsStore::Instance()
{
    // Built on first use, once even if several threads arrive together. That first call can block
    // for the whole held-file wait.
    static SettingsStore store;
    return store;
}

// Returns a copy, so the caller needs no lock afterwards. The key is looked up exactly as given,
// so callers must pass it in lower case.
SettingValue SettingsStore::Get(const std::string& key) const
{
    {
        // The inner block releases the lock before the message box, which dispatches messages
        // while open; a handler that used the store would otherwise wait on this same lock.
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_values.find(key);
        if (found != m_values.end())
            return found->second;
    }
    const std::wstring text = L"No such setting found: '" + FromUtf8(key) + L"'.";
    MessageBoxW(nullptr, text.c_str(), L"Fatal error", MB_OK);
    ExitProcess(static_cast<UINT>(-1));
}

void SettingsStore::Set(const std::string& key, const std::wstring& text)
{
    SettingValue value;
    value.text = text;
    // The number and truth forms are worked out once here, before the lock is taken, so readers
    // need not parse the text.
    ParseInt(text, value.intValue);
    ParseBool(text, value.boolValue);
    std::lock_guard<std::mutex> guard(m_lock);
    // Lower-casing lets a line "LiveUpdate=true" replace the default stored as "liveupdate"
    // instead of adding a second entry.
    m_values[ToLowerNarrow(key)] = std::move(value);
}

void SettingsStore::AddDefault(const std::string& key, const std::wstring& text)
{
    Set(key, text);
}

std::wstring SettingsStore::FilePath() const
{
    return JoinPath(GetAppDataFolder(), L"vistrel.cfg");
}

SettingsStore::FileState SettingsStore::Load()
{
    FileHandle file(CreateFileW(FilePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
    {
        // Any error other than a missing file or folder, such as a sharing violation or denied
        // access, is reported as Held. Treating it as Missing would let the constructor save
        // defaults over an existing file.
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileState::Missing
                                                                              : FileState::Held;
    }
    // Lines may be of any length; whatever was read before a read error is kept.
    std::string line;
    char buffer[4096];
    DWORD read = 0;
    bool start = true;
    while (ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
    {
        // An editor may have put the UTF-8 mark in front of the first key.
        DWORD first = 0;
        if (start && read >= 3 && memcmp(buffer, "\xEF\xBB\xBF", 3) == 0)
            first = 3;
        start = false;
        for (DWORD i = first; i < read; ++i)
        {
            if (buffer[i] == '\n')
            {
                // The line is kept across reads, so one that straddles two 4096-byte blocks is
                // still parsed whole.
                ParseLine(line);
                line.clear();
            }
            else
            {
                line += buffer[i];
            }
        }
    }
    // The last line may have no newline; if it had one, this is an empty string, which ParseLine
    // ignores.
    ParseLine(line);
    return FileState::Read;
}

namespace
{

// A value as the file holds it: UTF-8 as the store writes it, or, in a line an editor saved
// in the system code page, that code page, so that its letters are not turned into
// replacement characters and written back so.
std::wstring DecodeValue(const std::string& bytes)
{
    // MultiByteToWideChar fails on a zero length, so an empty value is settled first.
    if (bytes.empty())
        return std::wstring();
    const int length = static_cast<int>(bytes.size());
    // The strict flag makes the call return 0 on malformed UTF-8. A lone byte 0xE9 followed by a
    // plain letter fails here and is read in the system code page below.
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0) > 0)
        return FromUtf8(bytes);
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), size);
    return text;
}

} // namespace

void SettingsStore::ParseLine(const std::string& rawLine)
{
    const std::string line = TrimNarrow(rawLine);
    if (line.empty() || line[0] == '#')
        return;
    // Only the first '=' divides the line, so a value may contain more: in "aliases=web;...?q=$1"
    // the key is "aliases" and the later '=' stays in the value. Keys without a default are stored
    // too, and Save writes them back.
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return;
    Set(TrimNarrow(line.substr(0, equals)), Trim(DecodeValue(line.substr(equals + 1))));
}

// Rewrites the whole file from memory, so comment lines in it are not kept. The content goes to a
// temporary file that then replaces the real one, so a failed write leaves the previous settings
// in place.
bool SettingsStore::Save()
{
    if (m_fileLeftUnread)
        return false;
    std::string content;
    {
        // The lock covers only the building of the text, so other threads do not wait on the disk.
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& [key, value] : m_values)
            content += FormatNarrow("%s=%s\n", key.c_str(), ToUtf8(value.text).c_str());
    }

    const std::wstring path = FilePath();
    const std::wstring temporary = path + L".tmp";
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file.IsValid())
        return false;
    const bool written = WriteAll(file.Get(), content) && FlushFileBuffers(file.Get());
    // Close comes first in the condition so that it runs even after a failed write: the handle was
    // opened without delete sharing, and while open it would block both the move and the deletion.
    if (!file.Close() || !written ||
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::vector<std::wstring> SettingsStore::GetList(const std::string& key) const
{
    // Splitting comes before unescaping; the other way round, an escaped colon inside an item
    // would become a separator.
    std::vector<std::wstring> items = SplitList(Get(key).text, L':', true, L'\\');
    for (std::wstring& item : items)
        item = UnescapeListItem(item);
    return items;
}

// The reverse of GetList. Like every Set, it changes memory only; Save puts it on disk.
void SettingsStore::SetList(const std::string& key, const std::vector<std::wstring>& items)
{
    std::vector<std::wstring> escaped;
    for (const std::wstring& item : items)
        escaped.push_back(EscapeListItem(item));
    Set(key, Join(escaped, L":"));
}

std::vector<WindowColor> SettingsStore::GetWindowColors() const
{
    std::vector<WindowColor> colors;
    // Colons part the entries and semicolons the fields: "Winzip;0;255;0" gives the title Winzip
    // with r 0, g 255, b 0. An entry with fewer parts leaves the remaining fields as WindowColor
    // initialises them.
    for (const std::wstring& item : SplitList(Get("wincolors").text, L':', true, L'\\'))
    {
        // Empty parts are kept so that an empty title does not shift the numbers.
        const std::vector<std::wstring> parts = SplitList(item, L';', false, L'\\');
        WindowColor color;
        if (parts.size() > 0)
            color.title = UnescapeListItem(parts[0]);
        if (parts.size() > 1)
            color.r = ToInt(parts[1]);
        if (parts.size() > 2)
            color.g = ToInt(parts[2]);
        if (parts.size() > 3)
            color.b = ToInt(parts[3]);
        colors.push_back(std::move(color));
    }
    return colors;
}

void SettingsStore::SetWindowColors(const std::vector<WindowColor>& colors)
{
    std::vector<std::wstring> items;
    // Only the title can hold separators, so it alone is escaped.
    for (const WindowColor& color : colors)
        items.push_back(EscapeListItem(color.title) + L";" + FormatInt(color.r) + L";" + FormatInt(color.g) + L";" +
                        FormatInt(color.b));
    Set("wincolors", Join(items, L":"));
}

std::wstring SettingsStore::AutoStartText()
{
    // The module path, not the command line's first argument: a program started by a
    // relative name would otherwise register a Run value that fails at log-on.
    return L"\"" + GetModulePath() + L"\"";
}

bool SettingsStore::IsAutoStart() const
{
    // Compared without regard to case, as Windows paths are. A Run value that names another path
    // counts as off.
    const std::wstring expected = ToLower(AutoStartText());
    return ToLower(RegistryReadText(HKEY_LOCAL_MACHINE, kRunKey, kRunValue)) == expected ||
           ToLower(RegistryReadText(HKEY_CURRENT_USER, kRunKey, kRunValue)) == expected;
}

void SettingsStore::SetAutoStart(bool enabled) const
{
    if (enabled)
    {
        RegistryWriteText(HKEY_CURRENT_USER, kRunKey, kRunValue, AutoStartText());
        return;
    }
    // Both roots are cleared because IsAutoStart accepts a match in either one.
    RegistryDeleteValue(HKEY_LOCAL_MACHINE, kRunKey, kRunValue);
    RegistryDeleteValue(HKEY_CURRENT_USER, kRunKey, kRunValue);
}
