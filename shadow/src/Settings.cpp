// Reading, clamping and writing of the settings file through the profile functions.
#include "Settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Language.h"
#include "ResourceIds.h"
#include "Seams.h"

namespace {

const char* const kGeneral = "GENERAL";
const char* const kWindowGeneral = "WINDOW_GENERAL";
const char* const kLegacyClasses = "EXCLUSION_LIST_CLASSNAME";
const char* const kLegacyPrograms = "EXCLUSION_LIST_EXENAME";
constexpr DWORD kSectionBufferSize = 32 * 1024;  // holds a full list of 32 long entries

void CopyBounded(char* target, size_t capacity, const char* text, size_t length) {
    length = std::min(length, capacity - 1);
    memcpy(target, text, length);
    target[length] = 0;
}

int ReadInt(const char* section, const char* key, int fallback, const char* path) {
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path));
}

void ReadLook(const char* section, ShadowLook& look, const ShadowLook& defaults, const char* path) {
    look.alpha = ReadInt(section, "ALPHA", defaults.alpha, path);
    look.topOffset = ReadInt(section, "TOP_OFFSET", defaults.topOffset, path);
    look.leftOffset = ReadInt(section, "LEFT_OFFSET", defaults.leftOffset, path);
    look.rightOffset = ReadInt(section, "RIGHT_OFFSET", defaults.rightOffset, path);
    look.bottomOffset = ReadInt(section, "BOTTOM_OFFSET", defaults.bottomOffset, path);
    look.color = ReadInt(section, "COLOR", defaults.color, path);
}

// Reads one list section; leaves the list as it was when the section has no lines.
void ReadListSection(const char* section, ListEntry* entries, int& count, const char* path) {
    std::vector<char> buffer(kSectionBufferSize);
    DWORD length = GetPrivateProfileSectionA(section, buffer.data(), kSectionBufferSize, path);
    if (length == 0)
        return;
    int found = 0;
    for (const char* line = buffer.data(); *line && found < kListCapacity; line += strlen(line) + 1) {
        if (ParseListLine(line, entries[found]))
            ++found;
    }
    count = found;
}

void WriteInt(const char* section, const char* key, int value, const char* path) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileStringA(section, key, text, path);
}

void WriteLook(const char* section, const ShadowLook& look, const char* path) {
    WriteInt(section, "ALPHA", look.alpha, path);
    WriteInt(section, "TOP_OFFSET", look.topOffset, path);
    WriteInt(section, "LEFT_OFFSET", look.leftOffset, path);
    WriteInt(section, "RIGHT_OFFSET", look.rightOffset, path);
    WriteInt(section, "BOTTOM_OFFSET", look.bottomOffset, path);
    WriteInt(section, "COLOR", look.color, path);
}

void WriteList(const char* section, const ListEntry* entries, int count, const char* path) {
    WritePrivateProfileStringA(section, nullptr, nullptr, path);
    for (int i = 0; i < count; ++i)
        WritePrivateProfileStringA(section, entries[i].className, entries[i].program, path);
}

