#include "files/in_place.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/allocation.hpp"
#include "files/save_lock.hpp"

namespace quill::files {
namespace {

// 0 or the errno; a write that makes no progress ran out of room.
int writeAllAt(int fd, const char* data, std::size_t length, off_t at) {
  while (length > 0) {
    const ssize_t n = ::pwrite(fd, data, length, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    data += n;
    at += n;
    length -= std::size_t(n);
  }
  return 0;
}

// Writes the text's bytes [from, from + length) to the same place in target.
int writeRange(const NewText& text, off_t from, off_t length, int target) {
  if (text.fd < 0) return writeAllAt(target, text.bytes.data() + from, std::size_t(length), from);
  char buffer[1 << 16];
  for (off_t at = from, end = from + length; at < end;) {
    const ssize_t n = ::pread(text.fd, buffer, std::size_t(std::min<off_t>(sizeof buffer, end - at)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;  // the text's file shrank under us
    if (const int error = writeAllAt(target, buffer, std::size_t(n), at)) return error;
    at += n;
  }
  return 0;
}

int lengthOf(const NewText& text, off_t& length) {
  struct stat st {};
  if (text.fd >= 0 && ::fstat(text.fd, &st) != 0) return errno;
  length = text.fd >= 0 ? st.st_size : off_t(text.bytes.size());
  return 0;
}

// Makes the room for the text's `length` bytes certain. Its bytes from
// `placedFrom` on are in place when it returns 0.
int reserveRoom(int target, const NewText& text, off_t length, off_t& placedFrom) {
  placedFrom = length;
  if (length == 0 || ::fallocate(target, 0, 0, length) == 0) return 0;
  if (errno != EOPNOTSUPP) return errno;
  // No reservation: the bytes past the old end go first, which overwrites
  // nothing, and the old bytes only where writing over them takes no room.
  struct stat st {};
  if (::fstat(target, &st) != 0) return errno;
  const off_t old = st.st_size;
  if (!rewritesInPlace(target, std::min(old, length))) return EOPNOTSUPP;
  if (length <= old) return 0;
  int error = writeRange(text, old, length - old, target);
  if (error == 0 && ::fsync(target) != 0) error = errno;
  if (error != 0) {
    (void)::ftruncate(target, old);
    return error;
  }
  placedFrom = old;
  return 0;
}

int lockedWrite(int target, const NewText& text) {
  off_t length = 0, placedFrom = 0;
  if (const int error = lengthOf(text, length)) return error;
  if (const int error = reserveRoom(target, text, length, placedFrom)) return error;
  if (const int error = writeRange(text, 0, placedFrom, target)) return error;
  if (::ftruncate(target, length) != 0 || ::fsync(target) != 0) return errno;
  return 0;
}

}  // namespace

int writeInPlace(int target, const NewText& text) {
  if (const int error = lockForSaving(target)) return error;
  const int error = lockedWrite(target, text);
  unlockAfterSaving(target);
  return error;
}

}  // namespace quill::files
