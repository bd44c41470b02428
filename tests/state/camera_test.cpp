/*
 * Tests the camera geometry. placementMatrix builds a scaled, rotated and moved matrix from a
 * Targeted placement. orbitEye and orbitEyeFrom give the eye and target that placement implies,
 * and lookAtMatrix turns an eye and target into a view matrix. Matrices are compared row by row in
 * the row-vector convention, so a translation sits in the last row. Angles are given in half
 * turns: rot.x and the roll are multiplied by pi, and rot.y by pi / 2.
 */
#include "state/geometry/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry_support.hpp"
#include "state/geometry/transform.hpp"

namespace quill::state {
namespace {

using test::expectNearVec;
using test::expectRows;
using test::Rows;

constexpr float pi = 3.14159265f;

// Field order is rotation, distance, target, roll and field of view. Roll and field of view
// default to 0.
Targeted placement(Vec2 rot, float dist, Vec3 tgt, float roll = 0.0f, float fov = 0.0f) {
  return Targeted{rot, dist, tgt, roll, fov};
}

struct PlacementCase {
  std::string name;
  Targeted t;
  Rows rows;
};

TEST(PlacementMatrix, Examples) {
  const PlacementCase cases[] = {
      {"identity", placement({0, 0}, 1, {0, 0, 0}), {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
      {"scale and move", placement({0, 0}, 2, {1, 2, 3}), {{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {1, 2, 3, 1}}}},
      {"half-turn azimuth", placement({0.5f, 0}, 1, {0, 0, 0}), {{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}}},
      {"half-turn roll", placement({0, 0}, 1, {0, 0, 0}, 0.5f), {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
      {"quarter-turn elevation", placement({0, 1}, 1, {0, 0, 0}), {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}}},
      {"distance 0", placement({0.3f, 0.7f}, 0, {4, 5, 6}, 0.2f), {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 5, 6, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRows(placementMatrix(c.t), c.rows);
  }
}

// The rotations act x first, then y, then z: the rows written out.
TEST(PlacementMatrix, MatchesTheRowsWrittenOut) {
  const Targeted cases[] = {
      placement({0.3f, -0.4f}, 1.5f, {1, -2, 3}, 0.7f),
      placement({-1.2f, 0.9f}, 0.25f, {0, 0, 0}, -0.35f),
      placement({0.05f, 1.6f}, 3.0f, {-7, 0.5f, 2}, 1.1f, 35.0f),
  };
  for (const Targeted& t : cases) {
    // t1 is the elevation, where rot.y = 1 is a quarter turn. t2 is the azimuth, where rot.x = 1
    // is a half turn. tr is the roll, in half turns.
    const float t1 = t.targeted_rot.y * pi * 0.5f, t2 = t.targeted_rot.x * pi, tr = t.targeted_roll * pi;
    const float c1 = std::cos(t1), s1 = std::sin(t1), c2 = std::cos(t2), s2 = std::sin(t2);
    const float cr = std::cos(tr), sr = std::sin(tr), d = t.targeted_dist;
    const Vec3 g = t.targeted_tgt;
    expectRows(placementMatrix(t),
               {{{d * c2 * cr, d * c2 * sr, -d * s2, 0},
                 {d * (s1 * s2 * cr - c1 * sr), d * (s1 * s2 * sr + c1 * cr), d * s1 * c2, 0},
                 {d * (c1 * s2 * cr + s1 * sr), d * (c1 * s2 * sr - s1 * cr), d * c1 * c2, 0},
                 {g.x, g.y, g.z, 1}}},
               1e-5f);
  }
}

TEST(OrbitEye, Examples) {
  const float r2 = std::sqrt(2.0f);
  const struct {
    Targeted t;
    Vec3 eye;
  } cases[] = {
      {placement({0, 0}, 5, {0, 0, 0}), {0, 0, 5}},
      {placement({0.5f, 0}, 5, {0, 0, 0}), {5, 0, 0}},
      {placement({0, 1}, 5, {0, 0, 0}), {0, -5, 0}},
      {placement({0, 0.5f}, 2, {1, 1, 1}), {1, 1 - r2, 1 + r2}},
  };
  for (const auto& c : cases) {
    const auto [eye, target] = orbitEye(c.t);
    expectNearVec(eye, c.eye);
    EXPECT_EQ(target, c.t.targeted_tgt);
  }
}

TEST(OrbitEye, IgnoresRollAndFieldOfView) {
  const auto a = orbitEye(placement({0.3f, 0.6f}, 4, {1, 2, 3}, 0.0f, 35.0f));
  const auto b = orbitEye(placement({0.3f, 0.6f}, 4, {1, 2, 3}, 0.9f, 80.0f));
  // Exact equality: neither the roll nor the field of view may enter the eye or the target.
  EXPECT_EQ(a, b);
}

// The eye from a direction is where the placement without roll puts that point.
TEST(OrbitEye, FromADirectionAgreesWithThePlacementWithoutRoll) {
  const Targeted t = placement({-0.7f, 0.45f}, 2.5f, {3, -1, 0.5f}, 0.8f);
  // A copy of the placement with roll zeroed, used as the reference for orbitEyeFrom.
  Targeted unrolled = t;
  unrolled.targeted_roll = 0.0f;
  for (const Vec3 a : {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0.2f, -0.6f, 0.3f)}) {
    // The roll of 0.8 in t must make no difference: the eye is the direction a carried through the
    // unrolled placement.
    const auto [eye, target] = orbitEyeFrom(a, t);
    expectNearVec(eye, transformPoint(placementMatrix(unrolled), a));
    EXPECT_EQ(target, t.targeted_tgt);
  }
}

TEST(LookAtMatrix, Examples) {
  // An eye at (0, 0, 5) looking at the origin: x is mirrored and the last row moves the eye to the
  // origin, (0, 0, −5).
  expectRows(lookAtMatrix(0.0f, {{0, 0, 5}, {0, 0, 0}}),
             {{{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -5, 1}}});
  expectRows(lookAtMatrix(pi / 2, {{0, 0, 5}, {0, 0, 0}}),
             {{{0, -1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, -5, 1}}});
  expectRows(lookAtMatrix(0.0f, {{5, 0, 0}, {0, 0, 0}}),
             {{{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -5, 1}}});
  // Carried through the matrix, the point (1, 0, 0) becomes (−1, 0, −5).
  expectNearVec(transformPoint(lookAtMatrix(0.0f, {{0, 0, 5}, {0, 0, 0}}), {1, 0, 0}), {-1, 0, -5});
}

// Whatever the view: the eye goes to the origin, the target onto -z at its
// distance, and a point straight above the eye turns with the roll.
TEST(LookAtMatrix, PutsTheEyeAtTheOriginLookingDownMinusZ) {
  const struct {
    Vec3 eye, target;
    float roll;
  } cases[] = {
      {{1, 2, 3}, {-4, 0.5f, 7}, 0.0f},
      {{0, -3, 0.1f}, {2, 2, -2}, 0.6f},
      {{10, 1, -10}, {0, 0, 0}, -2.0f},
  };
  for (const auto& c : cases) {
    const Mat4 m = lookAtMatrix(c.roll, {c.eye, c.target});
    expectNearVec(transformPoint(m, c.eye), {0, 0, 0}, 1e-4f);
    // The target lands on −z at its distance from the eye.
    expectNearVec(transformPoint(m, c.target), {0, 0, -glm::length(c.target - c.eye)}, 1e-4f);
    const Vec3 above = transformPoint(m, c.eye + Vec3(0, 1, 0));
    const float up = glm::length(Vec3(above.x, above.y, 0));
    // A point one unit above the eye keeps its depth, while its x and y turn by the roll: at roll
    // 0 it lies on +y, and a positive roll moves it toward −x.
    expectNearVec(above, {-std::sin(c.roll) * up, std::cos(c.roll) * up, above.z}, 1e-4f);
  }
}

TEST(LookAtMatrix, DegenerateViewsGiveNaN) {
  // With the eye equal to the target there is no direction to look in, and the result is NaN.
  const Mat4 same = lookAtMatrix(0.0f, {{1, 1, 1}, {1, 1, 1}});
  EXPECT_TRUE(std::isnan(same[0][0]));
  // Looking straight along +y, the view direction is parallel to the up axis.
  const Mat4 above = lookAtMatrix(0.0f, {{0, 0, 0}, {0, 3, 0}});
  EXPECT_TRUE(std::isnan(above[0][0]));
}

}  // namespace
}  // namespace quill::state
