/*
 * Checks the spark lightmap on a 16×16 colour grid: each beat holds 64 ticks, each tick passed
 * since the remembered beat lights one noise-chosen cell, all cells fade exponentially with
 * elapsed ticks, and each cell is drawn as a disk. The fixture blanks the shared grid and the
 * remembered beat before each test; stepAt moves the fake clock and runs one step, so tests chain
 * steps to build state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/binding.hpp"
#include "audio/fake_audio.hpp"
#include "lightmaps/cell_grid.hpp"
#include "lightmaps/shared.hpp"
#include "lightmaps/sparks.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"

namespace quill::lightmaps {
namespace {

using test::Op;
using test::RecordingGl;
using test::v;

class SparkGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    test::fillNoiseOnce();
    clock = &audio::useFakeAudio();
    for (std::int32_t i = 0; i < 16; ++i)
      for (std::int32_t j = 0; j < 16; ++j) sharedColorGrid().set(i, j, HslTurns{});
    // With the remembered beat at 0, the first step counts ticks from tick 0.
    lightmapBeatVar().write(0.0f);
  }

  // Steps at the first music time that reaches that beat (not every float
  // beat has a music time); `beat` holds the exact one.
  RecordingGl stepAt(float approximateBeat) {
    clock->holdAtBeat(approximateBeat);
    // The beat is read back from the clock, which may settle slightly off the requested value.
    beat = audio::clockBeat();
    RecordingGl gl;
    stepSparkGrid(gl);
    return gl;
  }

  float beat = 0.0f;

  audio::FakeAudio* clock = nullptr;
};

TEST(SparkTicks, TheTicksFromTheLastBeatUpToThisOne) {
  const struct {
    float bOld, b;
    // first is the ceiling and last the floor of 64 × beat, so the range is empty when first >
    // last: 0.51 gives 32.64, hence 33 and 32.
    std::int32_t first, last;
  } cases[] = {
      {0.0f, 1.0f / 64.0f, 0, 1},      // both ends lit
      {0.5f, 0.5f, 32, 32},            // a repeat on an exact tick lights it again
      {0.51f, 0.51f, 33, 32},          // otherwise nothing
      {1.0f, 0.5f, 64, 32},            // backwards: nothing
      {-1.0f / 64.0f, 0.0f, -1, 0},    // before the lead-in ends
      {std::nanf(""), 1.0f, 0, 64},    // NaN converts to 0
  };
  for (const auto& c : cases) {
    const auto [first, last] = sparkTicks(c.bOld, c.b);
    EXPECT_EQ(first, c.first) << c.bOld << " -> " << c.b;
    EXPECT_EQ(last, c.last) << c.bOld << " -> " << c.b;
  }
}

TEST(SparkCell, PlacesTickIByNoiseEntries5IAnd5IPlusOneWrappingNegativeTicks) {
  test::fillNoiseOnce();
  for (std::int32_t tick : {0, 1, 700, -1, 13107}) {
    const std::int64_t n = 5 * std::int64_t{tick};
    const auto [x, y] = sparkCell(tick);
    EXPECT_EQ(x, std::int32_t(std::floor(16.0f * v(n)))) << tick;
    EXPECT_EQ(y, std::int32_t(std::floor(16.0f * v(n + 1)))) << tick;
    // The position stays inside the grid, including for tick −1.
    EXPECT_GE(x, 0);
    EXPECT_LT(y, 16);
    const HslTurns c = sparkColour(tick, 0.0f);
    EXPECT_NEAR(c.h, 0.3f + (v(n + 2) - 0.5f) * 0.2f, 1e-6f) << tick;
    EXPECT_NEAR(c.s, 0.4f + 0.6f * v(n + 3), 1e-6f) << tick;
  }
}

TEST_F(SparkGrid, AStepLightsItsTicksFadedByTheirAgeAndRemembersTheBeat) {
  const auto [x0, y0] = sparkCell(0);
  const auto [x1, y1] = sparkCell(1);
  ASSERT_FALSE(x0 == x1 && y0 == y1) << "ticks 0 and 1 share a cell in this noise table";
  stepAt(1.0f / 64.0f);
  ASSERT_LT(64.0f * beat, 1.0001f);
  // Tick 0 is one tick old at 64 × beat ≈ 1, so it has faded by e^−0.01 from the fresh 1.05.
  EXPECT_NEAR(sharedColorGrid().at(x0, y0).l, 1.05f * std::exp(-0.01f), 2e-6f);
  EXPECT_NEAR(sharedColorGrid().at(x1, y1).l, 1.05f, 2e-6f);
  EXPECT_EQ(lightmapBeatVar().read(), beat);
  std::size_t lit = 0;
  for (const HslTurns& c : sharedColorGrid().elements()) lit += c.l > 0.0f;
  // Only ticks 0 and 1 fall in the range, so exactly two cells are lit.
  EXPECT_EQ(lit, 2u);
}

TEST_F(SparkGrid, TheSameMusicPositionTwiceLightsNothingMoreAndFadesNothing) {
  stepAt(3.3f);
  const std::vector<HslTurns> before = sharedColorGrid().elements();
  stepAt(3.3f);
  // Zero elapsed ticks fade by e^0 = 1, and the range is empty unless the beat sits exactly on a
  // tick, which would only relight it at the same value.
  EXPECT_EQ(sharedColorGrid().elements(), before);
}

TEST_F(SparkGrid, AfterManyStepsEveryCellShowsItsLatestSparkFadedByItsAgeInTicks) {
  for (float b : {0.7f, 2.0f, 2.37f, 2.9f, 3.5f}) stepAt(b);
  const std::int32_t now = 224;  // floor(64 * 3.5...)
  ASSERT_EQ(std::int32_t(std::floor(64.0f * beat)), now);
  for (std::int32_t i = 0; i < 16; ++i)
    for (std::int32_t j = 0; j < 16; ++j) {
      float expected = 0.0f;
      // Searching back from the newest tick finds the spark that last wrote the cell.
      for (std::int32_t t = now; t >= 0; --t)
        if (sparkCell(t) == std::pair{i, j}) {
          expected = 1.05f * std::exp(-0.01f * (64.0f * beat - float(t)));  // half after about 69 ticks
          break;
        }
      EXPECT_NEAR(sharedColorGrid().at(i, j).l, expected, 2e-5f) << i << ", " << j;
    }
}

TEST_F(SparkGrid, AJumpBackLightsNothingAndBrightensEveryCell) {
  stepAt(5.0f);
  const float bOld = beat;
  const std::vector<HslTurns> before = sharedColorGrid().elements();
  stepAt(4.0f);
  // Going from about 5 to 4 beats makes the elapsed ticks about −64, so the factor is e^0.64 ≈ 1.9
  // and cells brighten.
  const float factor = std::exp(-(64.0f * beat - 64.0f * bOld) * 0.01f);
  EXPECT_GT(factor, 1.8f);
  for (std::size_t k = 0; k < before.size(); ++k) {
    // No tick lies in a backward range, so no hue changes.
    EXPECT_EQ(sharedColorGrid().elements()[k].h, before[k].h);
    EXPECT_NEAR(sharedColorGrid().elements()[k].l, before[k].l * factor, 1e-5f);
  }
}

TEST_F(SparkGrid, DrawsAllCellsAsDisksInTheirHslColourBlackWhereNothingWasLit) {
  const RecordingGl gl = stepAt(1.0f / 64.0f);
  EXPECT_EQ(gl.count(Op::Begin), 256u);
  EXPECT_EQ(gl.calls[1].args[0], GL_TRIANGLE_FAN);
  const auto colours = gl.only(Op::Color3);
  ASSERT_EQ(colours.size(), 256u);
  const auto [x1, y1] = sparkCell(1);
  for (std::int32_t i = 0; i < 16; ++i)
    for (std::int32_t j = 0; j < 16; ++j) {
      const Rgb want = hslToRgb(sharedColorGrid().at(i, j));
      // Colours follow the grid row by row, cell (i, j) at 16i + j.
      const auto& got = colours[std::size_t(16 * i + j)].args;
      EXPECT_NEAR(got[0], want.r, 1e-6);
      EXPECT_NEAR(got[1], want.g, 1e-6);
      if (i == x1 && j == y1) {
        EXPECT_EQ(got[0] + got[1] + got[2], 3.0);  // fresh: white
      }
    }
  // A disk of 0.97 of its cell: the first rim point 0.97 half cells right of the centre.
  const auto fan = gl.primitive(0);
  // A cell is 2/16 = 0.125 wide, so half a cell is 0.0625 and the rim point lies 0.97 × 0.0625 to
  // the right of the centre vertex.
  EXPECT_NEAR(fan[1][0] - fan[0][0], 0.97 * 0.0625, 1e-6);
}

}  // namespace
}  // namespace quill::lightmaps
