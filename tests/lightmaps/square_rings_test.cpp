/*
 * Checks the square-ring lightmap: each colour band of the unit range becomes a square frame of
 * four trapezoids, ten bands take noise hues turned by an offset, and the pattern drawer places
 * frames so that offsets one apart match. A band edge e puts frame corners √2·e from the centre,
 * the inner edge moved out and the outer edge in by 0.01.
 */
#include <gtest/gtest.h>

#include "lightmaps/square_rings.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"
#include "state/misc.hpp"

namespace quill::lightmaps {
namespace {

using test::Op;
using test::RecordingGl;
using test::v;
using Vertices = std::vector<std::array<double, 2>>;

TEST(DrawSquareRings, EachBandIsAFrameOfFourTrapezoidsInsetAtBothEdges) {
  RecordingGl gl;
  // Band 0.5–0.6: inner corners at 0.5 + 0.01/√2 = 0.50707 on each axis, outer ones at 0.6 −
  // 0.01/√2 = 0.59292.
  drawSquareRings({{0.5f, 0.6f, {1.0f, 0.0f, 0.0f}}}, gl);
  ASSERT_EQ(gl.count(Op::Begin), 1u);
  EXPECT_EQ(gl.ops().front(), Op::Color3);
  const Vertices frame = gl.primitive(0);
  // Four quads of four vertices, all inside one Begin.
  ASSERT_EQ(frame.size(), 16u);
  // The upper side runs inner right, inner left, outer left, outer right.
  test::expectVertices(Vertices(frame.begin(), frame.begin() + 4),
                          Vertices{{0.50707, 0.50707}, {-0.50707, 0.50707}, {-0.59292, 0.59292}, {0.59292, 0.59292}},
                          1e-5, "upper side");
  // The sides follow counter-clockwise: left, bottom, right.
  test::expectVertices({frame[4], frame[8], frame[12]}, Vertices{{-0.50707, 0.50707}, {-0.50707, -0.50707},
                                                                    {0.50707, -0.50707}},
                          1e-5, "corners");
}

TEST(DrawSquareRings, BandsAtTheEndsOfTheRange) {
  const struct {
    ColorBand band;
    // Corner distances are √2·start + 0.01 and √2·end − 0.01: band 0.9–1.0 gives 1.28278 and
    // 1.4042, and the zero-width band gives 0.01 and −0.01.
    double innerCorner, outerCorner;
  } cases[] = {{{0.0f, 0.1f, {}}, 0.01, 0.13142}, {{0.9f, 1.0f, {}}, 1.28278, 1.4042}, {{0.0f, 0.0f, {}}, 0.01, -0.01}};
  for (const auto& c : cases) {
    RecordingGl gl;
    drawSquareRings({c.band}, gl);
    const Vertices frame = gl.primitive(0);
    ASSERT_EQ(frame.size(), 16u);
    EXPECT_NEAR(std::hypot(frame[0][0], frame[0][1]), std::abs(c.innerCorner), 1e-5) << c.band.start;
    EXPECT_NEAR(frame[3][0], c.outerCorner / std::sqrt(2.0), 1e-5) << c.band.start;
  }
}

TEST(SquareRingBands, TenBandsATenthWideWithNoiseHuesTurnedByTheOffset) {
  test::fillNoiseOnce();
  const Bands bands = squareRingBands(false, 0.0f);
  ASSERT_EQ(bands.size(), 10u);
  float start = 0.0f;
  for (const ColorBand& band : bands) {
    EXPECT_EQ(band.start, start);
    start += 0.1f;
    EXPECT_EQ(band.end, start);
  }
  // Ten float additions of 0.1 reach 1.0000001, not 1.0, and the last band ends there.
  EXPECT_EQ(bands.back().end, 1.0000001f);
  // Band k reads the noise quadruple k from index 53; even bands are turned
  // by a further 0.3.
  for (int k : {0, 1, 6}) {
    const std::int64_t n = 53 + 4 * k;
    const float h = 0.6f + (v(n + 1) - 0.5f) * 0.15f + 0.1f * float(k) + (k % 2 == 0 ? 0.3f : 0.0f);
    const Rgb expected = hslToRgb({state::fracPart(h), 0.4f + 0.4f * v(n + 2), 0.1f + 0.8f * v(n + 3)});
    EXPECT_NEAR(bands[std::size_t(k)].colour.r, expected.r, 1e-5f) << k;
    EXPECT_NEAR(bands[std::size_t(k)].colour.g, expected.g, 1e-5f) << k;
    EXPECT_NEAR(bands[std::size_t(k)].colour.b, expected.b, 1e-5f) << k;
  }
  // An offset of 1 turns every hue by 0.15.
  const Bands turned = squareRingBands(false, 1.0f);
  const float q0 = v(54);
  const Rgb expected = hslToRgb({state::fracPart(0.9f + (q0 - 0.5f) * 0.15f + 0.15f), 0.4f + 0.4f * v(55), 0.1f + 0.8f * v(56)});
  EXPECT_NEAR(turned[0].colour.r, expected.r, 1e-5f);
  EXPECT_NEAR(turned[0].colour.g, expected.g, 1e-5f);
}

TEST(SquareRingBands, AlternateKeepsFifteenPercentOfEverySecondBand) {
  test::fillNoiseOnce();
  const Bands plain = squareRingBands(false, 0.4f);
  const Bands dark = squareRingBands(true, 0.4f);
  ASSERT_EQ(dark.size(), 10u);
  // Both lists use offset 0.4, so only the darkening differs: even bands keep their colour and odd
  // ones are scaled by 0.15.
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(dark[k].colour, k % 2 == 1 ? scaled(plain[k].colour, 0.15f) : plain[k].colour);
}

TEST(DrawSquareRingPattern, AtOffsetZeroTheLastBandLeavesATinyPieceAtTheCentre) {
  test::fillNoiseOnce();
  RecordingGl gl;
  drawSquareRingPattern(false, 0.0f, gl);
  // Eleven primitives for ten bands: the last is a zero-width frame whose inner and outer corners
  // both lie 0.01 from the centre, like the 0–0 band above.
  ASSERT_EQ(gl.count(Op::Begin), 11u);
  const Vertices last = gl.primitive(10);
  EXPECT_NEAR(std::hypot(last[0][0], last[0][1]), 0.01, 1e-6);
  EXPECT_NEAR(std::hypot(last[2][0], last[2][1]), 0.01, 1e-6);
}

TEST(DrawSquareRingPattern, OffsetsOneApartPlaceTheFramesAlikeInOtherHues) {
  test::fillNoiseOnce();
  RecordingGl a, b;
  drawSquareRingPattern(false, 0.35f, a);
  drawSquareRingPattern(false, 1.35f, b);
  const auto va = a.only(Op::Vertex), vb = b.only(Op::Vertex);
  ASSERT_EQ(va.size(), vb.size());
  for (std::size_t k = 0; k < va.size(); ++k) {
    // Offsets 0.35 and 1.35 must give matching vertices to within 1e-5.
    EXPECT_NEAR(va[k].args[0], vb[k].args[0], 1e-5);
    EXPECT_NEAR(va[k].args[1], vb[k].args[1], 1e-5);
  }
  // The whole part of the offset still turns the hues, so the first colour differs.
  EXPECT_NE(a.only(Op::Color3)[0].args, b.only(Op::Color3)[0].args);
}

}  // namespace
}  // namespace quill::lightmaps
