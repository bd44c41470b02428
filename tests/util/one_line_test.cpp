// Messages stay one line whatever names they carry.
#include "util/one_line.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

TEST(OneLine, EscapesControlCharactersOnly) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Shaders/plain.vsh", "Shaders/plain.vsh"},
      {"a\nb", "a\\nb"},
      {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x01\x06\x0e\x1b\x1f", "\\x01\\x06\\x0e\\x1b\\x1f"},
      {"del\x7f", "del\\x7f"},
      // Kept: the space, the backslash, the last printable character and UTF-8.
      {" Dir\\x ~", " Dir\\x ~"},
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \x80\xff", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \x80\xff"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(oneLine(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace quill
