/*
 * Prints floats, 32-bit integers, Booleans and strings, and reads strings and enumerations.
 * Numbers and Booleans are read inline in the header.
 */
#include "state/text/values.hpp"

#include <charconv>
#include <cmath>

#include "state/text/strings.hpp"
#include "util/float_text.hpp"

namespace quill::text {
void TextForm<float>::format(std::string& out, float value, int prec) {
  // The sign bit is tested rather than value < 0, so -0.0 is wrapped too, and NaN is excluded. At
  // precArg, -1.5 prints as (-1.5).
  const bool wrap = prec > 6 && std::signbit(value) && !std::isnan(value);
  if (wrap) out += '(';
  appendFloatText(out, value);
  if (wrap) out += ')';
}

void TextForm<std::int32_t>::format(std::string& out, std::int32_t value, int prec) {
  const bool wrap = prec > 6 && value < 0;
  if (wrap) out += '(';
  // 16 bytes hold the longest int32, -2147483648, which is 11 characters.
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  if (wrap) out += ')';
}

void TextForm<bool>::format(std::string& out, bool value, int) { out += value ? "True" : "False"; }

void TextForm<std::string>::format(std::string& out, const std::string& value, int) {
  appendQuoted(out, value);
}

void TextForm<std::string>::parse(Reader& in, int prec, std::string& value) {
  in.value(prec, [&](int) {
    if (in.peek().kind == TokenKind::String) {
      in.takeString(value);
      return;
    }
    // Each character literal is appended to value, so the old contents must be cleared first.
    value.clear();
    in.list(precTop, [&] { in.value(precTop, [&](int) { value.push_back(in.takeChar()); }); });
  });
}

std::size_t parseEnumeration(Reader& in, int prec, std::initializer_list<std::string_view> names) {
  std::size_t index = 0;
  in.value(prec, [&](int) {
    if (in.peek().kind != TokenKind::Identifier) in.fail();
    for (const std::string_view candidate : names) {
      if (in.tokenIs(candidate)) {
        in.advance();
        return;
      }
      // index counts the names passed before the match: with names {A,B,C} and token B, it returns
      // 1.
      ++index;
    }
    in.fail();
  });
  return index;
}

}  // namespace quill::text
