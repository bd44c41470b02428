#pragma once
// Tests that sample or integrate start from fresh cursors and integrators and
// drive the music clock by hand.
#include <gtest/gtest.h>

#include "audio/fake_audio.hpp"
#include "recordings/integrators.hpp"
#include "recordings/sampling.hpp"

namespace quill::test {

// The music clock in the test's hands, with fresh cursors and integrators.
inline audio::FakeAudio& freshSceneClock() {
  audio::FakeAudio& fake = audio::useFakeAudio();
  rec::resetPlaybackCursors();
  rec::resetRateIntegrals();
  return fake;
}

class SceneClockTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_ = &freshSceneClock(); }
  void atScene(float s) { fake_->setSceneMs(s); }

  audio::FakeAudio* fake_ = nullptr;
};

}  // namespace quill::test