// Writes every section into `path` in the order the file has always had.
void WriteAllSections(const ShadowSettings& s, const char* path) {
    WritePrivateProfileStringA(kGeneral, "LANGUAGE_FILE", s.languageFile, path);
    WriteInt(kGeneral, "ONTRAY", s.onTray, path);
    WriteInt(kWindowGeneral, "SIZE_MOVE_HIDE_SHADOW", s.sizeMoveHideShadow, path);
    WriteInt(kWindowGeneral, "SHADOW_FADEIN", s.shadowFadeIn, path);
    WriteInt(kWindowGeneral, "SHADOW_PULSATE", s.shadowPulsate, path);
    WriteInt(kWindowGeneral, "INNER_OFFSET", s.innerOffset, path);
    WriteInt(kWindowGeneral, "SHADOW_SAME_ACTIVE", s.shadowSameActive, path);
    // Migrated legacy keys never come back.
    WritePrivateProfileStringA(kWindowGeneral, kLegacyClasses, nullptr, path);
    WritePrivateProfileStringA(kWindowGeneral, kLegacyPrograms, nullptr, path);
    WriteList("EXCLUDE", s.exclude, s.excludeCount, path);
    WriteList("INCLUDE", s.include, s.includeCount, path);
    WriteLook("WINDOW_ACTIVE", s.active, path);
    WriteLook("WINDOW_INACTIVE", s.inactive, path);
    WriteInt("MENU", "MENU_TRANSPARENT", s.menuTransparent, path);
    WriteInt("MENU", "START_MENU_NO_TRANSPARENT", s.startMenuNoTransparent, path);
    WriteInt("MENU", "ALPHA", s.menuAlpha, path);
    WriteInt("MENU", "MENU_FADEIN", s.menuFadeIn, path);
    WriteInt("MENU", "SHADOW", s.menuShadow, path);
    WriteInt("MENU", "VISUAL_STYLE_STARTMENU_SHADOW", s.visualStyleStartMenuShadow, path);
    WriteInt("MENU", "SHADOW_SAME_ACTIVE", s.menuSameActive, path);
    WriteInt("TASKBAR", "SHADOW", s.taskbarShadow, path);
    WriteInt("TASKBAR", "SHADOW_SAME_ACTIVE", s.taskbarSameActive, path);
    WriteInt("TASKBAR", "MOVE_OVERLAP_WINDOW", s.moveOverlapWindow, path);
    WriteInt("TASKBAR", "DROP_TO_BACKGROUND", s.dropToBackground, path);
    WriteInt("TASKBAR", "TASKBAR_TRANSPARENT", s.taskbarTransparent, path);
    WriteInt("TASKBAR", "ALPHA", s.taskbarAlpha, path);
    WriteInt("TASKBAR", "NO_TRANSPARENT_WHEN_MAXIMUM_WINDOW", s.noTransparentWhenMaximumWindow, path);
    WriteInt("TASKBAR", "TASKBAR_FADEIN", s.taskbarFadeIn, path);
}

std::wstring Widen(const char* text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// The wait for a settings file that another program holds at start-up: such programs let
// go within moments, so the file is tried again every 50 ms for at most three seconds.
class HeldFileWait {
public:
    bool operator()() {
        const DWORD now = GetTickCount();
        if (!running_) {
            running_ = true;
            started_ = now;
        }
        const DWORD spent = now - started_;  // unsigned: right across the counter's wrap
        if (spent >= kBudget)
            return false;
        Sleep(std::min(kStep, kBudget - spent));
        return true;
    }

private:
    static constexpr DWORD kBudget = 3000;
    static constexpr DWORD kStep = 50;
    DWORD started_ = 0;
    bool running_ = false;
};

// The file open for reading as the profile functions open it, so that another program
// cannot take it whole while it is read; or the reason it could not be opened.
class ReadingHandle {
public:
    explicit ReadingHandle(const char* path)
        : handle_(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)),
          error_(handle_ == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS) {}
    ~ReadingHandle() { Close(); }
    ReadingHandle(const ReadingHandle&) = delete;
    ReadingHandle& operator=(const ReadingHandle&) = delete;
    // There, but held by another program without sharing (or denied).
    bool Held() const {
        return error_ != ERROR_SUCCESS && error_ != ERROR_FILE_NOT_FOUND && error_ != ERROR_PATH_NOT_FOUND;
    }
    void Close() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
    DWORD error_;
};

// The settings file that was there but could not be read at start-up, empty for none.
std::string g_unreadPath;

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// Clamps the offsets of one look; LEFT and RIGHT never exceed the clamped BOTTOM.
void ClampLook(ShadowLook& look) {
    look.topOffset = Clamp(look.topOffset, -15, 30);
    look.bottomOffset = Clamp(look.bottomOffset, 5, 30);
    look.leftOffset = Clamp(look.leftOffset, -15, look.bottomOffset);
    look.rightOffset = Clamp(look.rightOffset, -15, look.bottomOffset);
}

}  // namespace

