#include "show/timeline.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "state/params.hpp"

namespace quill::show {

float sceneTimeOf(float musicMs) { return musicMs - leadInMs; }

float beatOf(float sceneMs) { return state::msToBeat(sceneMs); }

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

float musicMsAtBeat(float beat) {
  if (std::isnan(beat)) return std::numeric_limits<float>::quiet_NaN();
  // The frame's beat never decreases as the music time grows, so the first
  // time that reaches `beat` is found by halving the floats between the ends.
  const auto reaches = [beat](float musicMs) { return decideFrame(musicMs).beat >= beat; };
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

FrameDecision decideFrame(float musicMs) {
  FrameDecision d{};
  d.sceneMs = sceneTimeOf(musicMs);
  d.beat = beatOf(d.sceneMs);
  d.draw = d.beat >= firstBeat && d.beat < lastBeat;  // NaN compares false
  d.quit = d.sceneMs > showEndMs;
  return d;
}

std::vector<FrameStep> frameStepKinds(float beat) {
  using enum FrameStep;
  const std::vector<FrameStep> plain{Scene, Colouring, Blur};
  // Only 96 <= b < 144 reaches the floor below, so the conversion is in range.
  if (!(beat >= 96.0f && beat < 144.0f)) return plain;
  const int k = static_cast<int>(std::floor(beat));
  if (k % 2 != 0) return plain;
  return {Scene, Colouring, AdditiveLayer, Lcd, SecondAdditiveLayer, Blur};
}

std::vector<FrameStep> timelineAt(float beat) {
  using enum FrameStep;
  if (beat >= 16.0f && beat < 64.0f) return {Scene, Colouring, AdditiveLayer, Blur};
  return frameStepKinds(beat);
}

}  // namespace quill::show
