#include "state/text/reader.hpp"

#include <vector>

namespace quill::text {

Reader::Reader(std::string_view text) : text_(text) { token_ = lexToken(text_, 0, &string_); }

void Reader::fail() const { throw detail::NoReadingSignal{}; }

void Reader::expectFieldHead(std::string_view name, bool first) {
  // The printer's own spelling ", name = " is taken in one step: the blanks
  // end the name and the "=" just as the token rules would.
  auto spelled = [&](std::size_t at, std::string_view s) {
    return at <= text_.size() && text_.size() - at >= s.size() && text_.compare(at, s.size(), s) == 0;
  };
  std::size_t at = token_.begin;
  if (!first && spelled(at, ", ")) at += 2;
  if ((first || at != token_.begin) && spelled(at, name) && spelled(at + name.size(), " = ")) {
    token_ = lexToken(text_, at + name.size() + 3, &string_);
    return;
  }
  if (!first) expectPunct(',');
  expectIdentifier(name);
  expectSymbol("=");
}

void Reader::takeString(std::string& s) {
  if (token_.kind != TokenKind::String) fail();
  s.swap(string_);  // the old buffer of s decodes the next literal
  advance();
}

char Reader::takeChar() {
  if (token_.kind != TokenKind::Char) fail();
  const char c = static_cast<char>(token_.character);
  advance();
  return c;
}

bool Reader::opensOnParenthesis(std::size_t at) const {
  std::size_t next = at + 1;
  while (next < text_.size() && isWhiteSpace(text_[next])) ++next;
  return next < text_.size() && text_[next] == '(';
}

bool Reader::tupleOpensHere() {
  if (!peekPunct('(')) fail();
  // A wrapper holds one value of the tuple type, which itself starts with
  // "("; anything else after this "(" makes it the tuple's own.
  if (!opensOnParenthesis(token_.begin)) return true;
  if (const auto found = commaGroups_.find(token_.begin); found != commaGroups_.end()) {
    const bool comma = found->second;
    commaGroups_.erase(found);  // each "(" is decided once
    return comma;
  }
  return groupHasTopLevelComma(token_.begin);
}

bool Reader::groupHasTopLevelComma(std::size_t at) {
  // Walks the group once. The groups inside it that open on "(" as well are
  // the ones whose question may come up later: their answers are kept, so
  // that nested wrappers are never walked twice.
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
      if (stack.size() == 1) return true;
    } else if (c == ')' || c == ']' || c == '}') {
      // A closer of the wrong kind leaves the group unreadable either way.
      if (stack.back().closer != c) break;
      const Open done = stack.back();
      stack.pop_back();
      if (stack.empty()) return done.comma;
      if (c == ')' && opensOnParenthesis(done.offset)) commaGroups_[done.offset] = done.comma;
    }
  }
  // Unclosed or broken: no reading takes either path through it.
  for (const Open& o : stack) {
    if (o.closer == ')' && o.offset != at && opensOnParenthesis(o.offset)) commaGroups_.emplace(o.offset, false);
  }
  return false;
}

}  // namespace quill::text
