#pragma once
// MD5 (RFC 1321) over memory, and the digest value the archive stores.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quill::files {

// A digest as four words: word k is digest bytes 4k..4k+3 read little-endian,
// i.e. the final A, B, C, D state words.
struct MD5 {
  std::array<std::uint32_t, 4> words{};
  friend bool operator==(const MD5&, const MD5&) = default;
};

// "%08x:%08x:%08x:%08x", always 35 characters.
std::string md5Text(const MD5& d);
// '[' + texts separated by ',' + ']'.
std::string md5ListText(const std::vector<MD5>& ds);

// The 16 digest bytes <-> the value (host order is little-endian).
MD5 md5FromBytes(const std::uint8_t* bytes16);
void md5ToBytes(const MD5& d, std::uint8_t* out16);

// A running digest: any number of updates of any alignment, then finish once.
class Md5Context {
 public:
  Md5Context();
  void update(const std::uint8_t* data, std::size_t length);
  void finish(std::uint8_t* out16);

 private:
  std::uint32_t state_[4];
  std::uint32_t count_[2];  // message length in bits, low word first
  std::uint8_t buffer_[64];
};

// The digest of length bytes at data into out[0..15]; length <= 0 digests
// the empty message.
void md5Digest(const std::uint8_t* data, std::uint8_t* out16, std::int32_t length);

MD5 md5OfBuffer(const std::uint8_t* data, std::int32_t length);

}  // namespace quill::files
