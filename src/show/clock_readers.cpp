#include "show/clock_readers.hpp"

#include <cmath>

#include "audio/binding.hpp"
#include "audio/clock.hpp"
#include "audio/noise.hpp"
#include "audio/timebase.hpp"

namespace quill::show {

std::uint16_t noiseIndexAt(float musicMs, float entriesPerMs) {
  const float position = audio::sceneMsOfMusicMs(musicMs) * entriesPerMs;
  // Far outside the 32-bit range (or not a number) a plain conversion would be
  // undefined; the ceiling of a float is exact in double, and its remainder by
  // 65536 is the low 16 bits wherever a 32-bit index exists.
  if (!std::isfinite(position)) return 0;
  double wrapped = std::fmod(std::ceil(static_cast<double>(position)), 65536.0);
  if (wrapped < 0.0) wrapped += 65536.0;
  return static_cast<std::uint16_t>(wrapped);
}

std::vector<std::uint16_t> noiseRunIndices(float musicMs, int count) {
  std::vector<std::uint16_t> indices;
  if (count < 1) return indices;
  const std::uint16_t start = noiseIndexAt(musicMs, noiseEntriesPerMs);
  indices.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const std::uint32_t index = std::uint32_t{start} + static_cast<std::uint32_t>(i);
    indices.push_back(static_cast<std::uint16_t>(index & 0xFFFFu));
  }
  return indices;
}

float currentBeat() { return audio::clockBeat(); }

float noiseNow() { return noiseNowAtRate(noiseEntriesPerMs); }

float noiseNowAtRate(float entriesPerMs) {
  return audio::noiseFloatAt(noiseIndexAt(audio::audioPositionMs(), entriesPerMs));
}

std::vector<float> noiseRunNow(int count) {
  const std::vector<std::uint16_t> indices = noiseRunIndices(audio::audioPositionMs(), count);
  std::vector<float> values;
  values.reserve(indices.size());
  for (std::uint16_t index : indices) values.push_back(audio::noiseFloatAt(index));
  return values;
}

}  // namespace quill::show
