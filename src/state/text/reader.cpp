#include "state/text/reader.hpp"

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
  const std::size_t at = token_.begin;
  if (!opensOnParenthesis(at)) return true;
  if (at > walkFrom_ && at < walkTo_) {
    const std::size_t bit = at - walkFrom_;
    return bit < commaBits_.size() && commaBits_[bit];
  }
  return groupHasTopLevelComma(at);
}

bool Reader::groupHasTopLevelComma(std::size_t at) {
  // Walks the group once. Every group that closes inside it gets its answer
  // (a set bit when it has a comma), so that nested wrappers are never walked
  // twice; one left open by broken text has none, and so reads as a wrapper,
  // which fails like any other path through it.
  struct Open {
    char closer;
    std::size_t offset;
    bool comma;
  };
  std::vector<Open> stack;
  walkFrom_ = at;
  commaBits_.clear();
  std::size_t pos = at;
  bool comma = false;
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
      if (stack.size() == 1) {
        comma = true;
        break;
      }
    } else if (c == ')' || c == ']' || c == '}') {
      // A closer of the wrong kind leaves the group unreadable either way.
      if (stack.back().closer != c) break;
      const Open done = stack.back();
      stack.pop_back();
      if (stack.empty()) {
        comma = done.comma;
        break;
      }
      if (c == ')' && done.comma) {
        const std::size_t bit = done.offset - at;
        if (bit >= commaBits_.size()) commaBits_.resize(bit + 1);
        commaBits_[bit] = true;
      }
    }
  }
  walkTo_ = pos;
  return comma;
}

}  // namespace quill::text
