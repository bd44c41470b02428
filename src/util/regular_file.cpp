#include "util/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quill {
namespace {

OpenFailure refused(int fd, OpenFailure failure) {
  ::close(fd);
  return failure;
}

}  // namespace

std::string OpenFailure::text() const {
  if (kind == NotRegular) return "not a regular file";
  return std::strerror(error);
}

std::variant<OpenFailure, FileHandle> openRegularFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return OpenFailure{OpenFailure::Missing, errno};
  if (!S_ISREG(st.st_mode)) return OpenFailure{OpenFailure::NotRegular};
  // What is opened may no longer be what was looked at: the flags keep a FIFO
  // or a terminal swapped in from making the open wait or taking it over.
  const int fd = openWaitingForLeases(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OpenFailure{OpenFailure::Unreadable, errno};
  return adoptRegularFile(fd);
}

std::variant<OpenFailure, FileHandle> adoptRegularFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refused(fd, {OpenFailure::Unreadable, errno});
  if (!S_ISREG(st.st_mode)) return refused(fd, {OpenFailure::NotRegular});
  // Reads of a regular file never wait anyway; clearing the flag keeps them
  // ordinary blocking reads.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return refused(fd, {OpenFailure::Unreadable, errno});
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) return refused(fd, {OpenFailure::Unreadable, errno});
  return FileHandle(f);
}

int openWaitingForLeases(const std::string& path, int flags, mode_t mode) {
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0 && errno == EWOULDBLOCK && (flags & O_NONBLOCK) != 0) {
    return ::open(path.c_str(), flags & ~O_NONBLOCK, mode);
  }
  return fd;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace quill
