// The miniature tool's settings: every setting is a text value under a lower-case key,
// registered with its default and read from "vistrel.cfg" in the application-data folder.
// The process uses one store (Instance); tests build their own over a temporary APPDATA.
// The settings dialogs write values on the main thread while a miniature view may read them
// on its own thread: every read and write of a value takes the store's lock, and readers
// get copies.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct SettingValue
{
    std::wstring text;
    int intValue = 0;       // ParseInt of the text, 0 when it is no integer
    bool boolValue = false; // ParseBool of the text, false when neither "true" nor "false"
};

struct WindowColor
{
    std::wstring title;
    int r = 0;
    int g = 0;
    int b = 0;
};

class SettingsStore
{
public:
    using ValueMap = std::map<std::string, SettingValue>;

    // Registers every key with its default, then reads the file; a missing file sets
    // firstRun and is written with the defaults. A file that another program holds (a backup
    // or sync tool, an editor, a virus scan) is no missing one: it is tried again for a few
    // seconds, and when it still cannot be read the defaults stay in force and the file is
    // left unread.
    SettingsStore();
    // The same, pausing with `pauseWhileHeld` between the tries on a held file; it answers
    // false once waiting longer is pointless.
    explicit SettingsStore(const std::function<bool()>& pauseWhileHeld);

    // The process's one store, built on the first call.
    static SettingsStore& Instance();

    // A copy of the value under exactly this key. A key never registered is a programming
    // error: it shows "Fatal error" and ends the process with -1.
    SettingValue Get(const std::string& key) const;
    // Direct access to the entries, for the thread that writes the store.
    ValueMap::iterator Find(const std::string& key) { return m_values.find(key); }
    ValueMap::iterator End() { return m_values.end(); }
    const ValueMap& Values() const { return m_values; }

    // Lower-cases the key, creates the entry when missing and replaces its value.
    void Set(const std::string& key, const std::wstring& text);
    void AddDefault(const std::string& key, const std::wstring& text);

    // What reading the file found: it was read; it is missing; or it is there but could not
    // be opened (another program holds it, or access is denied).
    enum class FileState { Read, Missing, Held };
    FileState Load();
    // Replaces the file with every entry as "key=value\n" in UTF-8, through a temporary
    // file beside it; false (and the old file whole) when that fails, or when the file was
    // left unread at start.
    bool Save();
    // Whether the file was there at start but could not be read: the settings in it never
    // reached this run, so this run never writes over them.
    bool FileLeftUnread() const { return m_fileLeftUnread; }
    std::wstring FilePath() const;

    std::vector<std::wstring> GetWindowExcludes() const { return GetList("wexcludes"); }
    std::vector<std::wstring> GetDesktopExcludes() const { return GetList("dexcludes"); }
    void SetWindowExcludes(const std::vector<std::wstring>& items) { SetList("wexcludes", items); }
    void SetDesktopExcludes(const std::vector<std::wstring>& items) { SetList("dexcludes", items); }

    std::vector<WindowColor> GetWindowColors() const;
    void SetWindowColors(const std::vector<WindowColor>& colors);

    // The start-with-Windows value "Vistrel" under HKLM or HKCU ...\CurrentVersion\Run.
    bool IsAutoStart() const;
    void SetAutoStart(bool enabled) const;
    // The Run value text this program expects: its full path between double quotes.
    static std::wstring AutoStartText();

    bool firstRun = false;

private:
    std::vector<std::wstring> GetList(const std::string& key) const;
    void SetList(const std::string& key, const std::vector<std::wstring>& items);
    void ParseLine(const std::string& line);

    mutable std::mutex m_lock; // guards m_values
    ValueMap m_values;
    bool m_fileLeftUnread = false;
};
