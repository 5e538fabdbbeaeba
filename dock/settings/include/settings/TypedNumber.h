// What a number typed into the field beside an up-down means. The field's text is the
// user's value once it reads as a whole number; a value outside the field's range is held at
// the nearer end, as the arrows hold theirs. Window-free: the pages' shared field handling
// (UpDownFields) asks it and shows what it answers.
#pragma once

#include <optional>

namespace settings {

class TypedNumber
{
public:
    TypedNumber(int minimum, int maximum);

    // The value the text asks for, inside the range: blanks around it are allowed, then an
    // optional sign and at least one digit, nothing else. However many digits it has, a
    // number past an end reads as that end. Nothing when the text is no such number (empty,
    // letters, a second sign, a decimal point, digit groups).
    std::optional<int> Read(const wchar_t* text) const;

    int Minimum() const { return minimum; }
    int Maximum() const { return maximum; }

private:
    int minimum;
    int maximum;
};

} // namespace settings
