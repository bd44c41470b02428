#pragma once
// The values of numerals, never wrapping and never infinite: a numeral that
// does not fit gives no value, so everything the printer writes reads back.
#include <cstdint>
#include <string_view>

#include "state/text/lexer.hpp"

namespace quill::text {

// The 32-bit float nearest to a hexadecimal or octal numeral's value.
bool radixNumeralToFloat(const Token& numeral, std::string_view text, float& out);

// The 32-bit float nearest to the numeral's exact value (a tiny one gives
// 0.0). False when that rounds to infinity.
inline bool numeralToFloat(const Token& numeral, std::string_view text, float& out) {
  if (numeral.numeral == NumeralKind::Hex || numeral.numeral == NumeralKind::Octal) {
    return radixNumeralToFloat(numeral, text, out);
  }
  out = numeral.number;  // worked out by the lexer
  return numeral.finite;
}

// Whether a decimal numeral that from_chars finds out of range lies below
// one (it rounds to zero) rather than above the largest float.
bool belowOne(std::string_view decimal);

// The integer numeral's value with the sign applied. False for a decimal
// with a point or exponent, and for a value outside the 32-bit range.
bool numeralToInt32(std::string_view numeral, NumeralKind kind, bool negative, std::int32_t& out);

}  // namespace quill::text
