#pragma once
// Fixed-size values read from and written to binary files, byte for byte in
// their native (little-endian) form. A short read or write is an input/output
// failure, never a half-filled value.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "util/errors.hpp"

namespace quill::state {

static_assert(std::endian::native == std::endian::little,
              "mesh files hold little-endian numbers, written and read as they lie in memory");

// Exactly `bytes` bytes; otherwise IoError naming `source` and saying whether
// the file ended or the read failed.
void readExactly(std::FILE* file, void* into, std::size_t bytes, const std::string& source);
void writeExactly(std::FILE* file, const void* from, std::size_t bytes, const std::string& source);

template <class T>
  requires std::is_trivially_copyable_v<T>
T readBinaryValue(std::FILE* file, const std::string& source = "readBinaryValue") {
  T value;
  readExactly(file, &value, sizeof value, source);
  return value;
}

template <class T>
  requires std::is_trivially_copyable_v<T>
void writeBinaryValue(std::FILE* file, const T& value,
                      const std::string& source = "writeBinaryValue") {
  writeExactly(file, &value, sizeof value, source);
}

std::int32_t readInt32(std::FILE* file, const std::string& source = "readInt32");
void writeInt32(std::FILE* file, std::int32_t value, const std::string& source = "writeInt32");

}  // namespace quill::state
