/*
 * Tests the kaleidoscope's pure geometry. rotorTriangleCount gives 2n triangles for n pairs and 0
 * for n ≤ 0 in every integer type, and rotorSectorWidth splits a full turn into 2n sectors.
 * rotorCutoutFor places the texture triangle tA, tB, tC from the controls. rotorFan emits three
 * vertices per triangle: the centre with tC, then two rim points at radius 1.5, with texture
 * corners chosen so that each sector's end vertex equals its neighbour's start.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "show/parts/rotor_geometry.hpp"

namespace quill::show {
namespace {

void expectVec(Vec2 actual, Vec2 expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(RotorGeometryTest, TriangleCountAndSectorWidth) {
  const struct {
    int pairs;
    std::int64_t triangles;
  } cases[] = {{7, 14}, {9, 18}, {1, 2}, {0, 0}, {-3, 0}, {INT_MAX, 2 * static_cast<std::int64_t>(INT_MAX)}};
  for (const auto& c : cases) EXPECT_EQ(rotorTriangleCount(c.pairs), c.triangles) << c.pairs;
  // 2π / 14 and 2π / 18.
  EXPECT_FLOAT_EQ(rotorSectorWidth(7), 0.44879895f);
  EXPECT_FLOAT_EQ(rotorSectorWidth(9), 0.34906587f);
  const RotorControls still{0, 0, 0, 0};
  // 9 pairs make 18 triangles of 3 vertices each, 54 in all.
  EXPECT_EQ(rotorFan(still, 9).size(), 54u);
  EXPECT_TRUE(rotorFan(still, 0).empty());
  EXPECT_TRUE(rotorFan(still, -1).empty());
}

TEST(RotorGeometryTest, EveryIntegerTypeCountsTwoTrianglesPerPairWithoutWrapping) {
  constexpr auto u64max = std::numeric_limits<std::uint64_t>::max();
  constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(rotorTriangleCount(std::int8_t{100}), 200);  // 2n beyond the type
  EXPECT_EQ(rotorTriangleCount(std::uint8_t{255}), 510);
  EXPECT_EQ(rotorTriangleCount(std::int8_t{-128}), 0);
  EXPECT_EQ(rotorTriangleCount(0u), 0);  // 2n - 1 would wrap to the top
  EXPECT_EQ(rotorTriangleCount(std::uint64_t{0}), 0);
  EXPECT_EQ(rotorTriangleCount(std::numeric_limits<std::int64_t>::min()), 0);
  // Expected values are formed in SectorIndex, which must hold twice the largest uint64.
  EXPECT_EQ(rotorTriangleCount(i64max), 2 * static_cast<SectorIndex>(i64max));
  EXPECT_EQ(rotorTriangleCount(u64max), 2 * static_cast<SectorIndex>(u64max));

  for (int n : {1, 7, 9, 100}) {
    const float w = rotorSectorWidth(n);
    EXPECT_EQ(rotorSectorWidth(static_cast<std::int8_t>(n)), w) << n;
    EXPECT_EQ(rotorSectorWidth(static_cast<std::uint8_t>(n)), w) << n;
    EXPECT_EQ(rotorSectorWidth(static_cast<unsigned short>(n)), w) << n;
    EXPECT_EQ(rotorSectorWidth(static_cast<std::uint64_t>(n)), w) << n;
    EXPECT_EQ(rotorSectorWidth(static_cast<long long>(n)), w) << n;
  }
  // 2n converted to float: 2^65 - 2 rounds to 2^65.
  EXPECT_EQ(rotorSectorWidth(u64max), 6.2831855f / 36893488147419103232.0f);
}

TEST(RotorGeometryTest, AtRestTheCutOutSitsAtItsHomePlace) {
  const RotorControls still{0, 0, 0, 0};
  const RotorCutout cut = rotorCutoutFor(still);
  // At rest the cut-out is a narrow triangle whose base runs from x 0.275 to 0.35 at y 0.1625,
  // with its apex at (0.3125, 0.4).
  expectVec(cut.tA, {0.275f, 0.1625f});
  expectVec(cut.tB, {0.35f, 0.1625f});
  expectVec(cut.tC, {0.3125f, 0.4f});
  EXPECT_EQ(rotorStartAngle(still), 0.0f);

  const auto fan = rotorFan(still, 7);
  const float w = rotorSectorWidth(7);
  // Sector 0 puts the apex tC at the centre, tB at angle 0 on the rim and tA at angle w.
  expectVec(fan[0].tex, {0.3125f, 0.4f});
  expectVec(fan[0].pos, {0.0f, 0.0f});
  expectVec(fan[1].tex, {0.35f, 0.1625f});
  expectVec(fan[1].pos, {1.5f, 0.0f});
  expectVec(fan[2].tex, {0.275f, 0.1625f});
  expectVec(fan[2].pos, {1.5f * std::cos(w), 1.5f * std::sin(w)});
}

TEST(RotorGeometryTest, NeighboursShareTheirEdgeAndTheFanCloses) {
  const RotorControls k{0.3f, 0.7, 0.71, -0.2};
  for (int pairs : {7, 9}) {
    const auto fan = rotorFan(k, pairs);
    const std::size_t triangles = fan.size() / 3;
    // Triangle i's last vertex must equal triangle i + 1's rim start in both texture and position.
    for (std::size_t i = 0; i + 1 < triangles; ++i) {
      const RotorVertex& end = fan[3 * i + 2];
      const RotorVertex& start = fan[3 * (i + 1) + 1];
      expectVec(end.tex, start.tex);
      expectVec(end.pos, start.pos, 1e-5f);
    }
    // The last (odd) sector ends where sector 0 begins, with the same corner.
    expectVec(fan.back().tex, fan[1].tex);
    expectVec(fan.back().pos, fan[1].pos, 1e-5f);
    // Every triangle's first vertex is the centre.
    for (std::size_t i = 0; i < triangles; ++i) expectVec(fan[3 * i].pos, {0, 0});
  }
}

TEST(RotorGeometryTest, RimCoversTheWholeView) {
  // Inner radius 1.5 cos(pi / 2n) >= 1.4624 beats the view corner at 1.1792.
  const auto fan = rotorFan({0, 0, 0, 0.37}, 7);
  // Every rim start vertex lies at radius 1.5.
  for (std::size_t i = 1; i < fan.size(); i += 3) EXPECT_NEAR(std::hypot(fan[i].pos.x, fan[i].pos.y), 1.5f, 1e-5f);
  EXPECT_GT(1.5f * std::cos(3.1415927f / 14.0f), std::hypot(1.0f, 0.625f));
}

TEST(RotorGeometryTest, ControlsScaleSpinWanderAndTurnTheCutOut) {
  // delta 1 doubles the cut-out.
  const RotorCutout home = rotorCutoutFor({0, 0, 0, 0});
  const RotorCutout doubled = rotorCutoutFor({1, 0, 0, 0});
  // At rest the base from tA to tB is 0.075 long; delta 1 makes it 0.15.
  EXPECT_NEAR(glm::distance(doubled.tA, doubled.tB), 2 * glm::distance(home.tA, home.tB), 1e-6f);
  // Spin is 7 radians per unit of the integrator: -0.342857 turns by -2.4.
  const RotorCutout spun = rotorCutoutFor({0, -0.342857, 0, 0});
  const RotorCutout expected = rotorCutout(-2.4f, 1.0f, {0.25f, 0.0f});
  expectVec(spun.tA, expected.tA, 1e-5f);
  expectVec(spun.tC, expected.tC, 1e-5f);
  // The fan turns by -8 radians per unit of its integrator.
  EXPECT_FLOAT_EQ(rotorStartAngle({0, 0, 0, 0.25}), -2.0f);
  // Wander 1 moves the apex C = (0, 0.6) by (0.25 cos(7 / 3.17), 0.25 sin(7 / 2.39)) before the mapping.
  expectVec(rotorCutoutFor({0, 0, 1.0, 0}).tC, {0.2128055f, 0.4131951f}, 1e-6f);
}

TEST(RotorGeometryTest, TextureCoordinatesStayNearThePhotosLowerQuarter) {
  // Over delta 0 to 1, spin ±3 and wander ±5, all three corners stay within [-0.1125, 0.6125] on
  // both axes.
  for (float d : {0.0f, 0.5f, 1.0f})
    for (double spin = -3.0; spin <= 3.0; spin += 0.37)
      for (double wander = -5.0; wander <= 5.0; wander += 0.53) {
        const RotorCutout c = rotorCutoutFor({d, spin, wander, 0});
        for (Vec2 t : {c.tA, c.tB, c.tC}) {
          EXPECT_GE(t.x, -0.1125f - 1e-5f);
          EXPECT_LE(t.x, 0.6125f + 1e-5f);
          EXPECT_GE(t.y, -0.1125f - 1e-5f);
          EXPECT_LE(t.y, 0.6125f + 1e-5f);
        }
      }
}

}  // namespace
}  // namespace quill::show
