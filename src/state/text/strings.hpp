#pragma once
// The string rule: a string is written in double quotes, characters 32..126
// as themselves except '"' and '\', everything else as an escape:
//   \"  \\  \a \b \t \n \v \f \r (7..13)  \DEL (127)
//   \NUL \SOH ... \ACK (0..6), \SO (14), \SI ... \US (15..31)
//   \<decimal code> for 128..255, followed by \& when a digit comes next
//   \SO is followed by \& when an 'H' comes next (else it would read as \SOH)
// Reading accepts these escapes, \' and the empty \& (in strings only), and
// any other byte as itself; a code above 255 or any other escape does not read.
#include <cstddef>
#include <string>
#include <string_view>

namespace quill::text {

// Appends the quoted form of s.
void appendQuoted(std::string& out, std::string_view s);

// Reads the escape whose backslash is at text[pos]. On success returns true,
// sets next past it and code to the character, or to -1 for the empty \&.
bool readEscape(std::string_view text, std::size_t pos, std::size_t& next, int& code);

}  // namespace quill::text
