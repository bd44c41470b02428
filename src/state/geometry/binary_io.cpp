/*
 * Moves fixed byte counts between memory and a stdio file, turning any short transfer into an
 * IoError that names the caller's source. The 32-bit helpers go through the generic value
 * templates.
 */
#include "state/geometry/binary_io.hpp"

#include <cerrno>
#include <cstring>

#include "util/file_handle.hpp"

namespace quill::state {

void readExactly(std::FILE* file, void* into, std::size_t bytes, const std::string& source) {
  const std::size_t got = readFully(file, static_cast<std::uint8_t*>(into), bytes);
  // Only a short count gets here; ferror tells a failed read from an early end of file.
  if (got == bytes) return;
  if (std::ferror(file)) throw IoError(source + ": read failed: " + std::strerror(errno));
  throw IoError(source + ": the file ends after " + std::to_string(got) + " of " +
                std::to_string(bytes) + " bytes");
}

void writeExactly(std::FILE* file, const void* from, std::size_t bytes, const std::string& source) {
  // Returns before fwrite for zero bytes, so a null `from` is never passed on.
  if (bytes == 0) return;
  if (std::fwrite(from, 1, bytes, file) != bytes) {
    throw IoError(source + ": write failed: " + std::strerror(errno));
  }
}

std::int32_t readInt32(std::FILE* file, const std::string& source) {
  return readBinaryValue<std::int32_t>(file, source);
}

void writeInt32(std::FILE* file, std::int32_t value, const std::string& source) {
  writeBinaryValue(file, value, source);
}

}  // namespace quill::state
