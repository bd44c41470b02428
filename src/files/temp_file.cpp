#include "files/temp_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "files/raw_io.hpp"

namespace quill::files {
namespace {

constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz234567";
constexpr std::size_t randomLength = 12;
constexpr int attempts = 100;

std::string randomTempName() {
  std::random_device source;
  std::string name(tempPrefix);
  std::uint64_t bits = (std::uint64_t(source()) << 32) | source();
  for (std::size_t i = 0; i < randomLength; ++i, bits >>= 5) name += letters[bits & 31];
  return name;
}

// Whether the name in the folder is still the file open as fd.
bool namesFile(int folder, const std::string& name, int fd) {
  struct stat byName {}, byFd {};
  return ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &byFd) == 0 &&
         sameFile(byName, byFd);
}

std::string linkTo(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether nameTemp can reach the unnamed file open as fd.
bool nameable(int fd) {
  struct stat byLink {}, byFd {};
  return ::fstatat(AT_FDCWD, linkTo(fd).c_str(), &byLink, 0) == 0 && ::fstat(fd, &byFd) == 0 &&
         sameFile(byLink, byFd);
}

// Whether a file may be a temporary that a killed save of ours left: a
// regular file of this user's that is not the one being saved (own, where
// there is one). A temporary keeps its maker as owner until its writer gives
// it the final file's, just before the rename; one that a root save killed
// in between has another owner and stays, as everything of another user's
// must, since root may remove anything, even in a sticky folder.
bool mayBeStale(const struct stat& st, const struct stat* own) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (own == nullptr || !sameFile(st, *own));
}

// The file named name in the folder where it may be stale, opened for
// locking without needing to read it (a killed save of a write-only file
// leaves one that only its owner may write); -1 for anything else. It is
// looked at before it is opened, so a FIFO or a device is never opened.
int openCandidate(int folder, const std::string& name, const struct stat* own) {
  struct stat byName {}, byFd {};
  if (::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0 || !mayBeStale(byName, own)) return -1;
  constexpr int how = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(folder, name.c_str(), O_RDONLY | how);
  if (fd < 0 && errno == EACCES) fd = ::openat(folder, name.c_str(), O_WRONLY | how);
  if (fd < 0) return -1;
  if (::fstat(fd, &byFd) != 0 || !sameFile(byName, byFd) || !mayBeStale(byFd, own)) {  // changed meanwhile
    ::close(fd);
    return -1;
  }
  return fd;
}

TempFile failure(int error) { return {-1, {}, error}; }

}  // namespace

bool isTempName(std::string_view name) {
  return name.size() == tempPrefix.size() + randomLength && name.substr(0, tempPrefix.size()) == tempPrefix &&
         std::all_of(name.begin() + long(tempPrefix.size()), name.end(),
                     [](char c) { return letters.find(c) != std::string_view::npos; });
}

TempFile makeUnnamedTemp(int folder, mode_t mode) {
  // Locked before it can ever have a name.
  const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (fd < 0) return failure(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && nameable(fd)) return {fd, {}, 0};
  ::close(fd);
  return failure(EOPNOTSUPP);
}

TempFile makeTemp(int folder, mode_t mode) {
  TempFile unnamed = makeUnnamedTemp(folder, mode);
  return unnamed.fd >= 0 ? unnamed : makeNamedTemp(folder, mode);
}

TempFile makeNamedTemp(int folder, mode_t mode) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string name = randomTempName();
    const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return failure(errno);
    if (fd < 0) continue;
    // Between the create and the lock another save may have taken it for
    // stale; then that save holds the lock or has removed the name.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesFile(folder, name, fd)) return {fd, std::move(name), 0};
    ::close(fd);
  }
  return failure(EEXIST);
}

int nameTemp(TempFile& temp, int folder) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string name = randomTempName();
    const int error = linkTemp(temp, folder, name);
    if (error == 0) temp.name = std::move(name);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int linkTemp(const TempFile& temp, int folder, const std::string& name) {
  return ::linkat(AT_FDCWD, linkTo(temp.fd).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

void removeStaleTemps(int folder, int own) {
  struct stat ownStat {};
  if (own >= 0 && ::fstat(own, &ownStat) != 0) return;  // cannot tell it from the others
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!isTempName(name)) continue;
    const int fd = openCandidate(listing, name, own >= 0 ? &ownStat : nullptr);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesFile(listing, name, fd)) ::unlinkat(listing, name.c_str(), 0);
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace quill::files
