// What both test docklets share: a log of the calls the dock makes into them (in memory and,
// when TOLVANE_TEST_DOCKLET_LOG names a file, appended to that file) and a script of values
// the test sets through the docklet's one extra export, TestDocklet.
//
// TestDocklet(command, argument, hook):
//   "set"   argument "key=value": a script value ("key=" removes it)
//   "log"   answers the log so far, one call per line
//   "reset" clears the log and the script
//   "hook"  hook is called with the event name (for example "OnProcessMessage") at the
//           points the docklet offers it
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace test_docklet {

using Hook = void(__cdecl*)(const char* event);

// The script starts from TOLVANE_TEST_DOCKLET_SCRIPT ("key=value|key=value"), so that a
// docklet in a dock started by a test follows a script too.
inline std::map<std::string, std::string> ScriptFromEnvironment()
{
    std::map<std::string, std::string> values;
    char text[2048] = {};
    if (GetEnvironmentVariableA("TOLVANE_TEST_DOCKLET_SCRIPT", text, sizeof(text)) == 0)
        return values;
    const std::string all = text;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('|', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string entry = all.substr(start, end - start);
        const size_t equals = entry.find('=');
        if (equals != std::string::npos)
            values[entry.substr(0, equals)] = entry.substr(equals + 1);
        start = end + 1;
    }
    return values;
}

inline std::map<std::string, std::string>& Script()
{
    static std::map<std::string, std::string> values = ScriptFromEnvironment();
    return values;
}

inline std::string& Log()
{
    static std::string text;
    return text;
}

inline Hook& CurrentHook()
{
    static Hook hook = nullptr;
    return hook;
}

inline bool Has(const std::string& key)
{
    return Script().count(key) != 0;
}

inline std::string Value(const std::string& key, const std::string& fallback = std::string())
{
    const auto found = Script().find(key);
    return found == Script().end() ? fallback : found->second;
}

inline int Number(const std::string& key, int fallback)
{
    return Has(key) ? std::atoi(Value(key).c_str()) : fallback;
}

inline void Write(const std::string& line)
{
    Log() += line + "\n";
    char path[MAX_PATH] = {};
    if (GetEnvironmentVariableA("TOLVANE_TEST_DOCKLET_LOG", path, MAX_PATH) == 0)
        return;
    if (FILE* file = std::fopen(path, "ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

inline void Fire(const char* event)
{
    if (CurrentHook())
        CurrentHook()(event);
}

inline const char* Command(const char* command, const char* argument, void* hook)
{
    const std::string name = command ? command : "";
    if (name == "set" && argument) {
        const std::string text = argument;
        const size_t equals = text.find('=');
        if (equals != std::string::npos) {
            const std::string key = text.substr(0, equals);
            const std::string value = text.substr(equals + 1);
            if (value.empty())
                Script().erase(key);
            else
                Script()[key] = value;
        }
    } else if (name == "log") {
        return Log().c_str();
    } else if (name == "reset") {
        Log().clear();
        Script().clear();
        CurrentHook() = nullptr;
    } else if (name == "hook") {
        CurrentHook() = reinterpret_cast<Hook>(hook);
    }
    return "";
}

// Copies a scripted text into a docklet buffer; "!unterminated" fills all 391 bytes
// without a terminator.
inline void WriteBack(char* buffer, const std::string& key)
{
    if (!Has(key))
        return;
    const std::string value = Value(key);
    if (value == "!unterminated") {
        std::memset(buffer, 'x', 391);
        return;
    }
    std::snprintf(buffer, 390, "%s", value.c_str());
}

} // namespace test_docklet
