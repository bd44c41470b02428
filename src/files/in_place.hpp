#pragma once
// Writing a new text over an existing file, keeping its inode, for the saves
// that must not replace it. No old byte is overwritten before the room for
// the whole text is certain, so a full disk fails the save with the old text
// whole, the old length, and (as far as this process may give them back) the
// old mode and times. The room is reserved without changing the file,
// so a kill before the first old byte is overwritten leaves the old file as
// it was; only a kill during the write itself leaves a mix. Where the file
// system cannot reserve room at all (ext2, ext3), the bytes past the old end
// are written first instead, and a kill between those and the overwrite
// leaves the old text followed by them. A file that this process may not cut
// is refused before anything is written. Our saves of one file take turns
// (save_lock.hpp), so two never mix texts.
#include <string_view>

#include "files/save_failure.hpp"

namespace quill::files {

// The new text: the whole contents of the file open as fd when fd >= 0, else
// bytes.
struct NewText {
  int fd = -1;
  std::string_view bytes;
};

// Writes the text over the file open for writing as target and cuts the file
// to its length. OverwriteNeedsRoom means writing over the old bytes could
// have run out of room, so nothing was written.
SaveFailure writeInPlace(int target, const NewText& text);

}  // namespace quill::files
