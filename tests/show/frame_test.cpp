#include "show/frame.hpp"

#include <gtest/gtest.h>

#include "audio/fake_audio.hpp"
#include "framework/input.hpp"
#include "state/cells.hpp"
#include "state/params.hpp"
#include "timeline_cases.hpp"

namespace quill::show {
namespace {

enum class Kind { Normal, Pass, ChainQuad };

Kind kindOf(const RenderStep& s) {
  if (std::holds_alternative<NormalRender>(s)) return Kind::Normal;
  if (std::holds_alternative<PostProcess_>(s)) return Kind::Pass;
  return Kind::ChainQuad;
}

std::vector<Kind> kindsOf(const std::vector<RenderStep>& steps) {
  std::vector<Kind> out;
  for (const auto& s : steps) out.push_back(kindOf(s));
  return out;
}

using audio::sceneMsOfBeat;

// The composer builds the timeline's list for the scene time it is given.
TEST(FrameComposition, StepKindsPerRange) {
  for (const auto& c : test::stepsCases()) {
    std::vector<Kind> expected;
    for (FrameStep k : c.steps) expected.push_back(kindOf(renderStepFor(k, 0)));
    const auto steps = frameSteps(sceneMsOfBeat(c.beat));
    EXPECT_EQ(kindsOf(steps), expected) << "beat " << c.beat;
    for (const auto& s : steps) EXPECT_TRUE(static_cast<bool>(std::visit([](const auto& k) { return k.action; }, s)));
  }
}

TEST(FrameComposition, HelperListLeavesTheAdditiveRangeToTheComposer) {
  // frameStepList covers only b < 16 and b >= 64; inside it gives three steps.
  EXPECT_EQ(frameStepList(sceneMsOfBeat(20.0f), 20.0f).size(), 3u);
  EXPECT_EQ(frameStepList(sceneMsOfBeat(98.0f), 98.0f).size(), 6u);
  EXPECT_EQ(frameSteps(sceneMsOfBeat(20.0f)).size(), 4u);
}

TEST(FrameComposition, KindsOfEachStep) {
  using enum FrameStep;
  EXPECT_EQ(kindOf(renderStepFor(Scene, 0)), Kind::Normal);
  EXPECT_EQ(kindOf(renderStepFor(AdditiveLayer, 0)), Kind::Normal);
  EXPECT_EQ(kindOf(renderStepFor(SecondAdditiveLayer, 0)), Kind::Normal);
  EXPECT_EQ(kindOf(renderStepFor(Colouring, 0)), Kind::Pass);
  EXPECT_EQ(kindOf(renderStepFor(Lcd, 0)), Kind::Pass);
  EXPECT_EQ(kindOf(renderStepFor(Blur, 0)), Kind::Pass);
}

TEST(FrameComposition, ClearMaskIsColourAndDepth) {
  EXPECT_EQ(clearMask(), static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
  EXPECT_EQ(clearMaskOf({}), 0u);
}

// The frame action against a held music clock: whether it drew, whether the
// playback step ran (an event due at beat 0 is applied) and whether it asked
// to quit.
struct FrameOutcome {
  int draws = 0;
  bool playbackRan = false;
  bool quit = false;
};

FrameOutcome frameAt(float musicMs) {
  audio::useFakeAudio().setMusicMs(musicMs);
  fw::quitFlagVar().write(false);
  state::paramMap().write({});
  state::pendingParamEvents().write({state::ParamEvent{0.0f, false, "probe", 0, 1.0f}});
  FrameOutcome o;
  displayFrameWith([&] { ++o.draws; });
  o.playbackRan = state::pendingParamEvents().read().empty();
  o.quit = fw::quitFlagVar().read();
  return o;
}

TEST(FrameClock, DrawsPlaysBackAndEndsByTheClock) {
  for (const auto& c : test::clockCases()) {
    const FrameOutcome o = frameAt(c.musicMs);
    EXPECT_EQ(o.draws, c.drawn ? 1 : 0) << c.what;
    EXPECT_EQ(o.playbackRan, c.drawn) << c.what;
    EXPECT_EQ(o.quit, c.quit) << c.what;
  }
}

}  // namespace
}  // namespace quill::show
