#include "show/timeline.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "timeline_cases.hpp"

namespace quill::show {
namespace {

using enum FrameStep;
const std::vector<FrameStep> three{Scene, Colouring, Blur};

TEST(Timeline, StepListsAtTheRangeBoundaries) {
  for (const auto& c : test::stepsCases()) EXPECT_EQ(timelineAt(c.beat), c.steps) << "beat " << c.beat;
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
  for (const auto& c : test::clockCases()) {
    const auto d = decideFrame(c.musicMs);
    EXPECT_EQ(d.draw, c.drawn) << c.what;
    EXPECT_EQ(d.quit, c.quit) << c.what;
  }
}

TEST(FrameClock, SceneTimeAndBeat) {
  EXPECT_EQ(decideFrame(2000.0f).sceneMs, 0.0f);
  EXPECT_EQ(decideFrame(62000.0f).beat, 140.0f);
  EXPECT_EQ(decideFrame(32000.0f).beat, 70.0f);
  EXPECT_EQ(decideFrame(2003.0f).beat, 0.007f);  // the lead-in off first, then * 140 / 60000
  EXPECT_EQ(showEndMs, 68285.7109375f);
}

}  // namespace
}  // namespace quill::show
