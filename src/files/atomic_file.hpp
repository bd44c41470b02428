#pragma once
// A file written beside its final path and put in place only on commit;
// dropped without commit (or after a failure), or the process killed at any
// point, it leaves the old file untouched. Where the file system allows, the
// file being written has no name at all, so an interruption leaves nothing
// behind; otherwise it has a name of the form "<path>.tmp<pid>-<n>", which it
// removes itself on a failure, and a later AtomicFile for the same path
// removes those left by processes that no longer run. Every failure is an
// IoError that names the final path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quill::files {

class AtomicFile {
 public:
  explicit AtomicFile(std::string path);  // IoError when the temp file cannot be made
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  void write(const std::uint8_t* data, std::size_t length);  // IoError on failure
  void write(std::string_view bytes);
  void commit();  // flush to disk, name, close, rename; IoError on failure

 private:
  void createNamed();
  void linkUnnamed();

  std::string path_;
  std::string tempPath_;  // empty while the file has no name
  int fd_ = -1;
};

// The whole file at path replaced by bytes, or left as it was on failure.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace quill::files
