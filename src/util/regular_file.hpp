#pragma once
// Inputs that must be regular files. Anything else is refused before it is
// opened: opening a device has effects of its own (a terminal is made, a tape
// rewinds), and opening a FIFO releases a writer that waits for a reader. The
// open never waits either, but for a lease as the plain open does, and what
// was opened is checked again, so nothing can be swapped in between.
#include <sys/types.h>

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

// open(path, flags, mode), waiting where a plain open waits: a lease (a file
// server's client that caches the file) makes an open with O_NONBLOCK fail at
// once instead of waiting for its holder to let go, so it is made again
// without the flag.
int openWaitingForLeases(const std::string& path, int flags, mode_t mode = 0);

// Whether path names a regular file (symbolic links followed); a path that
// cannot be examined is none.
bool isRegularFile(const std::string& path);

}  // namespace quill
