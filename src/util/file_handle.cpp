/*
 * Closer and read loops for owned C streams: each loop calls fread until it has enough or fread
 * returns zero.
 */
#include "util/file_handle.hpp"

namespace quill {

void FileCloser::operator()(std::FILE* f) const {
  if (f != nullptr) std::fclose(f);
}

bool closeFile(FileHandle& file) {
  // Releasing first keeps the deleter from closing it again; an empty handle counts as closed.
  std::FILE* f = file.release();
  return f == nullptr || std::fclose(f) == 0;
}

std::size_t readFully(std::FILE* file, std::uint8_t* data, std::size_t length) {
  std::size_t got = 0;
  while (got < length) {
    const std::size_t n = std::fread(data + got, 1, length - got, file);
    if (n == 0) break;
    got += n;
  }
  return got;
}

std::string readToEnd(std::FILE* file) {
  std::string all;
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) all.append(chunk, got);
  return all;
}

}  // namespace quill
