/*
 * Parses a command-line number, rejecting trailing text, infinities, NaN and magnitudes above one
 * million.
 */
#include "show/tool_args.hpp"

#include <cmath>
#include <cstdlib>

namespace quill::show {

std::optional<float> numberArgument(const char* text) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1.0e6f) return std::nullopt;
  return value;
}

}  // namespace quill::show
