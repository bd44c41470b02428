#pragma once
// Writing a new text over an existing file, keeping its inode, for the saves
// that must not replace it. The room for the whole text is made certain
// before the first old byte is overwritten, so a full disk fails the save
// with the old text whole; only a kill during the write itself leaves a mix.
// Our saves of one file take turns (save_lock.hpp), so two never mix texts.
#include <string_view>

namespace quill::files {

// The new text: the whole contents of the file open as fd when fd >= 0, else
// bytes.
struct NewText {
  int fd = -1;
  std::string_view bytes;
};

// Writes the text over the file open for writing as target and cuts the file
// to its length; 0 or the errno. The input/output failure EOPNOTSUPP means
// the room could not be made certain, and nothing was written.
int writeInPlace(int target, const NewText& text);

}  // namespace quill::files
