#pragma once
// Helpers shared by the geometry tests: matrices compared row by row in the
// row-vector convention, small meshes and vertex arrays built from literals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "state/geometry/vertex_arrays.hpp"

namespace quill::test {

using Rows = std::array<std::array<float, 4>, 4>;

inline void expectRows(const Mat4& m, const Rows& rows, float tolerance = 1e-6f) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(m[r][c], rows[r][c], tolerance) << "row " << r + 1 << ", column " << c + 1;
    }
  }
}

inline void expectNearVec(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline std::vector<float> floatsOf(const state::FloatBuffer& b) {
  return std::vector<float>(b.data(), b.data() + b.size());
}

// A part whose floats are distinct and tell vertex and field apart:
// position i is (i, 100 + i, 200 + i) + base, normal -(...), texture (i, -i) + base.
inline state::VertexArrays numberedPart(int count, bool textured, float base = 0.0f) {
  std::vector<float> p, n, t;
  for (int i = 0; i < count; ++i) {
    const float f = float(i) + base;
    p.insert(p.end(), {f, 100 + f, 200 + f});
    n.insert(n.end(), {-f, -100 - f, -200 - f});
    t.insert(t.end(), {f, -f});
  }
  state::VertexArrays v{state::newFloatArray(p), state::newFloatArray(n), std::nullopt, count};
  if (textured) v.vertexTexCoords = state::newFloatArray(t);
  return v;
}

}  // namespace quill::test
