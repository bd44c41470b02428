#pragma once
// Status lines and messages: one line on standard output, flushed at once so
// that the order holds even when the process ends right after.
#include <optional>
#include <string>
#include <string_view>

namespace quill {

void printLine(std::string_view line);
void printErrorLine(std::string_view line);  // standard error

// Flushes and closes standard output (once; later calls find nothing to do).
// Nothing when everything written there went through; otherwise "write
// error", with the system's reason when one is known. As in GNU tools, a
// standard output that was never open is no loss when nothing was written.
std::optional<std::string> closeStandardOutput();

}  // namespace quill
