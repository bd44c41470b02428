/*
 * Turns numeral tokens into values: the float of a hex or octal numeral, a signed 32-bit integer,
 * and a test of which side of the float range an out-of-range decimal lies on. Octal digits are
 * regrouped into hex digits, so both radixes go through one hexadecimal from_chars call.
 */
#include "state/text/numerals.hpp"

#include <charconv>
#include <string>
#include <system_error>

namespace quill::text {
namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

}  // namespace

// The value is below one exactly when the power of ten of its first non-zero digit, plus the
// exponent, is negative. For 0.05e1 that power is -2 and the sum is -1, so the result is true. For
// 12e-1 the power is 1 and the sum is 0, so the result is false. An all-zero numeral gives false.
bool belowOne(std::string_view numeral) {
  std::size_t i = 0;
  long long order = 0;  // power of ten of the first non-zero digit
  bool found = false;
  while (i < numeral.size() && numeral[i] >= '0' && numeral[i] <= '9') {
    if (!found && numeral[i] != '0') {
      found = true;
      order = 0;
    } else if (found) {
      ++order;
    }
    ++i;
  }
  if (i < numeral.size() && numeral[i] == '.') {
    ++i;
    for (long long k = 1; i < numeral.size() && numeral[i] >= '0' && numeral[i] <= '9'; ++i, ++k) {
      if (!found && numeral[i] != '0') {
        found = true;
        order = -k;
      }
    }
  }
  long long exponent = 0;
  if (i < numeral.size() && (numeral[i] == 'e' || numeral[i] == 'E')) {
    ++i;
    const bool negative = i < numeral.size() && numeral[i] == '-';
    if (i < numeral.size() && (numeral[i] == '+' || numeral[i] == '-')) ++i;
    for (; i < numeral.size(); ++i) {
      if (exponent < 1000000000LL) exponent = exponent * 10 + (numeral[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return found && order + exponent < 0;
}

namespace {

// Octal digits as hexadecimal digits of the same value.
std::string octalToHex(std::string_view octal) {
  std::string hex;
  unsigned bits = 0;
  int count = 0;
  // Takes the digits from the last one, three bits each, emits a hex digit whenever four bits are
  // held, then reverses the result. For 17, the 1 brings the bits to 15 with six held, so 'f' is
  // emitted; the two zero bits left give a final '0', and the reversed result is 0f.
  for (std::size_t i = octal.size(); i-- > 0;) {
    bits |= unsigned(octal[i] - '0') << count;
    count += 3;
    while (count >= 4) {
      hex.push_back("0123456789abcdef"[bits & 15u]);
      bits >>= 4;
      count -= 4;
    }
  }
  if (count > 0) hex.push_back("0123456789abcdef"[bits & 15u]);
  return std::string(hex.rbegin(), hex.rend());
}

bool hexToFloat(std::string_view digits, float& out) {
  float value = 0.0f;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                         std::chars_format::hex);
  if (ec != std::errc{} || ptr != digits.data() + digits.size()) return false;  // too large
  out = value;
  return true;
}

}  // namespace

bool radixNumeralToFloat(const Token& numeral, std::string_view text, float& out) {
  // Skips the 0x or 0o prefix, since from_chars in hex format accepts no prefix.
  const std::string_view digits = text.substr(numeral.begin + 2, numeral.end - numeral.begin - 2);
  if (numeral.numeral == NumeralKind::Hex) return hexToFloat(digits, out);
  return hexToFloat(octalToHex(digits), out);
}

bool numeralToInt32(std::string_view numeral, NumeralKind kind, bool negative, std::int32_t& out) {
  int base = 10;
  std::string_view digits = numeral;
  switch (kind) {
    // A fraction never gives an integer, even a whole one such as 2.0.
    case NumeralKind::Fraction: return false;
    case NumeralKind::Hex: base = 16; digits.remove_prefix(2); break;
    case NumeralKind::Octal: base = 8; digits.remove_prefix(2); break;
    case NumeralKind::Integer: break;
  }
  constexpr std::uint64_t limit = std::uint64_t{1} << 31;  // |INT32_MIN|
  std::uint64_t value = 0;
  for (char c : digits) {
    value = value * std::uint64_t(base) + std::uint64_t(digitValue(c));
    // Stopping as soon as the value passes 2^31 keeps the 64-bit accumulator far from overflow.
    if (value > limit) return false;
  }
  // 2^31 itself is accepted only when negative, where it is INT32_MIN.
  if (negative) {
    out = static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    return true;
  }
  if (value == limit) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace quill::text
