// The two built-in dialogs of the language files: choosing the language library and
// the About box.
#pragma once
#include <windows.h>

// Runs the language dialog modally; answers IDOK or IDCANCEL.
INT_PTR ChooseLanguage();
// Runs the About dialog of the language library modally.
void ShowAbout();
