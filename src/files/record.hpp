#pragma once
// The archive's record layout: an 88-byte header (name, digest, flags,
// length) followed at once by the data; records tile the file.
#include <cstdint>
#include <optional>
#include <string>

#include "files/md5.hpp"

namespace quill::files {

inline constexpr std::int32_t kHeaderSize = 88;
inline constexpr std::int32_t kNameFieldSize = 64;
inline constexpr std::int32_t kMaxNameLength = 60;

struct Format {
  bool isEncrypted = false;
  bool isCompressed = false;
  friend bool operator==(const Format&, const Format&) = default;
};

// One entry of the archive directory.
struct File {
  std::string f_name;
  MD5 f_hash;
  Format f_format;
  std::int32_t f_len = 0;
  std::int32_t f_offset = 0;  // of the first data byte; not stored in the file
  friend bool operator==(const File&, const File&) = default;
};

std::uint32_t encodeFormat(const Format& f);     // 0..3
Format decodeFormat(std::uint32_t flags);        // two low bits only

std::uint32_t readU32(const std::uint8_t* p);
void writeU32(std::uint8_t* p, std::uint32_t v);

// Decodes the header at p (88 readable bytes); f_offset is 0. A stored name
// length over 60 gives nothing: no byte outside the header is read.
std::optional<File> readRecordHeader(const std::uint8_t* p);

// Encodes into the 88 bytes at p. A name over 60 bytes does not fit the
// format: InternalError, and nothing is written.
void writeRecordHeader(std::uint8_t* p, const File& f);

}  // namespace quill::files
