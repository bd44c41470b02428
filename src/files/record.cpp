/*
 * Encodes and decodes the 88-byte record header field by field at fixed offsets: the name length
 * at 0, the name bytes from 4, the digest at 64, the format flags at 80 and the data length at 84.
 * Every integer is little-endian, and the two format booleans share one word as bits 0 and 1.
 */
#include "files/record.hpp"

#include <cstring>

#include "util/errors.hpp"

namespace quill::files {

std::uint32_t encodeFormat(const Format& f) {
  return (f.isEncrypted ? 1u : 0u) | (f.isCompressed ? 2u : 0u);
}

Format decodeFormat(std::uint32_t flags) { return {(flags & 1u) != 0, (flags & 2u) != 0}; }

std::uint32_t readU32(const std::uint8_t* p) {
  // Assembles the value little-endian whatever the host order: the bytes 01 00 00 00 give 1.
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

void writeU32(std::uint8_t* p, std::uint32_t v) {
  for (int j = 0; j < 4; ++j) p[j] = std::uint8_t(v >> (8 * j));
}

std::optional<File> readRecordHeader(const std::uint8_t* p) {
  const std::uint32_t n = readU32(p);
  if (n > std::uint32_t(kMaxNameLength)) return std::nullopt;
  File f;
  f.f_name.assign(reinterpret_cast<const char*>(p + 4), n);
  f.f_hash = md5FromBytes(p + 64);
  f.f_format = decodeFormat(readU32(p + 80));
  // A stored length of 0x80000000 or more comes out negative, which scanRecords rejects.
  f.f_len = std::int32_t(readU32(p + 84));
  f.f_offset = 0;
  return f;
}

void writeRecordHeader(std::uint8_t* p, const File& f) {
  if (f.f_name.size() > std::size_t(kMaxNameLength)) {
    throw InternalError("member name longer than 60 bytes: " + f.f_name);
  }
  writeU32(p, std::uint32_t(f.f_name.size()));
  // The whole 60-byte name area is cleared first, so a short name leaves zeros behind it, not
  // stale bytes.
  std::memset(p + 4, 0, std::size_t(kMaxNameLength));
  std::memcpy(p + 4, f.f_name.data(), f.f_name.size());
  md5ToBytes(f.f_hash, p + 64);
  writeU32(p + 80, encodeFormat(f.f_format));
  writeU32(p + 84, std::uint32_t(f.f_len));
}

}  // namespace quill::files
