// Small list-view calls shared by the language dialog and the exclusions page.
#pragma once
#include <windows.h>

void AddListColumn(HWND list, int index, const char* title, int width);
// The selected row, or -1.
int SelectedListRow(HWND list);
