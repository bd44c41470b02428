#include "util/float_text.hpp"

#include <charconv>
#include <cmath>

namespace quill {

void appendFloatText(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::signbit(value)) out += '-';
  const float magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    out += "Infinity";
    return;
  }
  if (magnitude == 0.0f) {
    out += "0.0";
    return;
  }

  // Shortest round-trip digits and the decimal exponent, from d.ddde[+-]NN.
  char buffer[32];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                  std::chars_format::scientific).ptr;
  char digits[16];
  int count = 0;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  ++p;  // past 'e'
  if (*p == '+') ++p;
  int exponent = 0;
  std::from_chars(p, end, exponent);

  if (magnitude >= 0.1f && magnitude < 1.0e7f) {
    // value = 0.digits x 10^point
    const int point = exponent + 1;
    if (point <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-point), '0');
      out.append(digits, static_cast<std::size_t>(count));
    } else if (point >= count) {
      out.append(digits, static_cast<std::size_t>(count));
      out.append(static_cast<std::size_t>(point - count), '0');
      out += ".0";
    } else {
      out.append(digits, static_cast<std::size_t>(point));
      out += '.';
      out.append(digits + point, static_cast<std::size_t>(count - point));
    }
    return;
  }
  out += digits[0];
  out += '.';
  if (count > 1) {
    out.append(digits + 1, static_cast<std::size_t>(count - 1));
  } else {
    out += '0';
  }
  out += 'e';
  char expText[8];
  out.append(expText, std::to_chars(expText, expText + sizeof expText, exponent).ptr);
}

std::string floatText(float value) {
  std::string out;
  appendFloatText(out, value);
  return out;
}

}  // namespace quill
