// The settings file: a Windows profile file beside the program, read into the live
// `ShadowSettings` at start-up and written back when settings or the language change.
#pragma once
#include <functional>

#include "State.h"

// Splits a tab-separated list into at most `capacity` non-empty names of up to 255
// characters each; answers the number of names.
int SplitTabList(const char* text, char (*names)[kListTextCapacity], int capacity);

// One EXCLUDE or INCLUDE line "class=program": the class is the first piece after any
// leading '=', the program everything after the '=' run that ends the class (possibly
// empty, possibly holding further '='). False for a line without class or '='.
bool ParseListLine(const char* line, ListEntry& entry);

// Fills the live settings from the file; a missing file or key gives the defaults.
// Legacy exclusion keys are migrated and the file is rewritten then. A file that another
// program holds (a backup or sync tool, an editor, a virus scan) is no missing one: it is
// tried again for a few seconds; when it still cannot be read the defaults stay in force,
// and the file is left unread: WriteSettings never writes over it in this run.
void ReadSettings(const char* path);
// The same, pausing with `pauseWhileHeld` between the tries on a held file; it answers
// false once waiting longer is pointless.
void ReadSettings(const char* path, const std::function<bool()>& pauseWhileHeld);
// True after ReadSettings found the file there but held by another program, and so
// read it as the defaults: the user has settings, only not for this run.
bool SettingsFileLeftUnread();
void ClampSettings();
// Writes the live settings through a temporary file beside the target that then
// replaces it, so the file is never left half written. False when that failed, and for
// a file left unread at start-up.
bool WriteSettings(const char* path);
// Writes the live settings to the program's settings file; when that fails the user is
// told (a message box over `owner` with the file's path) and the answer is false.
bool SaveSettingsOrTell(HWND owner);
