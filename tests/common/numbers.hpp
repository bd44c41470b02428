#pragma once
// Float values the tests feed in where a program must cope with them.
#include <limits>

namespace quill::test {

inline constexpr float nanF = std::numeric_limits<float>::quiet_NaN();

}  // namespace quill::test
