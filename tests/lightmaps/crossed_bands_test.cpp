/*
 * Checks the two crossed band layers and how drawCrossedBands draws them. The warm and cyan lists
 * share their intervals and differ only in hue; their dark forms dim odd bands to a fifth. The
 * warm layer is drawn as horizontal stripes. Then additive blending is turned on, the modelview is
 * rotated and scaled, and the cyan layer is drawn as vertical stripes before blending is turned
 * off. The calls are compared with those of drawBands and drawVerticalBands run alone on the same
 * scrolled lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lightmaps/crossed_bands.hpp"
#include "lightmaps/scroll.hpp"
#include "lightmaps/stripes.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"

namespace quill::lightmaps {
namespace {

using test::Call;
using test::Op;
using test::RecordingGl;
using Vertices = std::vector<std::array<double, 2>>;

class CrossedBands : public ::testing::Test {
 protected:
  void SetUp() override { test::fillNoiseOnce(); }
};

TEST_F(CrossedBands, BothLayersShareTheirIntervalsAndDifferInHue) {
  const Bands& warm = crossWarmVisible(false);
  const Bands& cyan = crossCyanVisible(false);
  ASSERT_EQ(warm.size(), cyan.size());
  for (std::size_t k = 0; k < warm.size(); ++k) {
    EXPECT_EQ(warm[k].start, cyan[k].start);
    EXPECT_EQ(warm[k].end, cyan[k].end);
    const float width = warm[k].end - warm[k].start;
    // Widths lie between 0.01 and 0.01 + 0.04.
    EXPECT_GE(width, 0.01f - 1e-6f);
    EXPECT_LT(width, 0.05f);
    EXPECT_LE(warm[k].colour.b, std::min(warm[k].colour.r, warm[k].colour.g) + 1e-6f) << k;  // red to yellow
    EXPECT_LE(cyan[k].colour.r, std::min(cyan[k].colour.g, cyan[k].colour.b) + 1e-6f) << k;  // green-cyan to blue-cyan
  }
}

TEST_F(CrossedBands, DarkListsKeepEvenBandsAndDimOddOnesToAFifth) {
  for (bool warm : {true, false}) {
    const Bands& plain = warm ? crossWarmVisible(false) : crossCyanVisible(false);
    const Bands& dark = warm ? crossWarmVisible(true) : crossCyanVisible(true);
    ASSERT_EQ(plain.size(), dark.size());
    for (std::size_t k = 0; k < plain.size(); ++k)
      EXPECT_EQ(dark[k].colour, k % 2 == 1 ? scaled(plain[k].colour, 0.2f) : plain[k].colour) << k;
  }
}

TEST(DrawVerticalBands, EachBandIsAFullHeightStripeFromTheLeft) {
  RecordingGl gl;
  // Band position u maps to x = 2u - 1, so 0.25 to 0.5 becomes -0.5 to 0, at full height from -1
  // to 1.
  drawVerticalBands({{0.25f, 0.5f, {1.0f, 0.0f, 0.0f}}}, gl);
  EXPECT_EQ(gl.ops().front(), Op::Color3);
  test::expectVertices(gl.primitive(0), Vertices{{-0.5, -1}, {-0.5, 1}, {0, 1}, {0, -1}}, 0.0, "stripe");
}

TEST_F(CrossedBands, DrawsTheWarmLayerThenTheTurnedCyanLayerAdditively) {
  RecordingGl gl;
  drawCrossedBands(false, 0.0f, 0.5f, gl);
  std::size_t enable = 0;
  while (gl.calls[enable].op != Op::Enable) ++enable;
  const std::vector<Op> ops = gl.ops();
  const std::vector<Op> middle(ops.begin() + std::ptrdiff_t(enable), ops.begin() + std::ptrdiff_t(enable) + 5);
  EXPECT_EQ(middle, (std::vector<Op>{Op::Enable, Op::BlendFunc, Op::MatrixMode, Op::Rotate, Op::Scale}));
  EXPECT_EQ(gl.calls[enable].args[0], GL_BLEND);
  EXPECT_EQ(gl.calls[enable + 1].args[0], GL_ONE);
  EXPECT_EQ(gl.calls[enable + 1].args[1], GL_ONE);
  EXPECT_EQ(gl.calls[enable + 2].args[0], GL_MODELVIEW);
  // 0.5 * 180 / π ≈ 28.64789; the rotation is about the z axis.
  EXPECT_NEAR(gl.calls[enable + 3].args[0], 28.64789, 1e-4);  // 0.5 rad in degrees
  EXPECT_EQ(gl.calls[enable + 3].args[3], 1.0);
  // √2 is the view's half-diagonal over its half-side, so the turned layer still reaches the
  // corners.
  EXPECT_FLOAT_EQ(float(gl.calls[enable + 4].args[0]), 1.4142135f);
  EXPECT_EQ(gl.calls.back().op, Op::Disable);
  EXPECT_EQ(gl.calls.back().args[0], GL_BLEND);

  // Before the blend: horizontal warm stripes; after it: vertical cyan ones.
  const std::size_t warmStripes = gl.count(Op::Begin) / 2;
  const Vertices firstWarm = gl.primitive(0);
  // A warm stripe spans x from -1 to 1; a cyan stripe spans y.
  EXPECT_EQ(firstWarm[0][0], -1.0);
  EXPECT_EQ(firstWarm[1][0], 1.0);
  const Vertices firstCyan = gl.primitive(warmStripes);
  EXPECT_EQ(firstCyan[0][1], -1.0);
  EXPECT_EQ(firstCyan[1][1], 1.0);
}

// The warm layer is the warm list across, the cyan layer the cyan list
// upright, each plain or dark as asked and scrolled by the one offset.
TEST_F(CrossedBands, EachLayerDrawsItsOwnList) {
  for (bool dark : {false, true}) {
    RecordingGl gl, warm, cyan;
    drawCrossedBands(dark, 0.3f, 0.2f, gl);
    drawBands(scrollIt(0.3f, crossWarmVisible(dark)), warm);
    drawVerticalBands(scrollIt(0.3f, crossCyanVisible(dark)), cyan);
    const auto at = [&](Op op) {
      return std::find_if(gl.calls.begin(), gl.calls.end(), [op](const Call& c) { return c.op == op; });
    };
    // Everything before Enable must match the warm layer drawn alone. Everything between Scale and
    // the final Disable must match the cyan layer.
    EXPECT_EQ(std::vector<Call>(gl.calls.begin(), at(Op::Enable)), warm.calls) << dark;
    ASSERT_NE(at(Op::Scale), gl.calls.end());
    EXPECT_EQ(std::vector<Call>(at(Op::Scale) + 1, gl.calls.end() - 1), cyan.calls) << dark;
  }
}

TEST_F(CrossedBands, DarkDrawsEverySecondBandOfBothLayersDimmed) {
  RecordingGl plain, dark;
  drawCrossedBands(false, 0.0f, 0.0f, plain);
  drawCrossedBands(true, 0.0f, 0.0f, dark);
  const auto p = plain.only(Op::Color3);
  const auto d = dark.only(Op::Color3);
  ASSERT_EQ(p.size(), d.size());
  // At offset 0 only the last band is split (its end wraps to 0.0): each
  // layer has one piece per band and then that band's empty piece.
  const std::size_t pieces = p.size() / 2;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const std::size_t band = std::min(k % pieces, pieces - 2);
    // Only odd bands are dimmed, by 0.2.
    const double factor = band % 2 == 1 ? 0.2 : 1.0;
    for (std::size_t m = 0; m < 3; ++m) EXPECT_NEAR(d[k].args[m], p[k].args[m] * factor, 1e-6) << k;
  }
}

// The scroll offset counts only modulo 1, so 1.3 and 0.3 must draw the same image.
TEST_F(CrossedBands, OffsetsOneApartGiveTheSameImage) {
  RecordingGl a, b;
  drawCrossedBands(false, 0.3f, 0.2f, a);
  drawCrossedBands(false, 1.3f, 0.2f, b);
  test::expectSameCalls(a, b, 1e-5);
}

}  // namespace
}  // namespace quill::lightmaps
