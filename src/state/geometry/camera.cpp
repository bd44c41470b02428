#include "state/geometry/camera.hpp"

#include <cmath>
#include <numbers>

namespace quill::state {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The right-handed rotations about x, y and z in the row-vector convention;
// each glm column below is one row of the matrix.
Mat3 rotationX(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return Mat3(Vec3(1, 0, 0), Vec3(0, c, s), Vec3(0, -s, c));
}

Mat3 rotationY(float b) {
  const float c = std::cos(b), s = std::sin(b);
  return Mat3(Vec3(c, 0, -s), Vec3(0, 1, 0), Vec3(s, 0, c));
}

Mat3 rotationZ(float g) {
  const float c = std::cos(g), s = std::sin(g);
  return Mat3(Vec3(c, s, 0), Vec3(-s, c, 0), Vec3(0, 0, 1));
}

Mat4 translation(Vec3 v) {
  Mat4 m(1.0f);
  m[3] = Vec4(v, 1.0f);
  return m;
}

// Elevation about x (quarter turns, halved after the multiplication by pi)
// and azimuth about y.
float elevation(const Targeted& t) { return t.targeted_rot.y * pi * 0.5f; }
float azimuth(const Targeted& t) { return t.targeted_rot.x * pi; }

}  // namespace

Mat4 placementMatrix(const Targeted& t) {
  // Row-vector Rx * Ry * Rz is glm's Rz * Ry * Rx.
  const Mat3 r = rotationZ(t.targeted_roll * pi) * rotationY(azimuth(t)) * rotationX(elevation(t));
  const Mat4 scale(Vec4(t.targeted_dist, 0, 0, 0), Vec4(0, t.targeted_dist, 0, 0),
                   Vec4(0, 0, t.targeted_dist, 0), Vec4(0, 0, 0, 1));
  return translation(t.targeted_tgt) * Mat4(r) * scale;
}

EyeAndTarget orbitEyeFrom(Vec3 a, const Targeted& t) {
  const Vec3 v = rotationY(azimuth(t)) * (rotationX(elevation(t)) * a);
  return {t.targeted_tgt + t.targeted_dist * v, t.targeted_tgt};
}

EyeAndTarget orbitEye(const Targeted& t) { return orbitEyeFrom(Vec3(0, 0, 1), t); }

Mat4 lookAtMatrix(float roll, const EyeAndTarget& view) {
  const auto& [eye, target] = view;
  const Vec3 f = glm::normalize(target - eye);
  // up x f, not f x up: s points to the viewer's left.
  const Vec3 s = glm::normalize(glm::cross(Vec3(0, 1, 0), f));
  const Vec3 u = glm::normalize(glm::cross(f, s));
  // Rows (s.x, u.x, -f.x, 0), (0, u.y, -f.y, 0), (s.z, u.z, -f.z, 0), (0, 0, 0, 1).
  const Mat4 look(Vec4(s.x, u.x, -f.x, 0), Vec4(0, u.y, -f.y, 0), Vec4(s.z, u.z, -f.z, 0),
                  Vec4(0, 0, 0, 1));
  return Mat4(rotationZ(roll)) * look * translation(-eye);
}

}  // namespace quill::state
