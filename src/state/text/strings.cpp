/*
 * Writes strings in the quoted form and reads single escapes back. appendQuoted copies runs of
 * plain bytes at once and escapes the rest using the shared control-name table. readEscape tries
 * the single-character escapes first, then decimal codes, then the longest matching control name.
 */
#include "state/text/strings.hpp"

#include <array>

namespace quill::text {
namespace {

// Escape names of the control characters; 7..13 use their letter escapes.
constexpr std::array<std::string_view, 32> controlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",  "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool plain(unsigned char c) { return c >= 32 && c <= 126 && c != '"' && c != '\\'; }

}  // namespace

void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t run = i;
    while (run < s.size() && plain(static_cast<unsigned char>(s[run]))) ++run;
    out.append(s.data() + i, run - i);
    if (run == s.size()) break;
    i = run;
    const auto c = static_cast<unsigned char>(s[i++]);
    out += '\\';
    if (c == '"' || c == '\\') {
      out += static_cast<char>(c);
    } else if (c < 32) {
      // Codes 7 to 13 index single letters, giving escapes such as \n; the other codes give names
      // such as \SOH.
      out += controlNames[c];
      if (c == 14 && i < s.size() && s[i] == 'H') out += "\\&";
    } else if (c == 127) {
      out += "DEL";
    } else {
      char digits[3] = {char('0' + c / 100), char('0' + c / 10 % 10), char('0' + c % 10)};
      out.append(digits, 3);
      // Codes reaching this branch are 128 to 255, always three digits. Byte 200 followed by '5'
      // is written \200\&5, because \2005 would read as one code above 255.
      if (i < s.size() && isDigit(s[i])) out += "\\&";
    }
  }
  out += '"';
}

bool readEscape(std::string_view text, std::size_t pos, std::size_t& next, int& code) {
  std::size_t i = pos + 1;
  if (i >= text.size()) return false;
  const char c = text[i];
  switch (c) {
    // \' is read here in strings too, though appendQuoted never writes it.
    case '"': case '\\': case '\'': code = c; next = i + 1; return true;
    case '&': code = -1; next = i + 1; return true;
    case 'a': code = 7; next = i + 1; return true;
    case 'b': code = 8; next = i + 1; return true;
    case 't': code = 9; next = i + 1; return true;
    case 'n': code = 10; next = i + 1; return true;
    case 'v': code = 11; next = i + 1; return true;
    case 'f': code = 12; next = i + 1; return true;
    case 'r': code = 13; next = i + 1; return true;
    default: break;
  }
  if (isDigit(c)) {
    int value = 0;
    while (i < text.size() && isDigit(text[i])) {
      value = value * 10 + (text[i] - '0');
      // Rejecting as soon as the value passes 255 also keeps a long digit run from overflowing.
      if (value > 255) return false;
      ++i;
    }
    code = value;
    next = i;
    return true;
  }
  // The longest name that matches: \SOH is SOH, never SO and 'H'.
  const std::string_view rest = text.substr(i);
  int best = -1;
  std::size_t bestLength = 0;
  auto consider = [&](std::string_view name, int value) {
    // Only a strictly longer match replaces the best one: before SOH, both SO (14) and SOH (1)
    // match, and SOH wins.
    if (name.size() > bestLength && rest.substr(0, name.size()) == name) {
      best = value;
      bestLength = name.size();
    }
  };
  for (int k = 0; k < 32; ++k) {
    // Single-letter names are skipped because the switch above already handled those escapes.
    if (controlNames[static_cast<std::size_t>(k)].size() > 1) consider(controlNames[static_cast<std::size_t>(k)], k);
  }
  consider("DEL", 127);
  if (best < 0) return false;
  code = best;
  next = i + bestLength;
  return true;
}

}  // namespace quill::text
