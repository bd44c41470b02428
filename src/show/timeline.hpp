#pragma once
// The show's timeline as pure functions of the music clock: which frames are
// drawn, when the show ends and which steps a frame is made of.
#include <vector>

#include "audio/timebase.hpp"

namespace quill::show {

// The scene time after which the show ends (the float 68285.7109375).
inline constexpr float showEndMs = 68285.71f;
// The music the show needs: the lead-in and the show.
inline constexpr float showMusicMs = audio::musicMsOfSceneMs(showEndMs);
inline constexpr float firstBeat = 0.0f;
inline constexpr float lastBeat = 164.0f;

// What one frame does for a music time read once at its start.
struct FrameDecision {
  float sceneMs;
  float beat;
  bool draw;  // 0 <= beat < 164; false for NaN
  bool quit;  // scene time past the end of the show
};
FrameDecision decideFrame(float musicMs);

// The steps a frame is composed of, in drawing order.
enum class FrameStep { Scene, Colouring, AdditiveLayer, Lcd, SecondAdditiveLayer, Blur };

// The choice for the ranges the frame composer leaves to its step-list helper.
std::vector<FrameStep> frameStepKinds(float beat);
// The whole timeline: the additive layer for 16 <= b < 64, the helper elsewhere.
std::vector<FrameStep> timelineAt(float beat);

}  // namespace quill::show
