/*
 * Maps a beat number to what the scene shows: pulse strength and envelope, the flicker and slide
 * photos, the kaleidoscope's sector pairs and visibility, and which overlay to draw. All of these
 * are pure functions of the beat, built on sawtooth shapes of its fractional part.
 */
#include "show/parts/scene_timeline.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "show/parts/beat_math.hpp"
#include "util/numbers.hpp"

namespace quill::show {

namespace {

// A sawtooth of period 1 (slope 1) or of a longer period: 1 on the beat.
float saw(float phase) { return 1.0f - fractionalPart(phase); }
float clippedSaw(float phase) { return std::max(0.0f, saw(phase)); }
// Slope 2: reaches 0 at half the period and stays there.
float halfSaw(float phase) { return std::max(0.0f, 1.0f - 2.0f * fractionalPart(phase)); }

}  // namespace

Pulse beatPulse(float b) {
  // The guards overlap; their order decides (92..96 before 64..96).
  if (b < 4.0f) return {1.0f, clippedSaw(b)};
  // Flashes once per two beats. At b = 4.5 the phase is 2.25, its fraction is 0.25, and the
  // envelope is 1 - 0.5 = 0.5.
  if (b >= 4.0f && b < 6.0f) return {1.0f, halfSaw(b / 2.0f)};
  if (b >= 6.0f && b < 8.0f) return {1.0f, clippedSaw(b)};
  if (b >= 128.0f && b < 144.0f) return {1.25f, clippedSaw(b)};
  // Over beats 144 to 160 the envelope falls once across 16 beats: b = 152 gives phase 9.5 and
  // envelope 0.5.
  if (b >= 144.0f && b < 160.0f) return {1.0f, clippedSaw(b / 16.0f)};
  if (b >= 160.0f) return {0.0f, 0.0f};
  if (b >= 0.0f && b < 64.0f) return {0.9f, saw(b)};
  if (b >= 92.0f && b < 96.0f) return {1.4f, saw(b)};
  if (b >= 64.0f && b < 96.0f) return {1.1f, halfSaw(b / 4.0f)};
  return {0.95f, saw(b)};
}

std::string flickerPhoto(float b) {
  static const std::array<const char*, 8> names{"d.jpg", "b.jpg", "a.jpg", "c.jpg",
                                                "d.jpg", "d.jpg", "b.jpg", "b.jpg"};
  // Four photo steps per beat cycle through eight entries. At b = 0.5, 4 * b = 2 picks the third
  // entry.
  return names[static_cast<std::size_t>(floorMod(4.0f * b, 8))];
}

std::string slidePhoto(float b) {
  static const std::array<const char*, 4> names{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
  if (b < fadeStartBeat) return names[static_cast<std::size_t>(floorMod(b, 4))];
  return "a.jpg";
}

// Alternates every two beats between 7 and 9 pairs.
int slideSectorPairs(float b) { return 7 + 2 * floorMod(b / 2.0f, 2); }

bool slideVisible(float b) { return b < slideEndBeat && b >= slideStartBeat; }

OverlayChoice overlayAt(float b) {
  const Pulse p = beatPulse(b);
  if (b < fadeStartBeat) return FlashOverlay{p.strength, p.envelope};
  // An envelope of 0.5 gives alpha 1 - 0.5^2.5 ≈ 0.823. From beat 160 the envelope is 0, so the
  // picture goes fully dark.
  return DarkOverlay{1.0f - std::pow(p.envelope, 2.5f)};
}

}  // namespace quill::show
