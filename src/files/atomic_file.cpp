#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "util/errors.hpp"

namespace quill::files {
namespace {

namespace fs = std::filesystem;

IoError ioFailure(const std::string& what, const std::string& path, int error) {
  return IoError("cannot " + what + " " + path + ": " + std::strerror(error));
}

std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

std::string tempName(const std::string& path, int attempt) {
  return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

// Tries the temp names beside path in turn until `take` takes one (it fails
// with EEXIST while the name is in use) and returns that name.
template <typename Take>
std::string takeTempName(const std::string& path, Take take) {
  for (int attempt = 0;; ++attempt) {
    std::string name = tempName(path, attempt);
    if (take(name)) return name;
    if (errno != EEXIST || attempt >= 100) throw ioFailure("write", path, errno);
  }
}

// The process id in "<file name>.tmp<pid>-<n>", or 0 when name is no such name.
pid_t writerOf(const std::string& name, const std::string& fileName) {
  const std::string prefix = fileName + ".tmp";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  pid_t pid = 0;
  auto [dash, err] = std::from_chars(first, last, pid);
  if (err != std::errc() || pid <= 0 || dash == last || *dash != '-' || dash + 1 == last) return 0;
  unsigned attempt = 0;
  auto [end, err2] = std::from_chars(dash + 1, last, attempt);
  return err2 == std::errc() && end == last ? pid : 0;
}

// Temp files of this path left by writers that were killed before they could
// remove them. A live process keeps its own (pid reuse errs on keeping).
void removeStaleTemps(const std::string& path) {
  const std::string fileName = fs::path(path).filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = writerOf(it->path().filename().string(), fileName);
    if (pid != 0 && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  removeStaleTemps(path_);
  // Unnamed until commit: nothing to clean up after any interruption.
  fd_ = ::open(folderOf(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ < 0) createNamed();
}

void AtomicFile::createNamed() {
  tempPath_ = takeTempName(path_, [this](const std::string& name) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd_ >= 0;
  });
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  }
}

void AtomicFile::write(const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd_, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw ioFailure("write", path_, n < 0 ? errno : ENOSPC);
    data += n;
    length -= std::size_t(n);
  }
}

void AtomicFile::write(std::string_view bytes) {
  write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Gives the complete unnamed file a temp name beside the path; rename then
// replaces the old file in one step (a link cannot replace a file).
void AtomicFile::linkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  tempPath_ = takeTempName(path_, [&](const std::string& name) {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  });
}

void AtomicFile::commit() {
  if (::fsync(fd_) != 0) throw ioFailure("write", path_, errno);
  if (tempPath_.empty()) linkUnnamed();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(tempPath_.c_str());
    throw ioFailure("write", path_, error);
  }
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempPath_.c_str());
    throw ioFailure("replace", path_, error);
  }
}

void replaceFile(const std::string& path, std::string_view bytes) {
  AtomicFile out(path);
  out.write(bytes);
  out.commit();
}

}  // namespace quill::files
