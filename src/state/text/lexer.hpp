#pragma once
// Tokens of the text form. White space (space, tab, line feed, vertical tab,
// form feed, carriage return, no-break space 0xA0) may stand before any token.
//
//   identifier  letter or '_', then letters, digits, '_' and '\''
//   punctuation one of , ( ) [ ] { } ; `
//   symbol      a maximal run of ! # $ % & * + . / < = > ? \ ^ | - ~ @ :
//               ("=-" is one symbol, so it is neither "=" nor "-")
//   numeral     digits [. digits] [e|E [+|-] digits], or 0x/0X hex digits,
//               or 0o/0O octal digits; no sign (a minus is a symbol)
//   string      "..." with the escapes of the string rule (strings.hpp)
//   character   'c' with the same escapes, but no \&
// Anything else (a byte that starts no token, an unterminated literal, a bad
// escape) is an invalid token, which no reader accepts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quill::text {

enum class TokenKind : std::uint8_t { End, Identifier, Punct, Symbol, Numeral, String, Char, Invalid };

// Integer: decimal digits only. Fraction: a decimal with a point or exponent.
enum class NumeralKind : std::uint8_t { Integer, Fraction, Hex, Octal };

struct Token {
  TokenKind kind = TokenKind::End;
  NumeralKind numeral = NumeralKind::Integer;
  unsigned char character = 0;  // the value of a Char token
  // A decimal numeral's value as the nearest float, worked out while it is
  // lexed (one scan serves both); finite is false when it rounds to infinity.
  bool finite = false;
  float number = 0.0f;
  std::size_t begin = 0;  // the token's bytes are text[begin, end)
  std::size_t end = 0;
};

namespace detail {

enum CharClass : std::uint8_t { Other, Space, Letter, Digit, Punct, SymbolChar, Quote, Apostrophe };

// The class of every byte.
inline constexpr std::array<CharClass, 256> charClasses = [] {
  std::array<CharClass, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c) t[std::size_t(c)] = Letter;
  for (int c = 'A'; c <= 'Z'; ++c) t[std::size_t(c)] = Letter;
  t['_'] = Letter;
  for (int c = '0'; c <= '9'; ++c) t[std::size_t(c)] = Digit;
  for (unsigned char c : std::string_view(",()[]{};`")) t[c] = Punct;
  for (unsigned char c : std::string_view("!#$%&*+./<=>?\\^|-~@:")) t[c] = SymbolChar;
  for (unsigned char c : std::string_view(" \t\n\v\f\r\xA0")) t[c] = Space;
  t['"'] = Quote;
  t['\''] = Apostrophe;
  return t;
}();

inline CharClass classOf(char c) { return charClasses[static_cast<unsigned char>(c)]; }

Token lexNumeral(std::string_view text, std::size_t begin);
Token lexString(std::string_view text, std::size_t begin, std::string* decoded);
Token lexChar(std::string_view text, std::size_t begin);

}  // namespace detail

inline bool isWhiteSpace(char c) { return detail::classOf(c) == detail::Space; }

// The first token at or after pos. The characters of a string literal are
// decoded into *decoded (replacing its contents) when decoded is not null.
[[gnu::always_inline]] inline Token lexToken(std::string_view text, std::size_t pos, std::string* decoded) {
  using namespace detail;
  while (pos < text.size() && isWhiteSpace(text[pos])) ++pos;
  if (pos >= text.size()) return Token{TokenKind::End, NumeralKind::Integer, 0, false, 0.0f, pos, pos};
  switch (classOf(text[pos])) {
    case Letter: {
      std::size_t i = pos + 1;
      while (i < text.size() && (classOf(text[i]) == Letter || classOf(text[i]) == Digit || text[i] == '\'')) ++i;
      return Token{TokenKind::Identifier, NumeralKind::Integer, 0, false, 0.0f, pos, i};
    }
    case Punct: return Token{TokenKind::Punct, NumeralKind::Integer, 0, false, 0.0f, pos, pos + 1};
    case Digit: return lexNumeral(text, pos);
    case Quote: return lexString(text, pos, decoded);
    case Apostrophe: return lexChar(text, pos);
    case SymbolChar: {
      std::size_t i = pos + 1;
      while (i < text.size() && classOf(text[i]) == SymbolChar) ++i;
      return Token{TokenKind::Symbol, NumeralKind::Integer, 0, false, 0.0f, pos, i};
    }
    case Space:
    case Other: break;
  }
  return Token{TokenKind::Invalid, NumeralKind::Integer, 0, false, 0.0f, pos, pos + 1};
}

}  // namespace quill::text
