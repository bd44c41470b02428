#include "show/timeline.hpp"

#include <algorithm>
#include <cmath>

namespace quill::show {

FrameDecision decideFrame(float musicMs) {
  FrameDecision d{};
  d.sceneMs = audio::sceneMsOfMusicMs(musicMs);
  d.beat = audio::beatOfSceneMs(d.sceneMs);
  d.draw = d.beat >= firstBeat && d.beat < lastBeat;  // NaN compares false
  d.quit = d.sceneMs > showEndMs;
  return d;
}

std::vector<FrameStep> frameStepKinds(float beat) {
  using enum FrameStep;
  const std::vector<FrameStep> plain{Scene, Colouring, Blur};
  // Only the lcd beats reach the floor below, so the conversion is in range.
  if (!(beat >= lcdStartBeat && beat < fadeStartBeat)) return plain;
  const int k = static_cast<int>(std::floor(beat));
  if (k % 2 != 0) return plain;
  return {Scene, Colouring, AdditiveLayer, Lcd, SecondAdditiveLayer, Blur};
}

std::vector<FrameStep> timelineAt(float beat) {
  using enum FrameStep;
  if (beat >= additiveStartBeat && beat < additiveEndBeat) return {Scene, Colouring, AdditiveLayer, Blur};
  return frameStepKinds(beat);
}

std::optional<float> lastLcdBeatBefore(float beat) {
  // The lists change only at whole beats, so the frames of [k, k + 1) draw
  // the list of k. Nothing is drawn from lastBeat on; starting below it also
  // keeps k - 1 below k for huge beats.
  for (float k = std::min(std::ceil(beat), lastBeat) - 1.0f; k >= firstBeat; k -= 1.0f) {
    const std::vector<FrameStep> steps = timelineAt(k);
    if (std::ranges::find(steps, FrameStep::Lcd) != steps.end()) return k;
  }
  return std::nullopt;
}

}  // namespace quill::show
