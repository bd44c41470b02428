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
  std::size_t begin = 0;        // the token's bytes are text[begin, end)
  std::size_t end = 0;
};

bool isWhiteSpace(unsigned char c);

// The first token at or after pos. The characters of a string literal are
// decoded into *decoded (replacing its contents) when decoded is not null.
Token lexToken(std::string_view text, std::size_t pos, std::string* decoded);

}  // namespace quill::text
