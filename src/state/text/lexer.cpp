/*
 * Scans a single numeral, string or character token from a position in the text and reports where
 * it ends. Each lexer returns a Token whose kind stays Invalid when the text does not form that
 * token, with `end` set where scanning stopped. Escapes are decoded by readEscape, and numerals
 * out of float range are judged by belowOne.
 */
#include "state/text/lexer.hpp"

#include <charconv>
#include <system_error>

#include "state/text/numerals.hpp"
#include "state/text/strings.hpp"

namespace quill::text::detail {
namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(unsigned char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isOctalDigit(unsigned char c) { return c >= '0' && c <= '7'; }

// Past the end it yields 0, which no digit or quote test accepts, so scans stop at the end without
// their own bounds checks.
unsigned char at(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (isDigit(at(text, i))) ++i;
  return i;
}

}  // namespace

Token lexNumeral(std::string_view text, std::size_t begin) {
  Token t{TokenKind::Numeral, NumeralKind::Integer, 0, false, 0.0f, begin, 0};
  // "0x" or "0o" counts only with at least one digit of its radix after it.
  const unsigned char base = text[begin] == '0' ? at(text, begin + 1) | 0x20 : 0;  // lower case
  if (base == 'x' || base == 'o') {
    const auto digitOf = base == 'x' ? isHexDigit : isOctalDigit;
    std::size_t i = begin + 2;
    while (digitOf(at(text, i))) ++i;
    // Without a digit, as in "0x", it falls through and reads the 0 as a decimal integer that ends
    // before the x.
    if (i > begin + 2) {
      t.numeral = base == 'x' ? NumeralKind::Hex : NumeralKind::Octal;
      t.end = i;
      return t;
    }
  }
  // from_chars reads the same digits [. digits] [e [+|-] digits], and also a
  // point that no digit follows ("1." or "1.e5"), where the numeral ends.
  const std::size_t whole = skipDigits(text, begin);
  const bool danglingPoint = at(text, whole) == '.' && !isDigit(at(text, whole + 1));
  const char* first = text.data() + begin;
  // Cutting the text at a dangling point makes from_chars stop after the digits, so "1." lexes as
  // the integer 1 and leaves the point for the next token.
  const char* last = text.data() + (danglingPoint ? whole : text.size());
  const auto [ptr, ec] = std::from_chars(first, last, t.number);
  t.end = std::size_t(ptr - text.data());
  // Reading past the digits means a point or an exponent was taken, as in 2.5 or 1e3, so the
  // numeral is a fraction.
  if (t.end > whole) t.numeral = NumeralKind::Fraction;
  if (ec == std::errc::result_out_of_range) {
    // On out-of-range input from_chars leaves the number unset, so finite comes from belowOne on
    // the numeral's text and the number is forced to 0.
    t.finite = belowOne(text.substr(begin, t.end - begin));
    t.number = 0.0f;
  } else {
    t.finite = true;
  }
  return t;
}

Token lexString(std::string_view text, std::size_t begin, std::string* decoded) {
  Token t{TokenKind::Invalid, NumeralKind::Integer, 0, false, 0.0f, begin, text.size()};
  if (decoded) decoded->clear();
  std::size_t i = begin + 1;
  for (;;) {
    std::size_t run = i;
    while (run < text.size() && text[run] != '"' && text[run] != '\\') ++run;
    if (decoded) decoded->append(text.data() + i, run - i);
    // An unterminated string is Invalid, with its end at the end of the text.
    if (run >= text.size()) return t;  // unterminated
    if (text[run] == '"') {
      t.kind = TokenKind::String;
      t.end = run + 1;
      return t;
    }
    int code = 0;
    // A bad escape makes the token Invalid, ending just after the backslash.
    if (!readEscape(text, run, i, code)) {
      t.end = run + 1;
      return t;
    }
    // A negative code is an escape that adds no character to the decoded text.
    if (decoded && code >= 0) decoded->push_back(static_cast<char>(code));
  }
}

Token lexChar(std::string_view text, std::size_t begin) {
  Token t{TokenKind::Invalid, NumeralKind::Integer, 0, false, 0.0f, begin, begin + 1};
  std::size_t i = begin + 1;
  // An empty literal, or a quote at the end of the text, is Invalid and one character long.
  if (i >= text.size() || text[i] == '\'') return t;
  int code = static_cast<unsigned char>(text[i]);
  if (text[i] == '\\') {
    // An escape that yields no character is not a valid character literal.
    if (!readEscape(text, i, i, code) || code < 0) return t;
  } else {
    ++i;
  }
  // More than one character before the closing quote makes the token Invalid.
  if (at(text, i) != '\'') return t;
  t.kind = TokenKind::Char;
  t.character = static_cast<unsigned char>(code);
  t.end = i + 1;
  return t;
}

}  // namespace quill::text::detail
