// Rate integrators and the waveform signals built on them, with a hand-set
// music clock.
#include <gtest/gtest.h>

#include <cmath>

#include "../common/clock_fixture.hpp"
#include "recordings/integrators.hpp"
#include "recordings/sampling.hpp"
#include "recordings/waveform.hpp"

namespace quill::rec {
namespace {

using IntegrateRate = test::SceneClockTest;

TEST_F(IntegrateRate, FollowsTheSceneClockForwardAndBack) {
  struct Call {
    float s;
    float rate;
    double value;
  };
  const Call calls[] = {
      {1000.0f, 0.5f, -0.5},   // first call: the integral from scene time 0
      {1500.0f, 0.5f, -0.75},
      {1400.0f, 0.5f, -0.7},   // time went back: the integral runs back
      {3000.0f, 0.0f, -0.7},   // rate 0 keeps the value but moves the time
      {4000.0f, 1.0f, -1.7},
      {4500.0f, -2.0f, -0.7},  // a negative rate makes it grow
  };
  for (const Call& c : calls) {
    atScene(c.s);
    EXPECT_NEAR(integrateRate("spin", c.rate), c.value, 1e-12) << "s = " << c.s;
  }
  const RateIntegral stored = rateIntegralsVar().read().at("spin");
  EXPECT_EQ(stored.lastTime, 4500.0f);
  EXPECT_NEAR(stored.value, -0.7, 1e-12);
}

TEST_F(IntegrateRate, FirstUseDuringTheLeadInStartsAboveZero) {
  atScene(-2000.0f);
  EXPECT_DOUBLE_EQ(integrateRate("early", 1.0f), 2.0);
  atScene(0.0f);
  EXPECT_NEAR(integrateRate("early", 1.0f), 0.0, 1e-12);
}

TEST_F(IntegrateRate, NamesAreIndependent) {
  atScene(1000.0f);
  integrateRate("a", 1.0f);
  atScene(2000.0f);
  EXPECT_NEAR(integrateRate("b", 1.0f), -2.0, 1e-12);
  EXPECT_NEAR(integrateRate("a", 1.0f), -2.0, 1e-12);
  EXPECT_EQ(rateIntegralsVar().read().size(), 2u);
}

// The show calls one name twice per frame with different rates: the second
// call only covers the moment between the two clock reads, so the first
// call's rate drives the value.
TEST_F(IntegrateRate, TwoCallsInOneFrame) {
  atScene(5000.0f);
  const double first = integrateRate("rotspeed", 1.0f);
  atScene(5003.0f);
  const double second = integrateRate("rotspeed", 100.0f);
  EXPECT_NEAR(first - second, 0.1 * 3.0, 1e-9);
  atScene(5020.0f);
  EXPECT_NEAR(integrateRate("rotspeed", 1.0f), second - 0.001 * 17.0, 1e-9);
}

TEST_F(IntegrateRate, NotANumberStaysWithItsName) {
  atScene(100.0f);
  EXPECT_TRUE(std::isnan(integrateRate("broken", NAN)));
  atScene(200.0f);
  EXPECT_TRUE(std::isnan(integrateRate("broken", 1.0f)));
  EXPECT_NEAR(integrateRate("fine", 1.0f), -0.2, 1e-12);
}

TEST_F(IntegrateRate, SinglePrecisionForm) {
  atScene(1000.0f);
  EXPECT_EQ(integrateRateF("f", 0.3f), static_cast<float>(-1000.0 * (static_cast<double>(0.3f) * 0.001)));
}

TEST_F(IntegrateRate, TrackDrivenRateIsCentredOnHalf) {
  // A missing track samples 0.0: a rate of -0.5.
  atScene(1000.0f);
  EXPECT_FLOAT_EQ(integrateTrack("nope", "knob", 1), 0.5f);
  // A recorded knob: the rate is its value minus 0.5.
  const float x = valueAt(30000.0f, recordings().at("mu").at(13)).first;
  atScene(30000.0f);
  const double expected = 0.5 - static_cast<double>(x - 0.5f) * 0.001 * (30000.0 - 1000.0);
  EXPECT_NEAR(integrateTrack("mu", "knob", 13), expected, 1e-5);
}

TEST(Waveform, SinAndSawAtKnownPhases) {
  struct Case {
    WaveShape shape;
    double phase;
    float value;
  };
  const Case cases[] = {
      {WaveShape::Sin, 0.0, 0.5f},    {WaveShape::Sin, 0.25, 1.0f},  {WaveShape::Sin, 0.5, 0.5f},
      {WaveShape::Sin, 0.75, 0.0f},   {WaveShape::Sin, -0.25, 0.0f}, {WaveShape::Saw, 0.0, 1.0f},
      {WaveShape::Saw, 0.25, 0.75f},  {WaveShape::Saw, 0.999, 0.001f}, {WaveShape::Saw, 1.0, 1.0f},
      {WaveShape::Saw, 2.5, 0.5f},    {WaveShape::Saw, -0.25, 0.25f}, {WaveShape::Saw, 1e12 + 0.5, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(waveform(c.shape, c.phase), c.value, 1e-6) << static_cast<int>(c.shape) << " at " << c.phase;
  }
}

using TrackOscillator = test::SceneClockTest;

TEST_F(TrackOscillator, MissingTrackStillRunsAtTheSlowestRate) {
  atScene(1000.0f);
  const double phase = -1000.0 * (static_cast<double>(std::exp(-2.5f)) * 0.001);
  EXPECT_FLOAT_EQ(trackOscillator(WaveShape::Saw, "nope", 3), waveform(WaveShape::Saw, phase));
  EXPECT_NEAR(rateIntegralsVar().read().at("nope").value, phase, 1e-12);
}

TEST_F(TrackOscillator, OscillatorsOfOneRecordingShareAnIntegrator) {
  atScene(20000.0f);
  trackOscillator(WaveShape::Sin, "chi", 12);
  trackOscillator(WaveShape::Saw, "chi", 13);
  const auto integrals = rateIntegralsVar().read();
  EXPECT_EQ(integrals.size(), 1u);
  EXPECT_EQ(integrals.count("chi"), 1u);
}

}  // namespace
}  // namespace quill::rec