int SplitTabList(const char* text, char (*names)[kListTextCapacity], int capacity) {
    int count = 0;
    const char* piece = text;
    while (*piece && count < capacity) {
        const char* end = strchr(piece, '\t');
        size_t length = end ? static_cast<size_t>(end - piece) : strlen(piece);
        if (length > 0)
            CopyBounded(names[count++], kListTextCapacity, piece, length);
        if (!end)
            break;
        piece = end + 1;
    }
    return count;
}

bool ParseListLine(const char* line, ListEntry& entry) {
    while (*line == '=')
        ++line;
    const char* classEnd = strchr(line, '=');
    if (!*line || !classEnd)
        return false;
    const char* program = classEnd;
    while (*program == '=')
        ++program;
    CopyBounded(entry.className, sizeof entry.className, line, static_cast<size_t>(classEnd - line));
    CopyBounded(entry.program, sizeof entry.program, program, strlen(program));
    return true;
}

void ReadSettings(const char* path) {
    ReadSettings(path, HeldFileWait());
}

void ReadSettings(const char* path, const std::function<bool()>& pauseWhileHeld) {
    auto reading = std::make_unique<ReadingHandle>(path);
    while (reading->Held() && pauseWhileHeld())
        reading = std::make_unique<ReadingHandle>(path);
    // Read as missing, that is as the defaults; but what it holds is the user's, unseen.
    g_unreadPath = reading->Held() ? path : "";

    ShadowSettings& s = g_settings;
    memset(&s, 0, sizeof s);
    GetPrivateProfileStringA(kGeneral, "LANGUAGE_FILE", "", s.languageFile, sizeof s.languageFile, path);
    s.onTray = ReadInt(kGeneral, "ONTRAY", 1, path);
    s.sizeMoveHideShadow = ReadInt(kWindowGeneral, "SIZE_MOVE_HIDE_SHADOW", 0, path);
    s.shadowFadeIn = ReadInt(kWindowGeneral, "SHADOW_FADEIN", 1, path);
    s.shadowPulsate = ReadInt(kWindowGeneral, "SHADOW_PULSATE", 0, path);
    s.innerOffset = ReadInt(kWindowGeneral, "INNER_OFFSET", 0, path);
    s.shadowSameActive = ReadInt(kWindowGeneral, "SHADOW_SAME_ACTIVE", 0, path);

    // Legacy exclusion keys: class names and programs in two tab-separated lists.
    char legacy[512];
    char names[kListCapacity][kListTextCapacity];
    GetPrivateProfileStringA(kWindowGeneral, kLegacyClasses, "", legacy, sizeof legacy, path);
    bool legacyText = legacy[0] != 0;
    s.excludeCount = SplitTabList(legacy, names, kListCapacity);
    for (int i = 0; i < s.excludeCount; ++i)
        memcpy(s.exclude[i].className, names[i], kListTextCapacity);
    GetPrivateProfileStringA(kWindowGeneral, kLegacyPrograms, "", legacy, sizeof legacy, path);
    legacyText = legacyText || legacy[0] != 0;
    int programs = SplitTabList(legacy, names, kListCapacity);
    for (int i = 0; i < programs; ++i)
        memcpy(s.exclude[i].program, names[i], kListTextCapacity);
    bool migrated = programs > 0;

    // A migration replaces EXCLUDE; INCLUDE is read in every case.
    if (!migrated)
        ReadListSection("EXCLUDE", s.exclude, s.excludeCount, path);
    ReadListSection("INCLUDE", s.include, s.includeCount, path);

    ReadLook("WINDOW_ACTIVE", s.active, ShadowLook{100, 20, 30, 30, 30, 0}, path);
    ReadLook("WINDOW_INACTIVE", s.inactive, ShadowLook{140, 10, 10, 10, 15, 0}, path);
    s.menuTransparent = ReadInt("MENU", "MENU_TRANSPARENT", 1, path);
    s.startMenuNoTransparent = ReadInt("MENU", "START_MENU_NO_TRANSPARENT", 1, path);
    s.menuAlpha = ReadInt("MENU", "ALPHA", 220, path);
    s.menuFadeIn = ReadInt("MENU", "MENU_FADEIN", 1, path);
    s.menuShadow = ReadInt("MENU", "SHADOW", 1, path);
    s.visualStyleStartMenuShadow = ReadInt("MENU", "VISUAL_STYLE_STARTMENU_SHADOW", 1, path);
    s.menuSameActive = ReadInt("MENU", "SHADOW_SAME_ACTIVE", 1, path);
    GetPrivateProfileStringA("MENU", "INCLUDE_MENU_CLASSNAME", "", legacy, sizeof legacy, path);
    s.menuClassCount = SplitTabList(legacy, s.menuClassNames, kMenuClassCapacity);
    s.taskbarShadow = ReadInt("TASKBAR", "SHADOW", 1, path);
    s.taskbarSameActive = ReadInt("TASKBAR", "SHADOW_SAME_ACTIVE", 0, path);
    s.moveOverlapWindow = ReadInt("TASKBAR", "MOVE_OVERLAP_WINDOW", 0, path);
    s.dropToBackground = ReadInt("TASKBAR", "DROP_TO_BACKGROUND", 1, path);
    s.taskbarTransparent = ReadInt("TASKBAR", "TASKBAR_TRANSPARENT", 1, path);
    s.taskbarAlpha = ReadInt("TASKBAR", "ALPHA", 150, path);
    s.noTransparentWhenMaximumWindow = ReadInt("TASKBAR", "NO_TRANSPARENT_WHEN_MAXIMUM_WINDOW", 1, path);
    s.taskbarFadeIn = ReadInt("TASKBAR", "TASKBAR_FADEIN", 1, path);

    // Any legacy text is written out as EXCLUDE, so that the keys can go; a file still open
    // here could not be replaced.
    reading->Close();
    if (legacyText)
        WriteSettings(path);
}

