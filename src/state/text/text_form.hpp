#pragma once
// The text form of values: how a type is printed and read.
//
// A type T takes part by specialising TextForm<T> with
//   static void format(std::string& out, const T& value, int prec);
//   static void parse(Reader& in, int prec, T& value);
// where prec is the context precedence: precTop (0) at the top of a text, for
// a record field, a tuple or list element and inside parentheses; precArg
// (11) for a constructor's argument. The printer appends the value's text,
// wrapped in parentheses where the context needs them; the reader fills value
// or calls in.fail(). The building blocks are in values.hpp.
#include <optional>
#include <string>
#include <string_view>

#include "state/text/reader.hpp"

namespace quill::text {

template <class T>
struct TextForm;

template <class T>
void formatText(std::string& out, const T& value, int prec) {
  TextForm<T>::format(out, value, prec);
}

template <class T>
void parseText(Reader& in, int prec, T& value) {
  TextForm<T>::parse(in, prec, value);
}

// The plain text of a value: its form at precedence 0.
template <class T>
std::string printText(const T& value) {
  std::string out;
  formatText(out, value, precTop);
  return out;
}

// The one value that the whole text holds (white space around it allowed);
// throws ParseFailure otherwise.
template <class T>
T readWholeText(std::string_view text) {
  T value{};
  readWhole(text, [&](Reader& in) { parseText(in, precTop, value); });
  return value;
}

// The value when the text holds exactly one and nothing after it, not even a
// blank; no value otherwise.
template <class T>
std::optional<T> readMaybe(std::string_view text) {
  if (!text.empty() && isWhiteSpace(text.back())) return std::nullopt;
  try {
    return readWholeText<T>(text);
  } catch (const ParseFailure&) {
    return std::nullopt;
  }
}

}  // namespace quill::text
