#include "show/timeline.hpp"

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

}  // namespace quill::show
