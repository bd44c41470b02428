#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "files/in_place.hpp"
#include "files/raw_io.hpp"
#include "files/save_failure.hpp"
#include "util/errors.hpp"
#include "util/regular_file.hpp"

namespace quill::files {
namespace {

namespace fs = std::filesystem;

constexpr int maxLinks = 40;  // as the kernel follows

IoError ioFailure(const std::string& what, const std::string& path, const SaveFailure& failure) {
  return IoError("cannot " + what + " " + path + ": " + failure.text());
}

IoError ioFailure(const std::string& what, const std::string& path, int error) {
  return ioFailure(what, path, systemFailure(error));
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

// The file at path opened for writing as the plain open would open it, but
// never cut. With create, a file that is not there is made empty; without,
// it appears only on commit (-1 with errno ENOENT), unless the name is a
// symbolic link, whose file is made now (made says it may have been) by the
// kernel's own following, which checks each link (fs.protected_symlinks).
// Anything there is opened with O_CREAT, for only then does the kernel
// refuse another user's file or FIFO in a sticky folder
// (fs.protected_regular, fs.protected_fifos). Without a reader, a FIFO fails
// here instead of waiting for one.
int openAsPlainOpenWould(const std::string& path, bool create, bool* made = nullptr) {
  constexpr int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  struct stat st {};
  int fd = -1;
  if (create || ::lstat(path.c_str(), &st) == 0) {
    const bool absent = ::stat(path.c_str(), &st) != 0;  // a link that leads to nothing yet
    fd = openWaitingForLeases(path, flags | O_CREAT, 0666);
    // Removed and made again in between, it is empty.
    if (made != nullptr) *made = fd >= 0 && (absent || (::fstat(fd, &st) == 0 && st.st_size == 0));
  } else {
    fd = openWaitingForLeases(path, flags);
    if (fd >= 0) {
      ::close(fd);  // there after all, and opened without the check
      fd = openWaitingForLeases(path, flags | O_CREAT, 0666);
    }
  }
  return fd;
}

// The folder part of path and its last component, no link followed: where a
// new file will take its name.
std::pair<std::string, std::string> ownName(const fs::path& p) {
  return {p.has_parent_path() ? p.parent_path().string() : ".", p.filename().string()};
}

// The folder and the name in it that an open of path reaches: symbolic links
// in the last component followed (those in the folder part lead to the same
// folder either way). Only for a file that the plain open has already
// reached: the links are read here without the kernel's checks.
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
  return ownName(p);
}

// Whether a failure to make or rename a temporary only means that no new
// entry can be had beside the file, though the file itself may be written:
// the folder may not be changed, it has no inode left to give, or it admits
// no file of the old one's quota project (XFS, a folder that hands on its
// own).
bool noEntryBeside(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EBUSY || error == ENOSPC ||
         error == EDQUOT || error == EXDEV;
}

// Whether no entry of the folder may ever be removed or renamed (an
// append-only or immutable folder), so that a named temporary would stay.
bool keepsEveryEntry(int folder) {
  struct statx sx {};
  if (::statx(folder, "", AT_EMPTY_PATH, 0, &sx) != 0) return false;
  return (sx.stx_attributes & sx.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0;
}

// The protection a plain open would give a new file in the folder (its mode
// after the user's mask or the folder's default ACL, and that ACL), read off
// an empty temporary made as that open would make the file. False where only
// an unnamed one will do and none can be made.
bool freshProtection(int folder, bool unnamedOnly, const std::string& path, Protection& into) {
  TempFile probe = unnamedOnly ? makeUnnamedTemp(folder, 0666) : makeTemp(folder, 0666);
  if (probe.fd < 0 && unnamedOnly) return false;
  if (probe.fd < 0) throw ioFailure("write", path, probe.error);
  const int error = readProtection(probe.fd, into);
  if (!probe.name.empty()) ::unlinkat(folder, probe.name.c_str(), 0);
  ::close(probe.fd);
  if (error != 0) throw ioFailure("write", path, error);
  return true;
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
  target_ = openAsPlainOpenWould(path_, false, &made_);
  if (target_ < 0 && errno != ENOENT) throw ioFailure("write", path_, errno);
  struct stat st {};
  if (target_ >= 0) {
    if (::fstat(target_, &st) != 0 || ::fcntl(target_, F_SETFL, 0) != 0) throw ioFailure("write", path_, errno);
    if (!S_ISREG(st.st_mode)) {
      way_ = Way::Through;
      return;
    }
  }

  auto [folder, name] = target_ >= 0 ? finalName(path_) : ownName(path_);
  finalName_ = std::move(name);
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0 && target_ >= 0) {
    way_ = Way::InPlace;
    return;
  }
  if (folder_ < 0) throw ioFailure("write", path_, errno);
  entriesStay_ = keepsEveryEntry(folder_);
  if (!entriesStay_) removeStaleTemps(folder_, target_);

  struct stat byName {};
  const bool stillThere = ::fstatat(folder_, finalName_.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0;
  if (target_ >= 0 &&
      (entriesStay_ || st.st_nlink > 1 || !stillThere || !sameFile(st, byName) || !readOldProtection())) {
    // Other names must see the new text too (or the name moved on meanwhile,
    // or what guards the file could not be carried over to another, or the
    // folder would keep a temporary for ever).
    way_ = Way::InPlace;
    return;
  }
  chooseTemp();
}

// A temporary for the new text, or the way in place where none can be had.
// In a folder that keeps every entry, only an unnamed one will do.
void AtomicFile::chooseTemp() {
  const bool unnamedOnly = entriesStay_;
  if (target_ < 0 && !freshProtection(folder_, unnamedOnly, path_, protection_)) {
    way_ = Way::InPlace;  // made by the plain open on commit
    return;
  }
  temp_ = unnamedOnly ? makeUnnamedTemp(folder_) : makeTemp(folder_);
  if (temp_.fd < 0 && (unnamedOnly || (target_ >= 0 && noEntryBeside(temp_.error)))) {
    way_ = Way::InPlace;
    return;
  }
  if (temp_.fd < 0) throw ioFailure("write", path_, temp_.error);
  // The plain open cuts the old file. Where this process may not cut the
  // folder's files (a Landlock rule), the empty temporary says so, and only
  // the way in place, which tries the old file itself, can tell whether it
  // may cut that one. What the old file's layout needs (btrfs NOCOW, XFS
  // extent sizes) the temporary takes before the text, or never.
  if (target_ >= 0 && (::ftruncate(temp_.fd, 0) != 0 || giveWhileEmpty(temp_.fd, protection_) != 0)) {
    dropTemp();
    way_ = Way::InPlace;
    return;
  }
  way_ = Way::Replace;
}

bool AtomicFile::readOldProtection() { return readProtection(target_, protection_) == 0; }

AtomicFile::~AtomicFile() {
  dropTemp();
  closeQuietly(target_);
  closeQuietly(folder_);
}

void AtomicFile::write(const std::uint8_t* data, std::size_t length) {
  if (way_ == Way::InPlace) {
    text_.append(reinterpret_cast<const char*>(data), length);
    return;
  }
  const int error = writeAll(way_ == Way::Replace ? temp_.fd : target_, data, length);
  if (error == 0) {
    written_ += length;
    return;
  }
  if (way_ != Way::Replace || target_ < 0 || (error != ENOSPC && error != EDQUOT)) {
    throw ioFailure("write", path_, error);
  }
  // No room for a second copy, as the plain open needs none: the old file
  // takes the text in place, where it may fit in the old file's own blocks.
  dropTempForInPlace();
  text_.append(reinterpret_cast<const char*>(data), length);
}

// The text so far moves from the temporary to memory, and the temporary goes,
// with the room it took.
void AtomicFile::dropTempForInPlace() {
  text_.resize(written_);
  for (std::size_t at = 0; at < written_;) {
    const ssize_t n = ::pread(temp_.fd, text_.data() + at, written_ - at, off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw ioFailure("write", path_, n < 0 ? errno : EIO);
    at += std::size_t(n);
  }
  dropTemp();
  way_ = Way::InPlace;
}

void AtomicFile::dropTemp() {
  if (!temp_.name.empty()) ::unlinkat(folder_, temp_.name.c_str(), 0);
  temp_.name.clear();
  closeQuietly(temp_.fd);
}

void AtomicFile::write(std::string_view bytes) {
  write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The folder's new entry made durable, so that a crash cannot undo it. Where
// the folder may not be read, or cannot be synced alone, its whole file
// system is.
void AtomicFile::syncFolder(int onSameFileSystem) {
  const int fd = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!synced && ::syncfs(onSameFileSystem) != 0) throw ioFailure("write", path_, errno);
}

// The old file stays and takes the text from the temporary, which goes.
void AtomicFile::writeOverFromTemp() {
  if (const SaveFailure failure = writeInPlace(target_, {temp_.fd, {}})) throw ioFailure("write", path_, failure);
  dropTemp();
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
  placeTemp();
}

// The synced temporary under the final name. A new file's name is taken only
// while nothing else has it.
void AtomicFile::placeTemp() {
  if (target_ < 0 && temp_.name.empty()) {
    // A new file's unnamed temporary takes its name directly: no other name
    // of it ever exists.
    const int error = linkTemp(temp_, folder_, finalName_);
    if (error == 0) {
      syncFolder(temp_.fd);
      return;
    }
    if (error != EEXIST) throw ioFailure("write", path_, error);
    writeOverNewcomer();
    return;
  }
  // Renamed while still locked, so no other save takes it for stale.
  const int error = temp_.name.empty() ? nameTemp(temp_, folder_) : 0;
  if (error == 0 && renameTemp() == 0) {
    temp_.name.clear();
    syncFolder(temp_.fd);
    return;
  }
  const int failure = error != 0 ? error : errno;
  if (target_ < 0 && error == 0 && failure == EEXIST) {
    writeOverNewcomer();
    return;
  }
  if (target_ < 0 || !noEntryBeside(failure)) throw ioFailure(error != 0 ? "write" : "replace", path_, failure);
  writeOverFromTemp();
}

// The named temporary renamed to the final name; 0 or -1 with errno. A new
// file never replaces one that another has made at its name meanwhile (where
// the file system can say so).
int AtomicFile::renameTemp() {
  if (target_ < 0 &&
      ::renameat2(folder_, temp_.name.c_str(), folder_, finalName_.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (target_ < 0 && errno != EINVAL) return -1;
  return ::renameat(folder_, temp_.name.c_str(), folder_, finalName_.c_str());
}

// Opens the path as the plain open would open it now, making the file where
// nothing is there; whether it is a regular file.
bool AtomicFile::openAsPlainOpenNow() {
  target_ = openAsPlainOpenWould(path_, true);
  struct stat st {};
  if (target_ < 0 || ::fstat(target_, &st) != 0 || ::fcntl(target_, F_SETFL, 0) != 0) {
    throw ioFailure("write", path_, errno);
  }
  return S_ISREG(st.st_mode);
}

// Something took the new file's name meanwhile (a file, or a link that
// could lead anywhere): it is opened as the plain open would open it now,
// with the kernel's checks, and takes the text. Where its name lies is not
// known here, so its whole file system is synced.
void AtomicFile::writeOverNewcomer() {
  if (!openAsPlainOpenNow()) throw ioFailure("write", path_, EEXIST);
  writeOverFromTemp();
  if (::syncfs(target_) != 0) throw ioFailure("write", path_, errno);
}

// A new file where no temporary could be had beside it: made by the plain
// open now, and written from the whole text.
void AtomicFile::createInPlace() {
  if (!openAsPlainOpenNow()) {
    if (const int error = writeAll(target_, text_.data(), text_.size())) throw ioFailure("write", path_, error);
    return;
  }
  if (const SaveFailure failure = writeInPlace(target_, {-1, text_})) throw ioFailure("write", path_, failure);
  syncFolder(target_);
}

void AtomicFile::commit() {
  switch (way_) {
    case Way::Replace:
      replace();
      break;
    case Way::InPlace:
      if (target_ < 0) {
        createInPlace();
        break;
      }
      if (const SaveFailure failure = writeInPlace(target_, {-1, text_})) throw ioFailure("write", path_, failure);
      if (made_ && folder_ >= 0) syncFolder(target_);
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
