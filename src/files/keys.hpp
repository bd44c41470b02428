#pragma once
// The two 4096-byte keys: archiveKey scrambles member data, hashKey keys the
// member digest. Each is built once from its build-time seed and never
// changes; neither is ever printed.
#include <array>
#include <cstdint>

namespace quill::files {

inline constexpr std::int32_t kKeyLength = 4096;
using KeyBytes = std::array<std::uint8_t, kKeyLength>;

const std::uint8_t* archiveKey();
const std::uint8_t* hashKey();

// L'Ecuyer's combined multiplicative generator (1988).
struct LecuyerGenerator {
  std::int32_t s1;  // in [1, 2147483562]
  std::int32_t s2;  // in [1, 2147483398]

  static LecuyerGenerator fromSeed(std::int64_t seed);
  std::int32_t next();      // in [1, 2147483562]
  std::uint8_t nextByte();  // uniform over 0..255
};

// The key a seed gives: the first 4096 byte draws in order.
KeyBytes buildKey(std::int64_t seed);

}  // namespace quill::files
