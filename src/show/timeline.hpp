#pragma once
// The show's timeline as pure functions of the music clock: scene time, beat,
// which frames are drawn, when the show ends and which steps a frame is made of.
#include <vector>

#include "audio/timebase.hpp"

namespace quill::show {

using audio::beatsPerMinute;
using audio::leadInMs;
// The scene time after which the show ends (the float 68285.7109375).
inline constexpr float showEndMs = 68285.71f;
// The music the show needs: the lead-in and the show.
inline constexpr float showMusicMs = leadInMs + showEndMs;
inline constexpr float firstBeat = 0.0f;
inline constexpr float lastBeat = 164.0f;

float sceneTimeOf(float musicMs);
float beatOf(float sceneMs);
// The smallest music time whose frame beat is at least `beat`, so that a
// tool holding the clock there draws that beat and not the float below it
// (the plain inverse in float can land a step short). NaN for a NaN beat.
float musicMsAtBeat(float beat);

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
