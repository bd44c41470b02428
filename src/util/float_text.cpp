#include "util/float_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quill {
namespace {

// Whether the positive finite x lies exactly halfway between digits x 10^exp10
// and the next decimal up, decided on integers: write x = m x 2^k with m odd;
// the tie is 2x = (2 digits + 1) x 5^exp10 x 2^exp10, and since both sides
// factor uniquely, k + 1 = exp10 and m = (2 digits + 1) x 5^exp10.
bool halfwayAbove(float x, std::uint64_t digits, int exp10) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t biased = bits >> 23;
  std::uint64_t m = bits & 0x7fffffu;
  int k = -149;
  if (biased != 0) {
    m |= 0x800000u;
    k = int(biased) - 150;
  }
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  k += zeros;
  if (k + 1 != exp10) return false;
  const std::uint64_t odd = 2 * digits + 1;
  // m < 2^24 and odd < 2 x 10^9, so the products stop well inside 64 bits.
  std::uint64_t scaled = exp10 >= 0 ? odd : m;
  const std::uint64_t other = exp10 >= 0 ? m : odd;
  for (int i = 0; i < std::abs(exp10) && scaled <= other; ++i) scaled *= 5;
  return scaled == other;
}

}  // namespace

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
  std::uint64_t digitValue = 0;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p == '.') continue;
    digits[count++] = *p;
    digitValue = 10 * digitValue + std::uint64_t(*p - '0');
  }
  ++p;  // past 'e'
  if (*p == '+') ++p;
  int exponent = 0;
  std::from_chars(p, end, exponent);

  // Of two equally near shortest strings to_chars takes the even last digit;
  // we take the upper one. The lower one ended in an even digit, not 0 (it is
  // shortest), so the increment never carries.
  if (halfwayAbove(magnitude, digitValue, exponent - count + 1)) ++digits[count - 1];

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
