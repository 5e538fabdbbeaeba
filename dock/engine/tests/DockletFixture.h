// Docklets for the engine's tests: a program folder in a temporary folder with the test
// docklets under docklets/<kind>/, their log file, recorded error boxes, and access to a
// loaded test docklet's script export.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/DockletReport.h"
#include "engine/ZTDockItemDocklet.h"

namespace tolvane::test {

// Where the built test docklets are (set by the build).
struct TestDockletPaths {
    static const wchar_t* FirstKind() { return TEST_DOCKLET_OD_PATH; }
    static const wchar_t* SecondKind() { return TEST_DOCKLET_VO_PATH; }
    static const wchar_t* Plain() { return TEST_PLAIN_LIBRARY_PATH; }
};

// The program folder of a test: docklets/TestOD/TestDockletOD.dll,
// docklets/TestVo/TestDockletVo.dll and docklets/Plain/PlainLibrary.dll, a docklet log and
// the error boxes the docklet code would have shown.
class DockletFolder {
public:
    explicit DockletFolder(const std::wstring& name = L"engine-test") : folder(name)
    {
        folder.MakeFolder(L"docklets");
        folder.MakeFolder(L"icons");
        for (const auto& [sub, source, file] : Libraries()) {
            folder.MakeFolder(L"docklets/" + sub);
            CopyFileW(source.c_str(), (folder / (L"docklets/" + sub + L"/" + file)).c_str(), FALSE);
        }
        logPath = folder / L"docklet.log";
        SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_LOG", logPath.c_str());
        SetDockletReporter([this](const wchar_t* text, const wchar_t* caption) {
            boxes.push_back(std::wstring(text ? text : L"") + L"|" + (caption ? caption : L"(none)"));
        });
    }
    ~DockletFolder()
    {
        SetDockletReporter(nullptr);
        SetEnvironmentVariableW(L"TOLVANE_TEST_DOCKLET_LOG", nullptr);
    }
    DockletFolder(const DockletFolder&) = delete;
    DockletFolder& operator=(const DockletFolder&) = delete;

    // The program folder with '/' separators and a trailing '/'.
    CString AppFolder() const { return CString(folder.Path().c_str()) + L"/"; }

    // The log lines written since the last call (the log file survives the library).
    std::vector<std::string> TakeLog()
    {
        std::ifstream file(std::filesystem::path(logPath), std::ios::binary);
        std::string line;
        std::vector<std::string> lines;
        int number = 0;
        while (std::getline(file, line))
            if (number++ >= logLinesRead)
                lines.push_back(line);
        logLinesRead = number;
        return lines;
    }

    // Reads a file's bytes.
    std::string Bytes(const std::wstring& name) const
    {
        std::ifstream file(std::filesystem::path(folder / name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempFolder folder;
    std::wstring logPath;
    std::vector<std::wstring> boxes;

private:
    struct Library {
        std::wstring sub;
        std::wstring source;
        std::wstring file;
    };
    static std::vector<Library> Libraries()
    {
        return {{L"TestOD", TestDockletPaths::FirstKind(), L"TestDockletOD.dll"},
                {L"TestVo", TestDockletPaths::SecondKind(), L"TestDockletVo.dll"},
                {L"Plain", TestDockletPaths::Plain(), L"PlainLibrary.dll"}};
    }

    int logLinesRead = 0;
};

// Talks to a loaded test docklet through its TestDocklet export.
class DockletScript {
public:
    explicit DockletScript(HMODULE library)
        : command(reinterpret_cast<Command>(reinterpret_cast<void*>(GetProcAddress(library, "TestDocklet"))))
    {
    }
    bool IsBound() const { return command != nullptr; }
    void Set(const std::string& key, const std::string& value) const
    {
        if (command)
            command("set", (key + "=" + value).c_str(), nullptr);
    }
    void Reset() const
    {
        if (command)
            command("reset", nullptr, nullptr);
    }
    void Hook(void(__cdecl* hook)(const char*)) const
    {
        if (command)
            command("hook", nullptr, reinterpret_cast<void*>(hook));
    }

private:
    using Command = const char*(__cdecl*)(const char*, const char*, void*);
    Command command;
};

// A section of the item list as the parser would hand it over.
inline std::unique_ptr<ZParserINI::Section> ItemSection(
    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs)
{
    auto section = std::make_unique<ZParserINI::Section>(L"ZTDockItem");
    for (const auto& [key, value] : pairs)
        section->AddVerbatim(key, value);
    return section;
}

inline std::wstring Saved(ZTDockItem& item)
{
    std::wostringstream stream;
    item.SaveToStream(stream);
    return stream.str();
}

} // namespace tolvane::test
