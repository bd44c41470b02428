#pragma once
// The show's timeline as pure functions of the music clock: which frames are
// drawn, when the show ends and which steps a frame is made of.
#include <array>
#include <optional>
#include <vector>

#include "audio/timebase.hpp"

namespace quill::show {

// The scene time after which the show ends (the float 68285.7109375).
inline constexpr float showEndMs = 68285.71f;
// The music the show needs: the lead-in and the show.
inline constexpr float showMusicMs = audio::musicMsOfSceneMs(showEndMs);
// Frames are drawn for firstBeat <= b < lastBeat; the show ends before that,
// a little after showEndBeat (about 159.33).
inline constexpr float firstBeat = 0.0f;
inline constexpr float lastBeat = 164.0f;
inline constexpr float showEndBeat = audio::beatOfSceneMs(showEndMs);

// Where the frame's list of steps changes. The additive layer joins every
// frame of [additiveStartBeat, additiveEndBeat); from lcdStartBeat the even
// beats add the lcd pass between two additive layers, until the closing fade.
inline constexpr float additiveStartBeat = 16.0f;
inline constexpr float additiveEndBeat = 64.0f;
inline constexpr float lcdStartBeat = 96.0f;
// The closing fade: the lcd beats end, the scene layer's photo stops changing
// and its flash turns into the darkening that fades the show out.
inline constexpr float fadeStartBeat = 144.0f;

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
// The last whole beat before `beat` whose frames run the lcd pass: a show that
// reaches `beat` has drawn one of them. None before the first lcd frame.
std::optional<float> lastLcdBeatBefore(float beat);

// A stretch of the timeline whose frames all draw one list of steps: all its
// beats, or, where the list alternates from beat to beat, those whose floor
// is even or odd.
enum class SegmentBeats { All, Even, Odd };
struct TimelineSegment {
  float from, to;  // beats, [from, to)
  SegmentBeats beats;
};
// The show from its first beat to its end, in the show's order.
inline constexpr std::array<TimelineSegment, 6> timelineSegments{{
    {firstBeat, additiveStartBeat, SegmentBeats::All},
    {additiveStartBeat, additiveEndBeat, SegmentBeats::All},
    {additiveEndBeat, lcdStartBeat, SegmentBeats::All},
    {lcdStartBeat, fadeStartBeat, SegmentBeats::Even},
    {lcdStartBeat, fadeStartBeat, SegmentBeats::Odd},
    {fadeStartBeat, showEndBeat, SegmentBeats::All},
}};

}  // namespace quill::show
