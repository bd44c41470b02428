#pragma once
// Our saves of one file written in place take turns: each holds a write lock
// on a byte near the end of the largest file there could be while it writes. The lock belongs to
// the open file description, so another program's flock never meets it, and
// only a lock reaching to the end of every file (as lockf takes) covers that
// byte. A save waits while another save of ours holds the lock, however long
// that save takes; a lock of anyone else's in the way fails it at once, since
// such a holder may never let go.
namespace quill::files {

// 0 once the file open for writing as fd is locked, or the errno (EAGAIN:
// someone else's lock is in the way).
int lockForSaving(int fd);
void unlockAfterSaving(int fd);

}  // namespace quill::files
