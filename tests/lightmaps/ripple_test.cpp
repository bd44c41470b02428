/*
 * Checks the ripple lightmap: a 47×47 palette built from consecutive noise triples, a
 * noise-to-colour mapping, a per-cell size following a sine of the distance from the centre cell
 * (23, 23) plus a phase, and a grid drawer that combines both into one quad batch. Tests that read
 * noise call test::fillNoiseOnce first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lightmaps/ripple.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"

namespace quill::lightmaps {
namespace {

using test::Op;
using test::RecordingGl;
using test::v;

constexpr float pi = std::numbers::pi_v<float>;

TEST(RipplePalette, CellIJTakesItsColourFromNoiseTriple47IPlusJ) {
  test::fillNoiseOnce();
  const std::vector<Rgb>& palette = ripplePalette();
  // 2209 is 47 × 47, one colour per cell.
  ASSERT_EQ(palette.size(), 2209u);
  const struct {
    int i, j;
    // firstEntry is three times the palette position 47i + j, so (1, 0) starts at 141 and the last
    // cell (46, 46) at 6624.
    std::int64_t firstEntry;
  } cells[] = {{0, 0, 0}, {0, 1, 3}, {1, 0, 141}, {46, 46, 6624}};
  for (const auto& c : cells) {
    const Rgb expected = rippleColour({v(c.firstEntry), v(c.firstEntry + 1), v(c.firstEntry + 2)});
    EXPECT_EQ(palette[std::size_t(47 * c.i + c.j)], expected) << c.i << ", " << c.j;
  }
}

TEST(RippleColour, IsAnOrangeToYellowNoiseColour) {
  const struct {
    std::array<float, 3> triple;
    // The three cases fit hue 0.05 + 0.2a, saturation 0.4 + 0.6b and lightness 0.1 + 0.8c for the
    // triple (a, b, c).
    HslTurns hsl;
  } cases[] = {{{0.5f, 0.5f, 0.5f}, {0.15f, 0.7f, 0.5f}},
               {{0.0f, 0.0f, 0.0f}, {0.05f, 0.4f, 0.1f}},
               {{0.999f, 1.0f, 0.999f}, {0.2498f, 1.0f, 0.8992f}}};
  for (const auto& c : cases) {
    const Rgb got = rippleColour(c.triple);
    const Rgb want = hslToRgb(c.hsl);
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
  }
}

TEST(TakeNoiseColours, TakesAtMostNAndFewerWhenTheTriplesEnd) {
  const std::vector<std::array<float, 3>> triples{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}};
  EXPECT_EQ(takeNoiseColours(triples, 1), (std::vector<Rgb>{rippleColour(triples[0])}));
  // Asking for five from two triples yields two; the count is capped, not padded.
  EXPECT_EQ(takeNoiseColours(triples, 5).size(), 2u);
}

TEST(RippleSize, DependsOnTheDistanceFromTheCentreAndThePhase) {
  // At the centre the distance is zero, so the size is 0.6 + 0.4·sin(phase): 0.6, 1.0 and 0.2 at
  // phases 0, π/2 and 3π/2.
  EXPECT_NEAR(rippleSize(23, 23, 0.0f), 0.6f, 1e-6f);
  EXPECT_NEAR(rippleSize(23, 23, pi / 2.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(rippleSize(23, 23, 3.0f * pi / 2.0f), 0.2f, 1e-6f);
  for (float phase : {0.0f, 0.7f, 2.5f}) {
    const float corner = rippleSize(0, 0, phase);
    EXPECT_NEAR(corner, 0.6f + 0.4f * std::sin(23.0f * std::sqrt(2.0f) * 0.82608694f + phase), 1e-5f);
    // All four corners lie 23√2 cells from the centre, so they must match exactly.
    for (auto [i, j] : {std::pair{0, 46}, {46, 0}, {46, 46}}) EXPECT_EQ(rippleSize(i, j, phase), corner);
    const float ring = rippleSize(23, 30, phase);
    for (auto [i, j] : {std::pair{30, 23}, {16, 23}, {23, 16}}) EXPECT_EQ(rippleSize(i, j, phase), ring);
    EXPECT_NEAR(rippleSize(10, 31, phase + 2.0f * pi), rippleSize(10, 31, phase), 1e-5f);
  }
  // A growing phase moves the crests inward: the size one cell further out
  // now is the size one cell further in a little later.
  const float later = 0.82608694f;
  // With distances 10 and 9 and step 0.82608694 per cell, sin(9·step + 1 + step) equals
  // sin(10·step + 1).
  EXPECT_NEAR(rippleSize(23, 33, 1.0f), rippleSize(23, 32, 1.0f + later), 1e-5f);
}

TEST(DrawRippleGrid, DrawsOneBatchOfSquaresInPaletteOrderSizedByTheWave) {
  test::fillNoiseOnce();
  RecordingGl gl;
  drawRippleGrid(0.4f, gl);
  EXPECT_EQ(gl.count(Op::Begin), 1u);
  EXPECT_EQ(gl.calls.front().args[0], GL_QUADS);
  const auto colours = gl.only(Op::Color3);
  const auto vertices = gl.only(Op::Vertex);
  ASSERT_EQ(colours.size(), 2209u);
  ASSERT_EQ(vertices.size(), 4u * 2209u);
  const float halfCell = 0.5f * (2.0f / 47.0f);
  for (auto [i, j] : {std::pair{0, 0}, {0, 1}, {23, 23}, {40, 7}}) {
    const std::size_t k = std::size_t(47 * i + j);
    EXPECT_EQ(colours[k].args[0], ripplePalette()[k].r);
    // Vertices 4k and 4k + 2 are opposite corners of cell k's quad, so their x difference is its
    // side.
    const double side = vertices[4 * k + 2].args[0] - vertices[4 * k].args[0];
    EXPECT_NEAR(side, 2.0 * halfCell * rippleSize(i, j, 0.4f), 1e-5) << i << ", " << j;
  }
  RecordingGl again;
  drawRippleGrid(0.4f, again);
  // A second draw at the same phase must record identical calls.
  test::expectSameCalls(again, gl, 0);
}

}  // namespace
}  // namespace quill::lightmaps
