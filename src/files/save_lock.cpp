#include "files/save_lock.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <thread>

namespace quill::files {
namespace {

// The last byte but one: a lock that reaches the very last byte is reported
// as reaching to the end of the file, which another program's lock may too.
constexpr off_t lockedByte = std::numeric_limits<off_t>::max() - 1;

struct flock onLockedByte(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = lockedByte;
  lock.l_len = 1;
  return lock;
}

// An open file description lock on exactly our byte: another save of ours.
bool isOurs(const struct flock& lock) {
  return lock.l_type == F_WRLCK && lock.l_start == lockedByte && lock.l_len == 1 && lock.l_pid == -1;
}

}  // namespace

SaveFailure lockForSaving(int fd, std::chrono::milliseconds patience) {
  // Polled, never a blocking wait: between looking at the holder and waiting
  // for it, the holder could change to one that never lets go.
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, std::chrono::milliseconds(10))) {
    struct flock lock = onLockedByte(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return {};
    if (errno != EAGAIN && errno != EACCES) return systemFailure(errno);
    struct flock holder = onLockedByte(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &holder) != 0) return systemFailure(errno);
    if (holder.l_type == F_UNLCK) continue;  // let go meanwhile
    if (!isOurs(holder)) return {SaveFailure::LockedByOther};
    if (std::chrono::steady_clock::now() >= giveUp) return {SaveFailure::HeldByAnotherSave};
    std::this_thread::sleep_for(pause);
  }
}

void unlockAfterSaving(int fd) {
  struct flock lock = onLockedByte(F_UNLCK);
  (void)::fcntl(fd, F_OFD_SETLK, &lock);
}

}  // namespace quill::files
