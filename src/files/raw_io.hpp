#pragma once
// The small system-call helpers that the save code shares.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace quill::files {

inline bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of data at offset `at` (at the file position where at < 0); 0 or
// the errno. A write that makes no progress ran out of room.
int writeAll(int fd, const void* data, std::size_t length, off_t at = -1);

// Closes fd if open and marks it so.
void closeQuietly(int& fd);

}  // namespace quill::files
