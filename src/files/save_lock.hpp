#pragma once
// Our saves of one file written in place take turns: each holds a write lock
// on a byte near the end of the largest file there could be while it writes.
// The lock belongs to the open file description, so another program's flock
// never meets it, and only a lock reaching to the end of every file (as lockf
// takes) covers that byte. A save waits while what looks like another save
// of ours holds the lock, but not without bound: a stopped or stuck writer,
// or anyone with write access who takes the same lock, would hold it for
// ever. A lock of anyone else's in the way fails the save at once.
#include <chrono>

#include "files/save_failure.hpp"

namespace quill::files {

// How long a save waits for another save of the same file: far longer than
// writing any file of ours takes.
inline constexpr std::chrono::seconds savePatience{10};

// No failure once the file open for writing as fd is locked; LockedByOther,
// HeldByAnotherSave after waiting `patience`, or the errno of a call.
SaveFailure lockForSaving(int fd, std::chrono::milliseconds patience = savePatience);
void unlockAfterSaving(int fd);

}  // namespace quill::files
