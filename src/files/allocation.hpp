#pragma once
// Whether writing over a file's first bytes can run out of room. Without a
// way to reserve room (fallocate), that is known only where the file system
// writes over a block where it stands, and where every block in the range is
// the file's own already: a hole, a block not yet placed or one shared with
// another file would need a new one.
#include <sys/types.h>

namespace quill::files {

// Whether writing over the first length bytes of the file open as fd takes
// no new room; false also where that cannot be told.
bool rewritesInPlace(int fd, off_t length);

// Whether the file system of the file open as fd writes over an allocated,
// unshared block where it stands, so that rewritesInPlace can be true there
// at all.
bool overwritesWhereItStands(int fd);

}  // namespace quill::files
