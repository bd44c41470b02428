#include "show/rehearsal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/fake_audio.hpp"
#include "framework/input.hpp"
#include "state/cells.hpp"
#include "state/params.hpp"

namespace quill::show {
namespace {

TEST(RehearsalLoop, EndOfRangeTest) {
  const float endOf10 = state::beatToMs(10.0f);
  EXPECT_TRUE(loopEndReached(endOf10, 10.0f));  // s == e jumps
  EXPECT_FALSE(loopEndReached(std::nextafter(endOf10, 0.0f), 10.0f));
  // The initial range ends past the end of the show: no jump before it ends.
  EXPECT_FALSE(loopEndReached(68285.7109375f + 1.0f, state::initialPlayRangeEnd()));
}

class ControlLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_ = &audio::useFakeAudio();
    fw::quitFlagVar().write(false);
    state::loopFlagVar().write(false);
    state::paramEvents().write({{2.0f, false, "p", 0, 0.25f}, {4.0f, false, "p", 1, 0.5f},
                                {6.0f, false, "p", 2, 0.75f}});
    state::resetParamPlayback(4.0f, 10.0f);
  }
  void TearDown() override {
    state::loopFlagVar().write(false);
    state::paramEvents().write({});
    state::resetParamPlayback(0.0f, state::initialPlayRangeEnd());
  }
  // Runs one step at a scene time; counts the recorder's dumps by the lines
  // they print.
  void stepAt(float sceneMs) {
    fake_->setSceneMs(sceneMs);
    testing::internal::CaptureStdout();
    controlLoop();
    const std::string out = testing::internal::GetCapturedStdout();
    dumps_ += static_cast<int>(std::count(out.begin(), out.end(), '\n'));
  }
  audio::FakeAudio* fake_ = nullptr;
  int dumps_ = 0;
};

TEST_F(ControlLoop, InsideTheRangeNothingHappens) {
  stepAt(4285.0f);
  EXPECT_FALSE(fake_->lastSeekMs().has_value());
  EXPECT_EQ(fake_->pauseCount(), 0);
  EXPECT_EQ(dumps_, 0);
}

TEST_F(ControlLoop, PastTheRangeSeeksBackAndRestartsPlayback) {
  state::pendingParamEvents().write({});  // as if every event had been played
  stepAt(4285.72f);
  EXPECT_EQ(fake_->lastSeekMs(), 1714);
  EXPECT_EQ(fake_->pauseCount(), 1);  // paused around the jump, then resumed
  EXPECT_EQ(fake_->playCount(), 1);
  // Events up to beat 4 applied again at once; the later one pending.
  ASSERT_EQ(state::pendingParamEvents().read().size(), 1u);
  EXPECT_EQ(state::pendingParamEvents().read()[0].time, 6.0f);
  EXPECT_EQ(state::playRangeVar().read(), (state::PlayRange{4.0f, 10.0f}));
  EXPECT_EQ(dumps_, 0);
}

TEST_F(ControlLoop, LoopFlagDumpsOnceAndIsCleared) {
  state::loopFlagVar().write(true);
  stepAt(5000.0f);
  EXPECT_EQ(dumps_, 1);
  EXPECT_FALSE(state::loopFlagVar().read());
  // The dump added the recording's snapshot at the range start.
  const auto& events = state::paramEvents().read();
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const state::ParamEvent& e) { return e.flag && e.time == 4.0f; }),
            state::slotCount);
  stepAt(5000.0f);
  EXPECT_EQ(dumps_, 1);
}

TEST_F(ControlLoop, QuitFlagEndsTheProgramBeforeTheClockIsRead) {
  fw::quitFlagVar().write(true);
  EXPECT_EXIT(stepAt(5000.0f), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quill::show
