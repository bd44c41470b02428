#pragma once
// A message that is one line by design (a tool's error, the archive layer's
// fatal line) stays one line when it carries a name from outside the program:
// an argument, a path, a member name read from an archive.
#include <string>
#include <string_view>

namespace quill {

// text with every control character (codes 0 to 31 and 127) written as an
// escape: \a \b \t \n \v \f \r, or \x and two hex digits for the others.
// Everything else, backslashes and UTF-8 included, stays as it is, so a name
// without control characters reads the same.
std::string oneLine(std::string_view text);

}  // namespace quill
