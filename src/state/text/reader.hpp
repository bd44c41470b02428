#pragma once
// The one reader of the text form. It walks the tokens once, deciding every
// step by the next token, so its time is linear in the length of the text; a
// tuple's own "(" is told from a wrapping "(" by whether the group holds a
// comma at its top level, which is looked up once per group. What such a
// look-up learns about the groups inside is kept, a bit per byte walked,
// only until the reading has passed them.
//
// Reading a type T is `parseText(reader, precedence, value)` (values.hpp);
// a type gets its reader by specialising TextForm<T> (text_form.hpp) with the
// building blocks below. Every block accepts any number of wrapping
// parentheses around the value, inside which the precedence is 0. A mismatch
// calls fail(), which abandons the whole reading: the text has no reading.
//
// Nesting (parentheses, brackets, braces) deeper than maxNesting is refused
// the same way, so no text can exhaust the stack.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state/text/lexer.hpp"
#include "util/errors.hpp"

namespace quill::text {

inline constexpr int maxNesting = 10000;

// Precedence of the top of a text, a field value and a tuple or list element.
inline constexpr int precTop = 0;
// Precedence of an argument of a constructor (a vector component, say).
inline constexpr int precArg = 11;

// The two ways a whole-text reading fails, as fatal errors with a message.
// This reader never finds two readings of one text (every step is decided by
// what comes next), so only NoReading arises from it.
struct ParseFailure : MessageError {
  enum class Kind { NoReading, Ambiguous };
  explicit ParseFailure(Kind k) : MessageError(k == Kind::NoReading ? "no reading" : "ambiguous"), kind(k) {}
  Kind kind;
};

namespace detail {
// Thrown by Reader::fail and caught where a whole reading is attempted.
struct NoReadingSignal {};
}  // namespace detail

class Reader {
 public:
  explicit Reader(std::string_view text);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  [[noreturn]] void fail() const;

  // The next token, not yet consumed, and its bytes.
  const Token& peek() const { return token_; }
  std::string_view text() const { return text_; }
  std::string_view tokenText() const { return text_.substr(token_.begin, token_.end - token_.begin); }
  void advance() {
    if (token_.kind == TokenKind::End) fail();
    token_ = lexToken(text_, token_.end, &string_);
  }
  // Whether the token's bytes are s (a plain loop: the names are short).
  bool tokenIs(std::string_view s) const {
    if (token_.end - token_.begin != s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (text_[token_.begin + i] != s[i]) return false;
    }
    return true;
  }
  // Only white space is left.
  bool atEnd() const { return token_.kind == TokenKind::End; }

  bool peekPunct(char c) const { return token_.kind == TokenKind::Punct && text_[token_.begin] == c; }
  bool acceptPunct(char c) {
    if (!peekPunct(c)) return false;
    advance();
    return true;
  }
  void expectPunct(char c) {
    if (!acceptPunct(c)) fail();
  }
  void expectIdentifier(std::string_view name) {
    if (token_.kind != TokenKind::Identifier || !tokenIs(name)) fail();
    advance();
  }
  // A record field's head: "," unless it is the first field, the name, "=".
  void expectFieldHead(std::string_view name, bool first);
  bool acceptSymbol(std::string_view s) {
    if (token_.kind != TokenKind::Symbol || !tokenIs(s)) return false;
    advance();
    return true;
  }
  void expectSymbol(std::string_view s) {
    if (!acceptSymbol(s)) fail();
  }
  // Consumes a string literal, its characters going to s.
  void takeString(std::string& s);
  // Consumes a character literal and returns its character.
  char takeChar();

  // An opening bracket consumed, counted against maxNesting; and its closer.
  void open(char c) {
    expectPunct(c);
    if (++depth_ > maxNesting) fail();
  }
  void close(char c) {
    expectPunct(c);
    --depth_;
  }

  // Any value: wrapping parentheses, then core(p) with p the precedence in
  // effect (0 inside parentheses, else prec), then the closing parentheses.
  template <class F>
  void value(int prec, F&& core) {
    int wrappers = 0;
    while (peekPunct('(')) {
      open('(');
      ++wrappers;
    }
    core(wrappers > 0 ? precTop : prec);
    for (; wrappers > 0; --wrappers) close(')');
  }

  // A tuple: "(" elements ")", where elements() reads the elements and the
  // commas between them; wrapping parentheses are allowed around it.
  template <class F>
  void tuple(F&& elements) {
    int wrappers = 0;
    while (!tupleOpensHere()) {
      open('(');
      ++wrappers;
    }
    open('(');
    elements();
    close(')');
    for (; wrappers > 0; --wrappers) close(')');
  }

  // A list: "[" "]" or "[" element ("," element)* "]"; element() reads one.
  template <class F>
  void list(int prec, F&& element) {
    value(prec, [&](int) {
      open('[');
      if (!peekPunct(']')) {
        element();
        while (acceptPunct(',')) element();
      }
      close(']');
    });
  }

 private:
  // At a "(": whether it is a tuple's own parenthesis rather than a wrapper.
  bool tupleOpensHere();
  // Whether the next token after the "(" at `at` is "(" too.
  bool opensOnParenthesis(std::size_t at) const;
  bool groupHasTopLevelComma(std::size_t at);

  std::string_view text_;
  Token token_;
  std::string string_;  // the characters of token_ when it is a string literal
  int depth_ = 0;
  // The answers of the last walk ahead, which covered the text between
  // walkFrom_ and walkTo_: the group of a "(" at an offset o strictly inside
  // has a top-level comma when bit o - walkFrom_ is set (bits past the end
  // are clear). The reading passes the whole span before it needs another
  // walk, so each walk replaces the answers of the one before.
  std::size_t walkFrom_ = 0;
  std::size_t walkTo_ = 0;
  std::vector<bool> commaBits_;
};

// Runs read on a reader over the whole text; the text must then hold nothing
// but white space. Throws ParseFailure (no reading) otherwise. The reader
// decides every step, so a text never has two readings.
template <class F>
void readWhole(std::string_view text, F&& read) {
  bool complete = false;
  try {
    Reader reader(text);
    read(reader);
    complete = reader.atEnd();
  } catch (const detail::NoReadingSignal&) {
  }
  if (!complete) throw ParseFailure(ParseFailure::Kind::NoReading);
}

}  // namespace quill::text
