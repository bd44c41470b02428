#pragma once
// Inputs that must be regular files. The open never waits (a FIFO without a
// writer would block it forever, a device may have effects of its own), and
// the check is made on what was opened, so nothing can be swapped in between.
#include <string>
#include <variant>

#include "util/file_handle.hpp"

namespace quill {

struct OpenFailure {
  enum Kind { Missing, NotRegular, Unreadable } kind;
  int error = 0;  // errno of the failed open or examination, 0 when none

  // "no such file", "not a regular file" or the system's reason.
  std::string text() const;
};

// The file opened for reading in binary mode, or why it was not.
std::variant<OpenFailure, FileHandle> openRegularFile(const std::string& path);

// Whether path names a regular file (symbolic links followed); a path that
// cannot be examined is none.
bool isRegularFile(const std::string& path);

}  // namespace quill
