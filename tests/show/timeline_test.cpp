/*
 * Checks the show's pure timeline decisions: the list of frame steps for a beat, the last beat
 * that ran the lcd pass, the segments the benchmarks time, and decideFrame's draw, quit, scene
 * time and beat for a music time. The boundary tables come from timeline_cases.hpp, and the
 * segment tests sample the show at fixed beat steps. No rendering or clock is involved, so each
 * test only calls the functions and compares values.
 */
#include "show/timeline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "timeline_cases.hpp"

namespace quill::show {
namespace {

using enum FrameStep;
// The plain list, which every non-finite beat is expected to get.
const std::vector<FrameStep> three{Scene, Colouring, Blur};

TEST(Timeline, StepListsAtTheRangeBoundaries) {
  for (const auto& c : test::stepsCases()) EXPECT_EQ(timelineAt(c.beat), c.steps) << "beat " << c.beat;
}

TEST(Timeline, EveryListStartsWithTheSceneAndEndsWithTheBlur) {
  // Quarter beats are exact in float, so the loop lands on every whole beat without drift, from 0
  // up to 163.75.
  for (float b = 0.0f; b < 164.0f; b += 0.25f) {
    const auto steps = timelineAt(b);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), Scene) << b;
    EXPECT_EQ(steps.back(), Blur) << b;
  }
}

TEST(Timeline, NonFiniteBeatsGetThePlainList) {
  EXPECT_EQ(timelineAt(std::numeric_limits<float>::quiet_NaN()), three);
  EXPECT_EQ(timelineAt(std::numeric_limits<float>::infinity()), three);
  // frameStepKinds is held to the same plain list for a beat of minus infinity.
  EXPECT_EQ(frameStepKinds(-std::numeric_limits<float>::infinity()), three);
}

// The whole beat before the given one whose frames last ran the lcd pass:
// none up to beat 96 itself, then the even beats up to 142.
TEST(Timeline, LastLcdBeatBefore) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    float beat;
    std::optional<float> lcd;
  } cases[] = {
      {-1.0f, std::nullopt},  {20.0f, std::nullopt},  {95.99f, std::nullopt}, {96.0f, std::nullopt},
      {96.01f, 96.0f},        {97.0f, 96.0f},         {97.5f, 96.0f},         {98.0f, 96.0f},
      {98.25f, 98.0f},        {142.5f, 142.0f},       {143.5f, 142.0f},       {159.0f, 142.0f},
      {1e30f, 142.0f},        {inf, 142.0f},          {-inf, std::nullopt},   {std::nanf(""), std::nullopt},
  };
  // "Before" is strict: at 98.0 the answer is still 96, and only from 98.25 on is it 98.
  for (const auto& c : cases) EXPECT_EQ(lastLcdBeatBefore(c.beat), c.lcd) << "beat " << c.beat;
}

// A beat lies in a segment when it is in [from, to) and, unless the segment takes all beats, the
// parity of its whole beat matches. For example, 97.5 has floor 97, which is odd, so it matches
// only a segment that is not Even.
bool inSegment(const TimelineSegment& s, float b) {
  const bool even = static_cast<long>(std::floor(b)) % 2 == 0;
  return b >= s.from && b < s.to && (s.beats == SegmentBeats::All || (s.beats == SegmentBeats::Even) == even);
}

// The benchmarks time the show segment by segment: every beat of the show lies
// in exactly one segment, and all frames of a segment draw one list of steps.
TEST(Timeline, SegmentsCoverTheShowWithOneListEach) {
  for (const TimelineSegment& s : timelineSegments) {
    // An Even or odd segment may start on a beat of the wrong parity, so this steps one whole beat
    // at a time to its first beat that belongs to it.
    float first = s.from;
    while (first < s.to && !inSegment(s, first)) first += 1.0f;
    ASSERT_TRUE(inSegment(s, first)) << "an empty segment from " << s.from;
    // Every eighth of a beat inside the segment must draw the same list as that first beat.
    for (float b = firstBeat; b < showEndBeat; b += 0.125f) {
      if (!inSegment(s, b)) continue;
      EXPECT_EQ(timelineAt(b), timelineAt(first)) << "beat " << b << " against " << first;
    }
  }
  // Each sampled beat must fall in exactly one segment, with no gaps and no overlaps.
  for (float b = firstBeat; b < showEndBeat; b += 0.125f)
    EXPECT_EQ(std::ranges::count_if(timelineSegments, [b](const TimelineSegment& s) { return inSegment(s, b); }), 1)
        << "beat " << b;
  EXPECT_EQ(timelineSegments.back().to, showEndBeat);
  // 68285.7109375 ms × 140 / 60000 ≈ 159.3333 beats.
  EXPECT_NEAR(showEndBeat, 159.3333f, 1e-4f);
}

TEST(FrameClock, DrawAndQuitDecisions) {
  for (const auto& c : test::clockCases()) {
    const auto d = decideFrame(c.musicMs);
    EXPECT_EQ(d.draw, c.drawn) << c.what;
    EXPECT_EQ(d.quit, c.quit) << c.what;
  }
}

TEST(FrameClock, SceneTimeAndBeat) {
  EXPECT_EQ(decideFrame(2000.0f).sceneMs, 0.0f);
  // 62000 − 2000 = 60000 ms, which is one minute at 140 beats per minute, so beat 140.
  EXPECT_EQ(decideFrame(62000.0f).beat, 140.0f);
  EXPECT_EQ(decideFrame(32000.0f).beat, 70.0f);
  // 2003 − 2000 = 3 ms, and 3 × 140 / 60000 = 0.007.
  EXPECT_EQ(decideFrame(2003.0f).beat, 0.007f);  // the lead-in off first, then * 140 / 60000
  EXPECT_EQ(showEndMs, 68285.7109375f);
}

}  // namespace
}  // namespace quill::show
