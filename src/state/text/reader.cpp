#include "state/text/reader.hpp"

#include <vector>

namespace quill::text {

Reader::Reader(std::string_view text) : text_(text) { token_ = lexToken(text_, 0, &string_); }

void Reader::fail() const { throw detail::NoReadingSignal{}; }

std::string_view Reader::tokenText() const {
  return text_.substr(token_.begin, token_.end - token_.begin);
}

void Reader::advance() {
  if (token_.kind == TokenKind::End) fail();
  token_ = lexToken(text_, token_.end, &string_);
}

bool Reader::peekPunct(char c) const {
  return token_.kind == TokenKind::Punct && text_[token_.begin] == c;
}

bool Reader::acceptPunct(char c) {
  if (!peekPunct(c)) return false;
  advance();
  return true;
}

void Reader::expectPunct(char c) {
  if (!acceptPunct(c)) fail();
}

void Reader::expectIdentifier(std::string_view name) {
  if (token_.kind != TokenKind::Identifier || tokenText() != name) fail();
  advance();
}

std::string_view Reader::identifier() {
  if (token_.kind != TokenKind::Identifier) fail();
  const std::string_view name = tokenText();
  advance();
  return name;
}

bool Reader::acceptSymbol(std::string_view s) {
  if (token_.kind != TokenKind::Symbol || tokenText() != s) return false;
  advance();
  return true;
}

void Reader::expectSymbol(std::string_view s) {
  if (!acceptSymbol(s)) fail();
}

std::string Reader::takeString() {
  if (token_.kind != TokenKind::String) fail();
  std::string s = std::move(string_);
  advance();
  return s;
}

char Reader::takeChar() {
  if (token_.kind != TokenKind::Char) fail();
  const char c = static_cast<char>(token_.character);
  advance();
  return c;
}

void Reader::open(char c) {
  expectPunct(c);
  if (++depth_ > maxNesting) fail();
}

void Reader::close(char c) {
  expectPunct(c);
  --depth_;
}

bool Reader::tupleOpensHere() {
  if (!peekPunct('(')) fail();
  // A wrapper holds one value of the tuple type, which itself starts with
  // "("; anything else after this "(" makes it the tuple's own.
  const Token next = lexToken(text_, token_.end, nullptr);
  if (next.kind != TokenKind::Punct || text_[next.begin] != '(') return true;
  return groupHasTopLevelComma(token_.begin);
}

bool Reader::groupHasTopLevelComma(std::size_t at) {
  if (const auto found = commaGroups_.find(at); found != commaGroups_.end()) return found->second;
  // Walks the group once, remembering every "(" group that closes inside
  // it, so that the wrappers nested in it are never walked again.
  struct Open {
    char closer;
    std::size_t offset;
    bool comma;
  };
  std::vector<Open> stack;
  std::size_t pos = at;
  for (;;) {
    const Token t = lexToken(text_, pos, nullptr);
    pos = t.end;
    if (t.kind == TokenKind::End) break;
    if (t.kind != TokenKind::Punct) continue;
    const char c = text_[t.begin];
    if (c == '(' || c == '[' || c == '{') {
      if (stack.size() >= std::size_t(maxNesting)) fail();
      stack.push_back({c == '(' ? ')' : c == '[' ? ']' : '}', t.begin, false});
    } else if (c == ',') {
      stack.back().comma = true;
      if (stack.size() == 1) return commaGroups_[at] = true;
    } else if (c == ')' || c == ']' || c == '}') {
      // A closer of the wrong kind leaves the group unreadable either way.
      if (stack.back().closer != c) break;
      const Open done = stack.back();
      stack.pop_back();
      if (c == ')') commaGroups_[done.offset] = done.comma;
      if (stack.empty()) return done.comma;
    }
  }
  // Unclosed or broken: no reading takes either path through it.
  for (const Open& o : stack) {
    if (o.closer == ')') commaGroups_.emplace(o.offset, false);
  }
  return false;
}

}  // namespace quill::text
