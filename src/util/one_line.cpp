/*
 * Escapes control bytes so any text prints on one line.
 */
#include "util/one_line.hpp"

namespace quill {

std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) {
      out += c;
    } else if (code >= 7 && code <= 13) {
      out += '\\';
      // Codes 7 to 13 map onto these letters: newline, code 10, takes index 3 and prints as
      // backslash-n.
      out += "abtnvfr"[code - 7];
    } else {
      out += "\\x";
      out += "0123456789abcdef"[code >> 4];
      out += "0123456789abcdef"[code & 15];
    }
  }
  return out;
}

}  // namespace quill
