/*
 * Tests readRotorControls, which samples "delta" controller 13 and "alma" controllers 22 and 21,
 * then advances the "rotspeed" integrator twice and "innerrotspeed" once, and returns delta, spin,
 * wander and turn. The fixture swaps in recorders that log every call, answer samples from a map
 * and move a fake clock before each integrator call, so the integrated values can be predicted
 * from the clock readings. A sample list of the wrong length must fail before any integrator runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../common/clock_fixture.hpp"
#include "../common/failure.hpp"
#include "show/parts/rotor_controls.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

// Defaulted equality lets a whole logged call list be compared at once.
struct SampleCall {
  std::string recording;
  std::vector<int> controllers;
  bool operator==(const SampleCall&) const = default;
};

struct IntegrateCall {
  std::string integrator;
  float rate;
  bool operator==(const IntegrateCall&) const = default;
};

// The kaleidoscope's controls with recorders for sources: samples answered
// per controller, integrator calls forwarded to the real integrators after
// the fake clock has moved on by `tick`, as consecutive clock reads do.
class RotorControlsTest : public test::SceneClockTest {
 protected:
  RotorSources recorders() {
    return {[this](const std::string& recording, const std::vector<int>& controllers) {
              samples.push_back({recording, controllers});
              std::vector<float> out;
              // Unlisted controllers read 0, since the map's operator[] inserts a zero entry.
              for (int c : controllers) out.push_back(values[{recording, c}]);
              // A set length pads the answer with 0.5 or truncates it, giving a list of the wrong
              // length.
              if (auto n = lengths.find(recording); n != lengths.end()) out.resize(n->second, 0.5f);
              return out;
            },
            [this](const std::string& integrator, float rate) {
              // Moving the clock before forwarding gives the three calls of one frame readings 4
              // ms apart: 5004, 5008 and 5012 from 5000.
              clock += tick;
              atScene(clock);
              integrations.push_back({integrator, rate});
              return rec::integrateRate(integrator, rate);
            }};
  }

  std::map<std::pair<std::string, int>, float> values{{{"delta", 13}, 0.25f}, {{"alma", 22}, 0.875f}, {{"alma", 21}, 0.125f}};
  std::map<std::string, std::size_t> lengths;  // answers of another length
  float clock = 5000.0f;
  float tick = 4.0f;
  std::vector<SampleCall> samples;
  std::vector<IntegrateCall> integrations;
};

TEST_F(RotorControlsTest, SamplesDeltaThenAlmaAndAdvancesRotspeedTwiceAndInnerrotspeedOnce) {
  const float r = 0.875f, u = 0.125f;  // controllers 22 and 21
  // With r = 0.875 and u = 0.125 the rates are 0.375, 0.425 and -0.375.
  const std::vector<IntegrateCall> perCall{{"rotspeed", r - 0.5f}, {"rotspeed", (r - 0.5f) + 0.05f}, {"innerrotspeed", u - 0.5f}};
  const double rSpin = r - 0.5f, rWander = (r - 0.5f) + 0.05f, rTurn = u - 0.5f;

  // First frame: the integrators start from scene time 0; the clock reads
  // 5004, 5008 and 5012 at the three calls.
  const RotorControls first = readRotorControls(recorders());
  EXPECT_EQ(samples, (std::vector<SampleCall>{{"delta", {13}}, {"alma", {22, 21}}}));
  EXPECT_EQ(integrations, perCall);
  EXPECT_EQ(first.delta, 0.25f);
  // The integral runs from scene time 0, so spin is -0.375 × 5.004 = -1.8765.
  EXPECT_DOUBLE_EQ(first.spin, -rSpin * 5004.0 / 1000.0);
  // The second "rotspeed" goes on from the first's value and time, at r - 0.45.
  EXPECT_DOUBLE_EQ(first.wander, first.spin - rWander * 4.0 / 1000.0);
  EXPECT_DOUBLE_EQ(first.turn, -rTurn * 5012.0 / 1000.0);

  // Next frame: the first "rotspeed" goes on from the previous frame's second.
  clock = 5100.0f;
  samples.clear();
  integrations.clear();
  const RotorControls next = readRotorControls(recorders());
  EXPECT_EQ(integrations, perCall);
  // 96 ms have passed since the previous frame's second rotspeed call at 5008.
  EXPECT_DOUBLE_EQ(next.spin, first.wander - rSpin * (5104.0 - 5008.0) / 1000.0);
  EXPECT_DOUBLE_EQ(next.wander, next.spin - rWander * 4.0 / 1000.0);
  // innerrotspeed is called once per frame, so its step is 5112 - 5012 = 100 ms.
  EXPECT_DOUBLE_EQ(next.turn, first.turn - rTurn * (5112.0 - 5012.0) / 1000.0);
}

TEST_F(RotorControlsTest, ASampleOfAnotherLengthFailsBeforeWhatFollows) {
  const struct {
    std::string recording;
    std::size_t length;
    std::string failure;
    std::size_t sampled;
  } cases[] = {{"delta", 0, "Pattern match failure in do expression at demo:701:4-10", 1},
               {"delta", 2, "Pattern match failure in do expression at demo:701:4-10", 1},
               {"alma", 1, "Pattern match failure in do expression at demo:703:4-19", 2},
               {"alma", 3, "Pattern match failure in do expression at demo:703:4-19", 2}};
  for (const auto& c : cases) {
    lengths = {{c.recording, c.length}};
    samples.clear();
    integrations.clear();
    EXPECT_EQ(test::failureOf<IoError>([&] { readRotorControls(recorders()); }), c.failure) << c.recording;
    // A bad "delta" stops after one sample call and a bad "alma" after two; neither reaches an
    // integrator.
    EXPECT_EQ(samples.size(), c.sampled) << c.recording;
    EXPECT_TRUE(integrations.empty()) << c.recording;
  }
}

TEST_F(RotorControlsTest, ByDefaultReadsTheRecordingsAndTheIntegrators) {
  atScene(20000.0f);
  const RotorControls k = readRotorControls();
  // Fresh cursors and integrals at the same clock let the check repeat the default reads and get
  // identical results.
  rec::resetPlaybackCursors();
  rec::resetRateIntegrals();
  const float delta = rec::sampleTrack("delta", 13);
  const float r = rec::sampleTrack("alma", 22), u = rec::sampleTrack("alma", 21);
  ASSERT_NE(r, u);
  EXPECT_EQ(k.delta, delta);
  EXPECT_EQ(k.spin, rec::integrateRate("rotspeed", r - 0.5f));
  EXPECT_EQ(k.wander, rec::integrateRate("rotspeed", (r - 0.5f) + 0.05f));
  EXPECT_EQ(k.turn, rec::integrateRate("innerrotspeed", u - 0.5f));
  EXPECT_NE(k.spin, 0.0);
}

}  // namespace
}  // namespace quill::show
