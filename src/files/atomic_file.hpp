#pragma once
// Saving a file as a plain "open for writing, creating or truncating" would,
// but never leaving part of a text where the old file can be kept whole.
//
// The path is opened as that plain open would open it, so a save the user
// could not make fails at once. Then:
// - a regular file with one name, or no file yet, is written to a temporary
//   beside it (beside the file a symbolic link leads to) and renamed into
//   place on commit, keeping the old file's mode and, where the process may,
//   its owner and group. A failed or killed save leaves the old file as it
//   was and at most a temporary, which the next save in that folder removes
//   (see temp_file.hpp);
// - a regular file with more than one name, or one beside which no temporary
//   can be made or renamed (a read-only or sticky folder), is written over in
//   place on commit (see in_place.hpp), from the whole text kept until then
//   and once the room for it is certain;
// - anything else (a device, a FIFO) is written through as the text comes;
//   a FIFO without a reader fails at once.
// Every failure is an IoError that names the path.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/temp_file.hpp"

namespace quill::files {

class AtomicFile {
 public:
  explicit AtomicFile(std::string path);  // IoError when the path cannot be written
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  void write(const std::uint8_t* data, std::size_t length);  // IoError on failure
  void write(std::string_view bytes);
  void commit();  // the whole text in place; IoError on failure

 private:
  enum class Way { Replace, InPlace, Through };
  struct Protection {
    mode_t mode;
    uid_t uid;
    gid_t gid;
  };

  void chooseWay();
  void replace();
  void writeOverFromTemp();

  std::string path_;
  Way way_ = Way::Replace;
  int target_ = -1;                // the old file as the plain open reaches it; -1: none yet
  std::optional<Protection> old_;  // of a regular target
  int folder_ = -1;                // holds finalName_; -1 when not needed
  std::string finalName_;          // symbolic links followed
  TempFile temp_;                  // Replace
  std::string text_;               // InPlace
};

// The whole file at path replaced by bytes, or left as it was on failure.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace quill::files
