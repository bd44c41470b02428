#include "files/in_place.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "files/allocation.hpp"
#include "files/protection.hpp"
#include "files/raw_io.hpp"
#include "files/save_lock.hpp"

namespace quill::files {
namespace {

// Writes the text's bytes [from, from + length) to the same place in target.
int writeRange(const NewText& text, off_t from, off_t length, int target) {
  if (text.fd < 0) return writeAll(target, text.bytes.data() + from, std::size_t(length), from);
  char buffer[1 << 16];
  for (off_t at = from, end = from + length; at < end;) {
    const ssize_t n = ::pread(text.fd, buffer, std::size_t(std::min<off_t>(sizeof buffer, end - at)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;  // the text's file shrank under us
    if (const int error = writeAll(target, buffer, std::size_t(n), at)) return error;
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

// Where there is no way to reserve room: the bytes past the old end go
// first, which overwrites nothing. A failure cuts the file back to its old
// length.
SaveFailure placeWithoutReserving(int target, const NewText& text, off_t old, off_t length, off_t& placedFrom) {
  if (length <= old) return {};
  int error = writeRange(text, old, length - old, target);
  if (error == 0 && ::fsync(target) != 0) error = errno;
  if (error != 0) {
    (void)::ftruncate(target, old);
    return systemFailure(error);
  }
  placedFrom = old;
  return {};
}

// Whether the process may make a file `length` bytes long: a reservation
// that keeps the size is not held to the file size limit, the writes are.
bool withinSizeLimit(off_t length) {
  struct rlimit limit {};
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         std::uint64_t(length) <= std::uint64_t(limit.rlim_cur);
}

// Makes the room for the text's `length` bytes certain without changing the
// file. Its bytes from `placedFrom` on are in place when it succeeds.
SaveFailure reserveRoom(int target, const NewText& text, off_t old, off_t length, off_t& placedFrom) {
  placedFrom = length;
  if (length == 0) return {};
  const bool reserved = ::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, length) == 0;
  const int error = reserved ? 0 : errno;
  if (!reserved && error != EOPNOTSUPP) {
    // A reservation that failed part-way may hold blocks past the end;
    // cutting the file to the length it has lets them go.
    (void)::ftruncate(target, old);
    return systemFailure(error);
  }
  // A reservation covers the blocks the file lacks and says nothing of
  // writing over those it has: copy-on-write file systems need new ones.
  if (!rewritesInPlace(target, std::min(old, length))) {
    if (reserved) (void)::ftruncate(target, old);  // gives back the blocks reserved past the end
    return {SaveFailure::OverwriteNeedsRoom};
  }
  return reserved ? SaveFailure{} : placeWithoutReserving(target, text, old, length, placedFrom);
}

// What trying a save may take from a file that it then does not write over:
// the cut and the reservation drop set-id bits and capabilities, and move
// the times.
struct Looks {
  struct stat st {};
  std::optional<std::string> capabilities;  // the attribute's value
};

Looks looksOf(const struct stat& st, int fd) {
  Looks looks{st, std::nullopt};
  char value[256];  // larger than any form of the attribute
  const ssize_t n = ::fgetxattr(fd, capabilityAttribute, value, sizeof value);
  if (n >= 0) looks.capabilities.emplace(value, std::size_t(n));
  return looks;
}

// Gives them back, as far as this process may.
void putBackLooks(int target, const Looks& was) {
  if (was.capabilities && ::fgetxattr(target, capabilityAttribute, nullptr, 0) < 0) {
    (void)::fsetxattr(target, capabilityAttribute, was.capabilities->data(), was.capabilities->size(), 0);
  }
  struct stat now {};
  if (::fstat(target, &now) == 0 && (now.st_mode & 07777) != (was.st.st_mode & 07777)) {
    (void)::fchmod(target, was.st.st_mode & 07777);
  }
  const timespec times[2] = {was.st.st_atim, was.st.st_mtim};
  (void)::futimens(target, times);
}

SaveFailure lockedWrite(int target, const NewText& text) {
  off_t length = 0, placedFrom = 0;
  struct stat st {};
  if (const int error = lengthOf(text, length)) return systemFailure(error);
  if (::fstat(target, &st) != 0) return systemFailure(errno);
  // What can be refused without touching the file is refused first: trying
  // the cut and reserving the room drop set-id bits and capabilities, which
  // only a privileged process may give back.
  if (!withinSizeLimit(length)) return systemFailure(EFBIG);
  if (std::min(st.st_size, length) > 0 && !overwritesWhereItStands(target)) return {SaveFailure::OverwriteNeedsRoom};
  // No cut, at the end or back after a failure, may be refused once writing
  // has begun (a Landlock rule without the truncate right refuses them, as it
  // refuses the plain open): a cut to the length the file has tells first.
  const Looks looks = looksOf(st, target);
  SaveFailure failure = ::ftruncate(target, st.st_size) == 0 ? SaveFailure{} : systemFailure(errno);
  if (!failure) failure = reserveRoom(target, text, st.st_size, length, placedFrom);
  if (failure) {
    putBackLooks(target, looks);
    return failure;
  }
  if (const int error = writeRange(text, 0, placedFrom, target)) return systemFailure(error);
  if (::ftruncate(target, length) != 0 || ::fsync(target) != 0) return systemFailure(errno);
  return {};
}

}  // namespace

SaveFailure writeInPlace(int target, const NewText& text) {
  if (const SaveFailure failure = lockForSaving(target)) return failure;
  const SaveFailure failure = lockedWrite(target, text);
  unlockAfterSaving(target);
  return failure;
}

}  // namespace quill::files
