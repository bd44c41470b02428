#pragma once
// A file written beside its final path and renamed over it only on commit;
// dropped without commit (or after a failure), it leaves the old file
// untouched and removes the temporary file. Every failure is an IoError that
// names the final path.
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
  void commit();  // flush to disk, close, rename; IoError on failure

 private:
  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
};

// The whole file at path replaced by bytes, or left as it was on failure.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace quill::files
