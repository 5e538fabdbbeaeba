// Where the settings sheet puts its own "About..." and "Ok" buttons: along the bottom of its
// client area, at the left and right edges. The sizes are those of a standard button at 96
// dots per inch, grown with the display's setting so that the buttons keep their proportion
// to the sheet's text. Window-free.
#pragma once

#include <windows.h>

namespace settings {

struct SheetButtonRects {
    RECT about;
    RECT ok;
};

// The two buttons' rectangles in the sheet's client coordinates, for a display of dpi dots
// per inch (96 when it is not known).
SheetButtonRects PlaceSheetButtons(const RECT& client, int dpi);

} // namespace settings
