/*
 * Draws the band layer's random values from the general generator and supplies the order and sum
 * steps the row computation uses. The twenty lines are drawn once, six draws each, on the first
 * call to bandLines. Offsets are drawn fresh on each call, so the order of calls decides which
 * generator values each one gets.
 */
#include "show/parts/bands.hpp"

#include <cmath>
#include <random>

#include "show/general_random.hpp"
#include "show/support.hpp"

namespace quill::show {

ColorMod operator+(ColorMod a, ColorMod b) {
  return {a.colorMod_g + b.colorMod_g, a.colorMod_b + b.colorMod_b, a.colorMod_a + b.colorMod_a};
}

HLine hLineFromDraws(const std::array<float, 6>& u) {
  // u1 in [0, 1] gives a speed from 0.5 down to -0.5.
  const float speed = -(u[0] * u[0] - 0.5f);
  const float v = 2.0f * (u[2] - 0.5f);
  // Example: u3 = 0.25 gives v = -0.5 and bend -0.075, while u3 = 1 gives 0.3.
  const float bend = v < 0.0f ? -(v * v) * 0.3f : 0.3f * (v * v);
  const ColorMod channels{0.3f + 0.9f * u[3], 0.5f * (u[4] - 0.5f), 0.4f + 0.6f * u[5]};
  return {speed, u[1], bend, channels};
}

BandJitter bandJitterFromDraws(const std::array<float, 5>& o) {
  return {o[0], 2.0f * o[1], ColorMod{o[2], o[3], o[4]}};
}

// The runtime's jitter draws are five copies of this one draw.
float randomSmallOffset() { return jitterDraws().front()(); }

HLine randomHLine() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::array<float, 6> u{};
  for (float& x : u) x = unit(generalRandom());
  return hLineFromDraws(u);
}

BandJitter randomBandJitter() { return bandJitterFromDraws(runJitterDraws()); }

const std::array<HLine, bandCount>& bandLines() {
  // A function-local static, filled once on the first call and shared afterwards.
  static const std::array<HLine, bandCount> lines = [] {
    std::array<HLine, bandCount> out{};
    for (HLine& line : out) line = randomHLine();
    return out;
  }();
  return lines;
}

std::weak_ordering compareBandPosition(const BandEntry& a, const BandEntry& b) {
  // NaN placed explicitly, so that sorting with this stays a strict weak ordering.
  const bool aNaN = std::isnan(a.position);
  const bool bNaN = std::isnan(b.position);
  if (aNaN || bNaN) {
    if (aNaN == bNaN) return std::weak_ordering::equivalent;
    return aNaN ? std::weak_ordering::greater : std::weak_ordering::less;
  }
  if (a.position < b.position) return std::weak_ordering::less;
  if (a.position == b.position) return std::weak_ordering::equivalent;
  return std::weak_ordering::greater;
}

// Used as a running sum: each band's bend becomes the total of the seed's bend and those of all
// earlier bands.
BandEntry accumulateBend(const BandEntry& previous, const BandEntry& next) {
  return {next.position, previous.bend + next.bend, next.colorMod};
}

}  // namespace quill::show
