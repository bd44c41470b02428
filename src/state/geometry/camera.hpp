#pragma once
// Placements turned into matrices: the object transform of a Targeted, the eye
// of a camera orbiting its target and a look-at view matrix with roll.
//
// Points are row vectors, p' = (p, 1) * M, and in A * B the transform A acts
// first. A row of such a matrix is a glm column (m[i]), so the 16 floats are
// the same array that GL takes; the row-vector product A * B is glm's B * A.
#include <cstdint>
#include <utility>

#include "state/targeted.hpp"
#include "util/vec.hpp"

namespace quill::state {

// (eye, target), the shape lookAtMatrix takes.
using EyeAndTarget = std::pair<Vec3, Vec3>;

// S(dist) * Rx(rot.y * pi/2) * Ry(rot.x * pi) * Rz(roll * pi) * T(tgt): a model
// point p lands at dist * (p * R) + tgt.
Mat4 placementMatrix(const Targeted& t);

// The eye at dist along the direction a turned by the placement's elevation
// then azimuth (the roll is not used), and the target.
EyeAndTarget orbitEyeFrom(Vec3 a, const Targeted& t);
// orbitEyeFrom with a = (0, 0, 1).
EyeAndTarget orbitEye(const Targeted& t);

// T(-eye) * L * Rz(roll), roll in radians, world up (0, 1, 0). Degenerate
// input (eye on the target, or straight above or below it) gives NaN entries.
Mat4 lookAtMatrix(float roll, const EyeAndTarget& view);

// A vertex buffer object as a GL draw would use it; nothing builds one yet.
struct VBO {
  std::uint32_t vbo_name = 0;          // GL buffer object name
  std::int32_t vbo_vertexCount = 0;
  std::int32_t vbo_stride = 0;         // bytes from one vertex to the next
};

}  // namespace quill::state
