#include "show/timeline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quill::show {
namespace {

using enum FrameStep;
const std::vector<FrameStep> three{Scene, Colouring, Blur};
const std::vector<FrameStep> four{Scene, Colouring, AdditiveLayer, Blur};
const std::vector<FrameStep> six{Scene, Colouring, AdditiveLayer, Lcd, SecondAdditiveLayer, Blur};

TEST(Timeline, StepListsAtTheRangeBoundaries) {
  struct Case {
    float beat;
    const std::vector<FrameStep>* steps;
  };
  const Case cases[] = {
      {0.0f, &three},  {15.99f, &three}, {16.0f, &four},  {63.99f, &four},
      {64.0f, &three}, {95.99f, &three}, {96.0f, &six},   {96.5f, &six},
      {97.2f, &three}, {142.9f, &six},   {143.5f, &three}, {144.0f, &three},
      {159.0f, &three}, {163.99f, &three},
  };
  for (const auto& c : cases) EXPECT_EQ(timelineAt(c.beat), *c.steps) << "beat " << c.beat;
}

TEST(Timeline, EveryListStartsWithTheSceneAndEndsWithTheBlur) {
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
  EXPECT_EQ(frameStepKinds(-std::numeric_limits<float>::infinity()), three);
}

TEST(FrameClock, DrawAndQuitDecisions) {
  struct Case {
    float musicMs;
    bool draw;
    bool quit;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float endMusic = 2000.0f + 68285.7109375f;
  const float afterEnd = std::nextafter(endMusic, 1e9f);
  const float beat164 = 2000.0f + 164.0f * 60000.0f / 140.0f;
  const Case cases[] = {
      {1999.0f, false, false},   // lead-in
      {2000.0f, true, false},    // beat 0
      {endMusic, true, false},   // exactly the end: drawn, no quit yet
      {afterEnd, true, true},    // first later frame: drawn, then quit
      {2000.0f + 159.5f * 60000.0f / 140.0f, true, true},
      {beat164, false, true},    // past the drawable range: quit at once
      {nan, false, false},       // a clock that is not a number draws nothing
  };
  for (const auto& c : cases) {
    const auto d = decideFrame(c.musicMs);
    EXPECT_EQ(d.draw, c.draw) << c.musicMs;
    EXPECT_EQ(d.quit, c.quit) << c.musicMs;
  }
}

TEST(FrameClock, SceneTimeAndBeat) {
  EXPECT_EQ(sceneTimeOf(2000.0f), 0.0f);
  EXPECT_EQ(beatOf(60000.0f), 140.0f);
  EXPECT_EQ(beatOf(30000.0f), 70.0f);
  EXPECT_EQ(showEndMs, 68285.7109375f);
}

}  // namespace
}  // namespace quill::show
