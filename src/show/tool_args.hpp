#pragma once
// Command-line values of the tools beside the show.
#include <optional>

namespace quill::show {

// A number filling the whole text, finite and within +-1e6 (a beat, a level).
std::optional<float> numberArgument(const char* text);

}  // namespace quill::show
