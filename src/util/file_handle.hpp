#pragma once
// One owner for an open C stream: it is closed when its handle is dropped, or
// earlier through closeFile, which says whether the close went through.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace quill {

struct FileCloser {
  void operator()(std::FILE* f) const;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Closes the stream now (the handle is empty afterwards); false when the
// close reported a failure, so data written may not have reached the file.
bool closeFile(FileHandle& file);

// Reads until length bytes are in or the stream ends or fails; the count read
// (check std::ferror to tell the end from a failure).
std::size_t readFully(std::FILE* file, std::uint8_t* data, std::size_t length);

// Reads from the current position until the stream ends or fails; what was
// read (check std::ferror to tell the end from a failure). For streams that
// cannot seek, such as pipes, whose length is not known beforehand.
std::string readToEnd(std::FILE* file);

}  // namespace quill
