// The modeless settings sheet of the shadow tool: four pages editing a copy of the
// settings (g_sheetSettings) that reaches the live settings on OK or Apply.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include "State.h"

// What the sheet loads for its lifetime; the pages draw with it.
struct SheetResources {
    HCURSOR finderCursor;
    HBITMAP finderBitmap;
    HBITMAP finderDraggingBitmap;
    HICON genericProgramIcon;
    HPEN highlightPen;
    HBRUSH whiteBrush;
    HBRUSH blackBrush;
};

struct SheetState {
    HWND sheet;
    WNDPROC sheetProcedure;
    bool changed;
    HWND trayCheckBox;
    int trayStateApplied;
    HWND windowPage;
    int lastChoiceActive;
    SheetResources resources;
};
extern SheetState g_sheet;

// Opens the settings sheet, or brings the open one to the front.
void OpenSettingsSheet(HWND mainWindow);
// OK and Apply: the copy becomes the live settings and is saved; false (the user was
// told) when the settings file could not be written.
bool ApplySettings();
void MarkSettingsChanged();
// A key press in the sheet may bring it in front of its own preview on the screen (Wine
// does so when a key moves the focus, without a word to either window): the restacking
// pass then puts the preview and the shadows back, as after a click. Called by the
// message loop with every message before the sheet's keyboard handling.
void NoteSheetKey(const MSG& message);
// The shadow record of the preview window, or -1 while it has none.
int PreviewRecord();

// The page procedures, one per template.
INT_PTR CALLBACK WindowPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MenuPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TaskbarPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ExclusionPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Destroys the preview window once.
void DestroyPreview();
// Puts the preview window inside the colour swatch of the window page.
void PlacePreview();

// Pure rules of the window page. After `changedControl` (1012 TOP, 1006 LEFT, 1009 RIGHT,
// 1015 BOTTOM) took a new value, no TOP, LEFT or RIGHT offset stays above BOTTOM.
void KeepOffsetsConsistent(ShadowLook& look, int changedControl);
// A pale shadow colour (average above 150) stands before black, a dark one before white.
bool SwatchWantsBlack(int color);

// The colour dialog; replaceable because it is modal.
using ChooseColorFn = BOOL(WINAPI*)(CHOOSECOLORA* choice);
extern ChooseColorFn ChooseShadowColor;
