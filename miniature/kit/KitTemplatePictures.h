// The bitmaps that a dialog's picture controls (SS_BITMAP statics) loaded from the template.
// The static control never deletes a bitmap it loaded itself, so each dialog shown would
// leave its pictures behind; the dialog notes them when it starts and deletes, when it is
// destroyed, those its controls still show. A bitmap the program put in a control later
// (STM_SETIMAGE) stays the program's.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

class KitTemplatePictures
{
public:
    // Notes the bitmap of each picture control of the dialog, as the template made them.
    void Collect(HWND dialog);
    // Takes each noted bitmap out of its control, while the control still shows it, and
    // deletes it. Called from the dialog's WM_DESTROY, while the controls still exist.
    void Release();

private:
    std::vector<std::pair<HWND, HBITMAP>> m_pictures;
};
