// The about box's version line, read from a program file's own version resource:
// "major.minor Beta build " and the PrivateBuild text of the first translation.
#pragma once

#include "kit/String.h"

namespace settings {

// Major and minor come from the fixed file information (0 and 0 when the file has none);
// the build is empty when the file has no translation pair or no PrivateBuild string.
CString AboutVersionText(const wchar_t* programPath);

} // namespace settings
