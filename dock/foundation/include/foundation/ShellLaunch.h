// Launching files, programs and web addresses, and running shell context-menu commands.
// Launches of existing files and menu commands run on self-deleting worker threads so that
// a slow shell handler never blocks the dock.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>

#include <kit/String.h>

// Non-zero on success or when a worker was started for the launch.
int LaunchPath(const CString& file, const CString& arguments, const CString& folder,
               int showCommand);

// The program of the default web browser, read once and kept for the rest of the run.
const wchar_t* GetBrowserCommand();

// The browser's program taken out of its registered command text: arguments cut off after
// the program path, surrounding quotes removed, "iexplore.exe" when nothing remains.
std::wstring CutBrowserCommand(const std::wstring& command);

// Runs the menu's command (id counted from 1) on a worker thread. Always 1.
int InvokeContextMenuCommand(IContextMenu* menu, UINT commandId, int showCommand);

// The workers' bodies: each owns and frees the record it is given.
unsigned LaunchWorkerProc(void* record);
unsigned ContextMenuWorkerProc(void* record);
