#include "files/keys.hpp"

#ifndef QUILL_ARCHIVE_KEY_SEED
#error "QUILL_ARCHIVE_KEY_SEED must be defined by the build"
#endif
#ifndef QUILL_HASH_KEY_SEED
#error "QUILL_HASH_KEY_SEED must be defined by the build"
#endif

namespace quill::files {
namespace {

constexpr std::int64_t kM1 = 2147483563;
constexpr std::int64_t kM2 = 2147483399;

}  // namespace

LecuyerGenerator LecuyerGenerator::fromSeed(std::int64_t seed) {
  // Both component states from one seed, each kept inside its own range.
  const std::uint64_t s = seed < 0 ? 0 - std::uint64_t(seed) : std::uint64_t(seed);
  const std::uint64_t q = s / std::uint64_t(kM1 - 1);
  const std::uint64_t r = s % std::uint64_t(kM1 - 1);
  return {std::int32_t(r + 1), std::int32_t(q % std::uint64_t(kM2 - 1) + 1)};
}

std::int32_t LecuyerGenerator::next() {
  s1 = std::int32_t(std::int64_t(s1) * 40014 % kM1);
  s2 = std::int32_t(std::int64_t(s2) * 40692 % kM2);
  std::int32_t z = s1 - s2;
  if (z < 1) z += std::int32_t(kM1 - 1);
  return z;
}

std::uint8_t LecuyerGenerator::nextByte() {
  // Outputs minus one span 0..2147483561; keeping only those below the last
  // whole multiple of 256 makes every byte value equally likely.
  constexpr std::int32_t kLimit = std::int32_t((kM1 - 1) / 256 * 256);
  for (;;) {
    const std::int32_t v = next() - 1;
    if (v < kLimit) return std::uint8_t(v & 0xff);
  }
}

KeyBytes buildKey(std::int64_t seed) {
  LecuyerGenerator g = LecuyerGenerator::fromSeed(seed);
  KeyBytes key{};
  for (auto& b : key) b = g.nextByte();
  return key;
}

const std::uint8_t* archiveKey() {
  static const KeyBytes key = buildKey(std::int64_t(QUILL_ARCHIVE_KEY_SEED));
  return key.data();
}

const std::uint8_t* hashKey() {
  static const KeyBytes key = buildKey(std::int64_t(QUILL_HASH_KEY_SEED));
  return key.data();
}

}  // namespace quill::files
