#pragma once
// Meshes moved by matrices in the row-vector convention (see camera.hpp):
// row i of a matrix is glm's column m[i].
#include <string>

#include "state/geometry/mesh.hpp"
#include "util/vec.hpp"

namespace quill::state {

// (p, 1) * m, x, y and z only: the fourth row translates, the fourth column is
// never read and nothing is divided by w.
Vec3 transformPoint(const Mat4& m, Vec3 p);
// n * rows, normalised. The block is used as it is (not inverted or
// transposed); a normal that becomes zero turns into NaN.
Vec3 transformNormal(const Mat3& rows, Vec3 n);

// Vertices as points, all four normals of each entry by the upper-left 3x3
// block; faces and texture coordinates as they were.
Mesh transformMesh(const Mat4& m, const Mesh& mesh);
Mesh transformMeshNormals(const Mat3& m3, const Mesh& mesh);
GeomObject transformGeomObject(const Mat4& m, const GeomObject& object);
GeomObject transformGeomObjectNormals(const Mat3& m3, const GeomObject& object);

// The object's placement applied to its mesh (or to its normals only); the
// placement stays in the result. Each writes the name, then the placement's
// text, as two lines on standard error.
GeomObject bakeGeomObject(const GeomObject& object);
GeomObject bakeGeomObject(const std::string& name, const Mat4& trafo, const Mesh& mesh);
GeomObject bakeGeomObjectNormals(const GeomObject& object);
GeomObject bakeGeomObjectNormals(const std::string& name, const Mat4& trafo, const Mesh& mesh);

// "Mat4 (Vec4 a b c d) ..." with its rows in order, each number at the
// precedence of a vector component: (-1.0) for a negative one.
std::string mat4Text(const Mat4& m);

}  // namespace quill::state
