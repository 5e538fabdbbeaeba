// Keeps an image list's indices in step with the records it pictures: a picture that could
// not be loaded still takes its place, as a blank image.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace settings {

// Adds blank images of the list's size until it holds count images.
void PadImageList(HIMAGELIST list, int count);

} // namespace settings
