#pragma once
// Status lines and messages: one line on standard output, flushed at once so
// that the order holds even when the process ends right after.
#include <string_view>

namespace quill {

void printLine(std::string_view line);
void printErrorLine(std::string_view line);  // standard error

}  // namespace quill
