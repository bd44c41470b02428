#include "state/text/lexer.hpp"

#include <cstring>

#include "state/text/strings.hpp"

namespace quill::text {
namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isIdentifierChar(unsigned char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '\''; }
bool isHexDigit(unsigned char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isOctalDigit(unsigned char c) { return c >= '0' && c <= '7'; }
bool isSymbolChar(unsigned char c) { return c != 0 && std::strchr("!#$%&*+./<=>?\\^|-~@:", c) != nullptr; }
bool isPunct(unsigned char c) { return c != 0 && std::strchr(",()[]{};`", c) != nullptr; }

unsigned char at(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (isDigit(at(text, i))) ++i;
  return i;
}

Token numeral(std::string_view text, std::size_t begin) {
  Token t{TokenKind::Numeral, NumeralKind::Integer, 0, begin, 0};
  const unsigned char base = at(text, begin + 1);
  if (text[begin] == '0' && (base == 'x' || base == 'X') && isHexDigit(at(text, begin + 2))) {
    std::size_t i = begin + 2;
    while (isHexDigit(at(text, i))) ++i;
    t.numeral = NumeralKind::Hex;
    t.end = i;
    return t;
  }
  if (text[begin] == '0' && (base == 'o' || base == 'O') && isOctalDigit(at(text, begin + 2))) {
    std::size_t i = begin + 2;
    while (isOctalDigit(at(text, i))) ++i;
    t.numeral = NumeralKind::Octal;
    t.end = i;
    return t;
  }
  std::size_t i = skipDigits(text, begin);
  if (at(text, i) == '.' && isDigit(at(text, i + 1))) {
    i = skipDigits(text, i + 1);
    t.numeral = NumeralKind::Fraction;
  }
  const unsigned char e = at(text, i);
  if (e == 'e' || e == 'E') {
    std::size_t j = i + 1;
    if (at(text, j) == '+' || at(text, j) == '-') ++j;
    if (isDigit(at(text, j))) {
      i = skipDigits(text, j);
      t.numeral = NumeralKind::Fraction;
    }
  }
  t.end = i;
  return t;
}

Token stringLiteral(std::string_view text, std::size_t begin, std::string* decoded) {
  Token t{TokenKind::Invalid, NumeralKind::Integer, 0, begin, text.size()};
  if (decoded) decoded->clear();
  std::size_t i = begin + 1;
  for (;;) {
    std::size_t run = i;
    while (run < text.size() && text[run] != '"' && text[run] != '\\') ++run;
    if (decoded) decoded->append(text.data() + i, run - i);
    if (run >= text.size()) return t;  // unterminated
    if (text[run] == '"') {
      t.kind = TokenKind::String;
      t.end = run + 1;
      return t;
    }
    int code = 0;
    if (!readEscape(text, run, i, code)) {
      t.end = run + 1;
      return t;
    }
    if (decoded && code >= 0) decoded->push_back(static_cast<char>(code));
  }
}

Token charLiteral(std::string_view text, std::size_t begin) {
  Token t{TokenKind::Invalid, NumeralKind::Integer, 0, begin, begin + 1};
  std::size_t i = begin + 1;
  if (i >= text.size() || text[i] == '\'') return t;
  int code = static_cast<unsigned char>(text[i]);
  if (text[i] == '\\') {
    if (!readEscape(text, i, i, code) || code < 0) return t;
  } else {
    ++i;
  }
  if (at(text, i) != '\'') return t;
  t.kind = TokenKind::Char;
  t.character = static_cast<unsigned char>(code);
  t.end = i + 1;
  return t;
}

}  // namespace

bool isWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0; }

Token lexToken(std::string_view text, std::size_t pos, std::string* decoded) {
  while (pos < text.size() && isWhiteSpace(static_cast<unsigned char>(text[pos]))) ++pos;
  if (pos >= text.size()) return Token{TokenKind::End, NumeralKind::Integer, 0, pos, pos};
  const auto c = static_cast<unsigned char>(text[pos]);
  if (isLetter(c) || c == '_') {
    std::size_t i = pos + 1;
    while (isIdentifierChar(at(text, i))) ++i;
    return Token{TokenKind::Identifier, NumeralKind::Integer, 0, pos, i};
  }
  if (isDigit(c)) return numeral(text, pos);
  if (isPunct(c)) return Token{TokenKind::Punct, NumeralKind::Integer, 0, pos, pos + 1};
  if (c == '"') return stringLiteral(text, pos, decoded);
  if (c == '\'') return charLiteral(text, pos);
  if (isSymbolChar(c)) {
    std::size_t i = pos + 1;
    while (isSymbolChar(at(text, i))) ++i;
    return Token{TokenKind::Symbol, NumeralKind::Integer, 0, pos, i};
  }
  return Token{TokenKind::Invalid, NumeralKind::Integer, 0, pos, pos + 1};
}

}  // namespace quill::text
