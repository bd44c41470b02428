#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "files/in_place.hpp"
#include "util/errors.hpp"

namespace quill::files {
namespace {

namespace fs = std::filesystem;

constexpr int maxLinks = 40;  // as the kernel follows

IoError ioFailure(const std::string& what, const std::string& path, int error) {
  return IoError("cannot " + what + " " + path + ": " + std::strerror(error));
}

// A path ending in "/", "." or ".." names a folder, where the plain open
// makes no file: it fails with the reason it meets first, which this gives.
// 0 for any other path.
int folderPathFailure(const std::string& path) {
  const fs::path p = path;
  const std::string name = p.filename().string();
  fs::path walked;  // what the open must pass through before it fails
  if (name.empty()) {
    walked = p.parent_path().parent_path();
  } else if (name == "." || name == "..") {
    walked = p.parent_path();
  } else {
    return 0;
  }
  const int fd = ::open(walked.empty() ? "." : walked.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return EISDIR;
}

// The folder and the name in it that an open of path reaches: symbolic links
// in the last component followed (those in the folder part lead to the same
// folder either way).
std::pair<std::string, std::string> finalName(const std::string& path) {
  fs::path p = path;
  for (int links = 0;; ++links) {
    std::error_code notALink;
    const fs::path next = fs::read_symlink(p, notALink);
    if (notALink) break;
    if (links == maxLinks) throw ioFailure("write", path, ELOOP);
    p = p.parent_path() / next;  // an absolute next replaces the whole
  }
  const std::string name = p.filename().string();
  if (name.empty() || name == "." || name == "..") throw ioFailure("write", path, EISDIR);  // a link leads there
  return {p.has_parent_path() ? p.parent_path().string() : ".", name};
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether a failure to make or rename a temporary only means the folder may
// not be changed, though the file itself may be written.
bool folderRefused(int error) { return error == EACCES || error == EPERM || error == EROFS || error == EBUSY; }

// 0 or the errno.
int writeAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    data += n;
    length -= std::size_t(n);
  }
  return 0;
}

void closeQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The protection a plain open would give a new file in the folder (its mode
// after the user's mask or the folder's default ACL, and that ACL), read off
// an empty temporary made as that open would make the file.
Protection freshProtection(int folder, const std::string& path) {
  TempFile probe = makeTemp(folder, 0666);
  if (probe.fd < 0) throw ioFailure("write", path, probe.error);
  Protection fresh;
  const int error = readProtection(probe.fd, fresh);
  if (!probe.name.empty()) ::unlinkat(folder, probe.name.c_str(), 0);
  ::close(probe.fd);
  if (error != 0) throw ioFailure("write", path, error);
  return fresh;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  try {
    chooseWay();
  } catch (...) {
    closeQuietly(target_);
    closeQuietly(folder_);
    throw;
  }
}

void AtomicFile::chooseWay() {
  if (path_.empty()) throw ioFailure("write", path_, ENOENT);
  if (const int error = folderPathFailure(path_)) throw ioFailure("write", path_, error);
  // No O_CREAT: a file that is not there yet appears only on commit. Without
  // a reader, a FIFO fails here instead of waiting for one.
  target_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (target_ < 0 && errno != ENOENT) throw ioFailure("write", path_, errno);
  struct stat st {};
  if (target_ >= 0) {
    if (::fstat(target_, &st) != 0 || ::fcntl(target_, F_SETFL, 0) != 0) throw ioFailure("write", path_, errno);
    if (!S_ISREG(st.st_mode)) {
      way_ = Way::Through;
      return;
    }
  }

  auto [folder, name] = finalName(path_);
  finalName_ = std::move(name);
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0 && target_ >= 0) {
    way_ = Way::InPlace;
    return;
  }
  if (folder_ < 0) throw ioFailure("write", path_, errno);
  removeStaleTemps(folder_);

  struct stat byName {};
  const bool stillThere = ::fstatat(folder_, finalName_.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0;
  if (target_ >= 0 && (st.st_nlink > 1 || !stillThere || !sameFile(st, byName) || !readProtection())) {
    // Other names must see the new text too (or the name moved on meanwhile,
    // or what guards the file could not be carried over to another).
    way_ = Way::InPlace;
    return;
  }
  if (target_ < 0) protection_ = freshProtection(folder_, path_);
  temp_ = makeTemp(folder_);
  if (temp_.fd < 0 && target_ >= 0 && folderRefused(temp_.error)) {
    way_ = Way::InPlace;
    return;
  }
  if (temp_.fd < 0) throw ioFailure("write", path_, temp_.error);
  way_ = Way::Replace;
}

bool AtomicFile::readProtection() { return files::readProtection(target_, protection_) == 0; }

AtomicFile::~AtomicFile() {
  if (temp_.fd >= 0 && !temp_.name.empty()) ::unlinkat(folder_, temp_.name.c_str(), 0);
  closeQuietly(temp_.fd);
  closeQuietly(target_);
  closeQuietly(folder_);
}

void AtomicFile::write(const std::uint8_t* data, std::size_t length) {
  if (way_ == Way::InPlace) {
    text_.append(reinterpret_cast<const char*>(data), length);
    return;
  }
  if (const int error = writeAll(way_ == Way::Replace ? temp_.fd : target_, data, length)) {
    throw ioFailure("write", path_, error);
  }
}

void AtomicFile::write(std::string_view bytes) {
  write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The old file stays and takes the text from the temporary, which goes.
void AtomicFile::writeOverFromTemp() {
  if (const int error = writeInPlace(target_, {temp_.fd, {}})) throw ioFailure("write", path_, error);
  if (!temp_.name.empty()) ::unlinkat(folder_, temp_.name.c_str(), 0);
  temp_.name.clear();
}

void AtomicFile::replace() {
  // The final protection only now, just before the temporary can be seen
  // under the final name: until here nobody else may read it.
  if (const int error = giveProtection(temp_.fd, protection_)) {
    if (target_ < 0) throw ioFailure("write", path_, error);
    writeOverFromTemp();  // as the plain open would, keeping the old file's
    return;
  }
  if (::fsync(temp_.fd) != 0) throw ioFailure("write", path_, errno);
  if (temp_.name.empty()) {
    if (const int error = nameTemp(temp_, folder_)) throw ioFailure("write", path_, error);
  }
  // Renamed while still locked, so no other save takes it for stale.
  if (::renameat(folder_, temp_.name.c_str(), folder_, finalName_.c_str()) == 0) {
    temp_.name.clear();
    return;
  }
  const int error = errno;
  if (target_ < 0 || !folderRefused(error)) throw ioFailure("replace", path_, error);
  writeOverFromTemp();
}

void AtomicFile::commit() {
  switch (way_) {
    case Way::Replace:
      replace();
      break;
    case Way::InPlace:
      if (const int error = writeInPlace(target_, {-1, text_})) throw ioFailure("write", path_, error);
      break;
    case Way::Through:
      break;
  }
  const int fd = std::exchange(target_, -1);
  if (fd >= 0 && ::close(fd) != 0) throw ioFailure("write", path_, errno);
}

void replaceFile(const std::string& path, std::string_view bytes) {
  AtomicFile out(path);
  out.write(bytes);
  out.commit();
}

}  // namespace quill::files