bool SettingsFileLeftUnread() { return !g_unreadPath.empty(); }

void ClampSettings() {
    ShadowSettings& s = g_settings;
    s.innerOffset = Clamp(s.innerOffset, 0, 5);
    ClampLook(s.active);
    s.active.alpha = Clamp(s.active.alpha, 50, 255);
    ClampLook(s.inactive);  // the inactive alpha is never clamped
    s.menuAlpha = Clamp(s.menuAlpha, 100, 255);
}

bool WriteSettings(const char* path) {
    if (!g_unreadPath.empty() && g_unreadPath == path)
        return false;
    char temporary[MAX_PATH + 8];
    if (snprintf(temporary, sizeof temporary, "%s.tmp", path) >= static_cast<int>(sizeof temporary))
        return false;
    DeleteFileA(temporary);
    // Start from the current file, so keys the writer leaves alone survive.
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES && !CopyFileA(path, temporary, FALSE))
        return false;
    WriteAllSections(g_settings, temporary);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, temporary);  // flush the profile cache
    if (GetFileAttributesA(temporary) == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!MoveFileExW(Widen(temporary).c_str(), Widen(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary);
        return false;
    }
    return true;
}

namespace {
const char kSaveFailedText[] = "The settings could not be saved to %s.";
}  // namespace

bool SaveSettingsOrTell(HWND owner) {
    if (WriteSettings(g_state.settingsPath))
        return true;
    // Language libraries of others may lack this text: then it is given in English.
    const char* text = LoadText(nullptr, IDS_SAVE_FAILED, g_state.settingsPath);
    char fallback[MAX_PATH + 64];
    if (!text || !text[0]) {
        snprintf(fallback, sizeof fallback, kSaveFailedText, g_state.settingsPath);
        text = fallback;
    }
    ShowError(owner, text);
    return false;
}
