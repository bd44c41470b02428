/*
 * Loops write or pwrite until every byte is out, retrying interrupted calls and counting a write
 * of zero bytes as lack of room; closeQuietly leaves fd at -1, so a second call does nothing.
 */
#include "files/raw_io.hpp"

#include <unistd.h>

#include <cerrno>

namespace quill::files {

int writeAll(int fd, const void* data, std::size_t length, off_t at) {
  const char* from = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = at < 0 ? ::write(fd, from, length) : ::pwrite(fd, from, length, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    from += n;
    length -= std::size_t(n);
    if (at >= 0) at += n;
  }
  return 0;
}

void closeQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace quill::files
