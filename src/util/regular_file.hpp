#pragma once
// Inputs that must be regular files. Anything else is refused before it is
// opened: opening a device has effects of its own (a terminal is made, a tape
// rewinds), and opening a FIFO releases a writer that waits for a reader. The
// open never waits either, but for a lease as the plain open does, and what
// was opened is checked again, so nothing can be swapped in between.
#include <string>
#include <variant>

#include "util/file_handle.hpp"

namespace quill {

struct OpenFailure {
  enum Kind { Missing, NotRegular, Unreadable } kind;
  int error = 0;  // errno of the failed examination or open; 0 for NotRegular

  // "not a regular file", or the system's reason ("No such file or directory").
  std::string text() const;
};

// The file opened for reading in binary mode, or why it was not. Missing: the
// path could not be examined; Unreadable: it names a regular file that could
// not be opened.
std::variant<OpenFailure, FileHandle> openRegularFile(const std::string& path);

// The opened descriptor fd as a file, when it is a regular one; otherwise fd
// is closed and the failure says why.
std::variant<OpenFailure, FileHandle> adoptRegularFile(int fd);

// Whether path names a regular file (symbolic links followed); a path that
// cannot be examined is none.
bool isRegularFile(const std::string& path);

}  // namespace quill
