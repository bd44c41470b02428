#pragma once
// A file written beside its final path and renamed over it only on commit;
// dropped without commit, it leaves the old file untouched.
#include <cstddef>
#include <cstdint>
#include <string>

namespace quill::files {

class AtomicFile {
 public:
  explicit AtomicFile(std::string path);  // IoError when the temp file cannot be made
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  void write(const std::uint8_t* data, std::size_t length);  // IoError on failure
  void commit();  // sync, close, rename; IoError on failure

 private:
  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
};

}  // namespace quill::files
