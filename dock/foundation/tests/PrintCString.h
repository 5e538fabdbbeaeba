// Lets test failures show CString values as text.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kit/String.h"

inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << testing::PrintToString(std::wstring(text.GetString(), text.GetLength()));
}
