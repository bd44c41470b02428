/*
 * Tests the band and ring drawing against a RecordingGl, which logs each GL call as an op with up
 * to four numeric arguments, so the checks read recorded colours and vertex lists instead of
 * pixels. drawBands turns bands given in 0..1 into full-width quads. drawRings turns bands into
 * closed rings of quads around the centre. drawScrolledBands picks the plain or alternating cool
 * list and scrolls it before drawing. Every test that uses the fixed band lists or the rings calls
 * test::fillNoiseOnce first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lightmaps/scroll.hpp"
#include "lightmaps/stripes.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"

namespace quill::lightmaps {
namespace {

using test::Op;
using test::RecordingGl;
using Vertices = std::vector<std::array<double, 2>>;

const Rgb red{1.0f, 0.0f, 0.0f};

// A band from lo to hi in 0..1 becomes y = 2·lo − 1 to 2·hi − 1 across x = −1..1, corners in the
// order bottom-left, bottom-right, top-right, top-left. For example, the quarter 0.25..0.5 gives y
// from −0.5 to 0. Quads follow the list order, so the split band's top piece comes first.
TEST(DrawBands, EachBandIsAFullWidthStripeFromTheBottomUp) {
  const struct {
    const char* what;
    Bands bands;
    std::vector<Vertices> quads;
  } cases[] = {
      {"whole range", {{0.0f, 1.0f, red}}, {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}},
      {"quarter", {{0.25f, 0.5f, red}}, {{{-1, -0.5}, {1, -0.5}, {1, 0}, {-1, 0}}}},
      {"a split band: top edge, then bottom edge",
       {{0.875f, 1.0f, red}, {0.0f, 0.125f, red}},
       {{{-1, 0.75}, {1, 0.75}, {1, 1}, {-1, 1}}, {{-1, -1}, {1, -1}, {1, -0.75}, {-1, -0.75}}}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    RecordingGl gl;
    drawBands(c.bands, gl);
    ASSERT_EQ(gl.count(Op::Begin), c.quads.size()) << c.what;
    for (std::size_t k = 0; k < c.quads.size(); ++k) test::expectVertices(gl.primitive(k), c.quads[k], 0.0, c.what);
    // With no bands nothing is recorded, so there is no first call to inspect.
    if (!c.bands.empty()) {
      // The band's colour is set before its quad, and red's first channel is 1.0.
      EXPECT_EQ(gl.calls[0].op, Op::Color3) << c.what;
      EXPECT_EQ(gl.calls[0].args[0], 1.0) << c.what;
    }
  }
}

// Zero radii and a NaN radius both give the floor of 16 segments, and the count grows with the
// radii up to 197 at 1, 1.
TEST(RingSegmentCount, SixteenPlusTwentyPerUnitOfMeanCircumference) {
  const struct {
    float u, v;
    std::int32_t n;
  } cases[] = {{0.0f, 0.01f, 16}, {0.5f, 0.52f, 108}, {0.97f, 1.0f, 195}, {0.0f, 0.0f, 16},
               {1.0f, 1.0f, 197}, {std::nanf(""), 0.5f, 16}};
  for (const auto& c : cases) EXPECT_EQ(ringSegmentCount(c.u, c.v), c.n) << c.u << ", " << c.v;
}

TEST(DrawRings, EveryRingIsAClosedBandOfQuadsBetweenItsRadii) {
  test::fillNoiseOnce();
  RecordingGl gl;
  drawRings(false, 0.3f, 0.5f, gl);
  // One Color4 per ring, each ahead of its Begin, carries the alpha passed to drawRings unchanged.
  const auto colours = gl.only(Op::Color4);
  ASSERT_EQ(colours.size(), gl.count(Op::Begin));
  for (const auto& c : colours) EXPECT_EQ(c.args[3], 0.5);
  for (std::size_t k = 0; k < colours.size(); ++k) {
    const Vertices v = gl.primitive(k);
    ASSERT_EQ(v.size() % 4, 0u);
    // In each quad, vertices 0 and 1 lie on the inner circle and vertex 2 on the outer one.
    const double inner = std::hypot(v[0][0], v[0][1]);
    const double outer = std::hypot(v[2][0], v[2][1]);
    EXPECT_LE(inner, outer + 1e-6) << "ring " << k;
    // The outermost ring may reach the square's corners, at radius √2.
    EXPECT_LE(outer, std::sqrt(2.0) + 1e-5) << "ring " << k;
    // The radii are divided by √2 to get back the 0..1 band values that ringSegmentCount takes.
    EXPECT_EQ(std::int32_t(v.size() / 4), ringSegmentCount(float(inner / std::sqrt(2.0)), float(outer / std::sqrt(2.0))))
        << "ring " << k;
    // The last quad ends where the first began: the ring is closed.
    EXPECT_NEAR(v[v.size() - 3][0], v[0][0], 1e-5);
    EXPECT_NEAR(v[v.size() - 3][1], v[0][1], 1e-5);
  }
}

TEST(DrawRings, AlternateDrawsEverySecondRingBlackWithTheSameAlpha) {
  test::fillNoiseOnce();
  RecordingGl gl;
  drawRings(true, 0.0f, 0.75f, gl);
  const auto colours = gl.only(Op::Color4);
  ASSERT_GT(colours.size(), 10u);
  // At offset 0 the pieces follow the list, plus the empty piece of the last band.
  for (std::size_t k = 0; k + 1 < colours.size(); ++k) {
    // Only exact zeros in all three channels count as black.
    const bool black = colours[k].args[0] == 0 && colours[k].args[1] == 0 && colours[k].args[2] == 0;
    EXPECT_EQ(black, k % 2 == 1) << "ring " << k;
    EXPECT_EQ(colours[k].args[3], 0.75);
  }
}

TEST(DrawRings, ARingFromTheCentreHasItsInnerVerticesThere) {
  test::fillNoiseOnce();
  RecordingGl gl;
  drawRings(false, 0.0f, 1.0f, gl);
  // With offset 0, this band's inner radius is 0, so each quad's inner vertices sit at the origin.
  const Vertices first = gl.primitive(0);  // the first warm band starts at 0.0
  for (std::size_t q = 0; q < first.size(); q += 4) {
    EXPECT_EQ(first[q][0], 0.0);
    EXPECT_EQ(first[q + 1][1], 0.0);
  }
}

TEST(FixedBandLists, AlternatingListsScaleEverySecondBand) {
  test::fillNoiseOnce();
  const struct {
    const Bands& plain;
    const Bands& alternating;
    float factor;
  } cases[] = {{plainCoolStripes(), alternatingCoolStripes(), 0.4f}, {plainWarmRings(), alternatingWarmRings(), 0.0f}};
  for (const auto& c : cases) {
    ASSERT_EQ(c.plain.size(), c.alternating.size());
    for (std::size_t k = 0; k < c.plain.size(); ++k)
      EXPECT_EQ(c.alternating[k].colour, k % 2 == 1 ? scaled(c.plain[k].colour, c.factor) : c.plain[k].colour) << k;
  }
}

TEST(DrawScrolledBands, ScrollsTheCoolStripes) {
  test::fillNoiseOnce();
  RecordingGl still, moved, wrapped;
  // Offsets of 0, 0.25 and 1.25 are drawn. A scroll of 0.25 raises the first stripe by 0.5 in y,
  // and 1.25 wraps to the same picture as 0.25.
  drawScrolledBands(false, 0.0f, still);
  drawScrolledBands(false, 0.25f, moved);
  drawScrolledBands(false, 1.25f, wrapped);
  // The first band starts at 0.0, so its stripe starts at y = -1, then a quarter up.
  EXPECT_EQ(still.primitive(0)[0][1], -1.0);
  EXPECT_NEAR(moved.primitive(0)[0][1], -0.5, 1e-6);
  test::expectSameCalls(moved, wrapped, 1e-5);
}

TEST(DrawScrolledBands, DrawsThePlainOrTheAlternatingList) {
  test::fillNoiseOnce();
  const struct {
    bool alternate;
    const Bands& bands;
  } cases[] = {{false, plainCoolStripes()}, {true, alternatingCoolStripes()}};
  for (const auto& c : cases) {
    RecordingGl drawn, expected;
    drawScrolledBands(c.alternate, 0.3f, drawn);
    // The call lists must match exactly, so drawScrolledBands may add no calls of its own.
    drawBands(scrollIt(0.3f, c.bands), expected);
    EXPECT_EQ(drawn.calls, expected.calls) << c.alternate;
  }
}

TEST(FillScreen, TurnsTexturingOffAndCoversTheSquare) {
  RecordingGl gl;
  fillScreen({0.25f, 0.5f, 0.75f}, gl);
  EXPECT_EQ(gl.ops(), (std::vector<Op>{Op::Disable, Op::Color3, Op::Begin, Op::Vertex, Op::Vertex, Op::Vertex,
                                       Op::Vertex, Op::End}));
  // Texturing is turned off first, so the flat colour is not modulated by a bound texture.
  EXPECT_EQ(gl.calls[0].args[0], GL_TEXTURE_2D);
  // Color3 records three arguments, leaving the fourth slot at 0.
  EXPECT_EQ(gl.calls[1].args, (std::array<double, 4>{0.25, 0.5, 0.75, 0}));
  // This quad runs up the left side first, unlike the band quads.
  test::expectVertices(gl.primitive(0), Vertices{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 0.0, "square");
}

}  // namespace
}  // namespace quill::lightmaps
