#include "audio/timebase.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quill::audio {
namespace {

// Non-NaN floats in increasing order map to increasing keys (-0 just below +0).
std::uint32_t orderKey(float x) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}
float fromOrderKey(std::uint32_t key) {
  return std::bit_cast<float>(key & 0x80000000u ? key & 0x7FFFFFFFu : ~key);
}

}  // namespace

float firstMusicMsOfBeat(float beat) {
  if (std::isnan(beat)) return std::numeric_limits<float>::quiet_NaN();
  // The beat never decreases as the music time grows, so the first time that
  // reaches `beat` is found by halving the floats between the ends.
  const auto reaches = [beat](float musicMs) { return beatOfMusicMs(musicMs) >= beat; };
  std::uint32_t below = orderKey(std::numeric_limits<float>::lowest());
  std::uint32_t at = orderKey(std::numeric_limits<float>::max());  // its beat is +inf
  if (reaches(fromOrderKey(below))) return fromOrderKey(below);
  while (at - below > 1) {
    const std::uint32_t middle = below + (at - below) / 2;
    if (reaches(fromOrderKey(middle))) at = middle;
    else below = middle;
  }
  return fromOrderKey(at);
}

}  // namespace quill::audio
