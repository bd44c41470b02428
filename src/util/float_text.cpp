#include "util/float_text.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace quill {

std::string floatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0.0f ? "-Infinity" : "Infinity";
  std::string sign = std::signbit(value) ? "-" : "";
  const float magnitude = std::fabs(value);
  if (magnitude == 0.0f) return sign + "0.0";

  // Shortest round-trip digits and the decimal exponent, from d.ddde[+-]NN.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0),
                  text.data() + text.size(), exponent);

  if (magnitude >= 0.1f && magnitude < 1.0e7f) {
    // value = 0.digits x 10^(exponent + 1)
    const int point = exponent + 1;
    const auto count = static_cast<int>(digits.size());
    if (point <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= count) {
      return sign + digits + std::string(static_cast<std::size_t>(point - count), '0') + ".0";
    }
    const auto split = static_cast<std::size_t>(point);
    return sign + digits.substr(0, split) + "." + digits.substr(split);
  }
  const std::string fraction = digits.size() > 1 ? digits.substr(1) : "0";
  return sign + digits.substr(0, 1) + "." + fraction + "e" + std::to_string(exponent);
}

}  // namespace quill
