#pragma once
// The float noise table, filled once per process, and v[n] as the tests
// read it (n modulo 65536).
#include <cstdint>

#include "audio/noise.hpp"

namespace quill::test {

inline void fillNoiseOnce() {
  static const bool filled = [] {
    audio::initNoiseTables();
    return true;
  }();
  (void)filled;
}

inline float v(std::int64_t n) {
  fillNoiseOnce();
  return audio::noiseFloatTable()[static_cast<std::size_t>(n & 0xffff)];
}

}  // namespace quill::test
