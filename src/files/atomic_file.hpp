#pragma once
// Saving a file as a plain "open for writing, creating or truncating" would,
// but never leaving part of a text where the old file can be kept whole.
//
// The path is opened as that plain open would open it (an existing file with
// O_CREAT, so the kernel's protections of files in sticky folders apply; a
// symbolic link followed by the kernel, with its checks), waiting where it
// waits (a lease), so a save the user could not make fails at once, with the
// reason the plain open would give. Then:
// - a regular file with one name, or no file yet, is written to a temporary
//   beside it (beside the file a symbolic link leads to), readable by its
//   owner only, which on commit takes the old file's whole protection (mode,
//   owner and group, extended attributes and so its ACL; a new file's as the
//   plain open would make it), is synced, and is renamed into place (a new
//   file's unnamed temporary is linked straight to its name); then the folder
//   is synced, so a save that went through survives a crash. A new file never
//   replaces what takes its name meanwhile: that is opened as the plain open
//   would open it then, and written over in place. A failed or killed save
//   leaves the old file as it was and at most a temporary, which the next
//   save in that folder removes (see temp_file.hpp);
// - a regular file with more than one name, one whose protection this
//   process cannot read or give to another file, or one beside which no
//   temporary can be made, written or renamed (a read-only, sticky, full or
//   append-only folder), is written over in place on commit (see
//   in_place.hpp), from the whole text kept until then and once the room for
//   it is certain. In a folder whose entries can never be removed
//   (append-only), no named temporary is ever made: a new file is linked
//   from an unnamed one, or else made by the plain open on commit;
// - anything else (a device, a FIFO) is written through as the text comes;
//   a FIFO without a reader fails at once.
// Every failure is an IoError that names the path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/protection.hpp"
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

  void chooseWay();
  void chooseTemp();
  bool readOldProtection();
  void replace();
  void placeTemp();
  int renameTemp();
  bool openAsPlainOpenNow();
  void writeOverNewcomer();
  void writeOverFromTemp();
  void dropTempForInPlace();
  void dropTemp();
  void createInPlace();
  void syncFolder(int onSameFileSystem);

  std::string path_;
  Way way_ = Way::Replace;
  int target_ = -1;           // the old file as the plain open reaches it; -1: none yet
  int folder_ = -1;           // holds finalName_; -1 when not needed
  std::string finalName_;     // symbolic links followed
  bool entriesStay_ = false;  // the folder's entries cannot be removed or renamed
  bool made_ = false;         // the file may have been made at the start, where a link led to nothing
  Protection protection_;     // Replace: what the file must end up with
  TempFile temp_;             // Replace
  std::size_t written_ = 0;   // Replace: bytes in the temporary
  std::string text_;          // InPlace
};

// The whole file at path replaced by bytes, or left as it was on failure.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace quill::files
