#pragma once
// The one text form of a 32-bit float in everything the program prints: the
// shortest digits that read back as the same float (the nearest such, and of
// two equally near the upper one), fixed notation for 0.1 <= |v| < 10^7 and
// for zero, else d.ddde-N; "NaN", "Infinity".
#include <string>

namespace quill {

std::string floatText(float value);
// The same text appended to out, without a temporary string.
void appendFloatText(std::string& out, float value);

}  // namespace quill
