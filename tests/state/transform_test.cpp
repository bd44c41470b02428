/*
 * Checks the geometry transforms on small hand-built meshes. transformPoint treats a point as a
 * row vector times a Mat4 and takes the fourth row as translation, while transformNormal
 * multiplies by a Mat3 and normalises. transformMesh and transformMeshNormals apply these to whole
 * meshes and return new ones. The bake functions apply an object's own placement and print its
 * name and matrix text to standard error. The last tests cover mat4Text, building meshes and
 * objects from tuples, and the bounds errors of IndexedArray.
 */
#include "state/geometry/transform.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../common/failure.hpp"
#include "geometry_support.hpp"
#include "state/geometry/camera.hpp"

namespace quill::state {
namespace {

using test::expectNearVec;

// Every corner normal here has unit length, and two of them differ from the face normal +z, so a
// rotation sends each one to a distinct place the tests can check; all three texture corners share
// one texture vertex.
Mesh tiltedNormalsTriangle() {
  return Mesh{{{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)}},
              {{Face{0, 1, 2}}},
              {{FaceNormals{Vec3(0, 0, 1), {Vec3(0, 0, 1), Vec3(0.6f, 0, 0.8f), Vec3(0, 0.6f, 0.8f)}}}},
              MeshUV{{{Vec3(0.5f, 0.5f, 0)}}, {{Face{0, 0, 0}}}}};
}

Mat4 withRows(Vec4 r1, Vec4 r2, Vec4 r3, Vec4 r4) { return Mat4(r1, r2, r3, r4); }

TEST(TransformPoint, FourthRowTranslatesAndFourthColumnIsIgnored) {
  expectNearVec(transformPoint(Mat4(1.0f), {1.5f, -2, 3}), {1.5f, -2, 3});
  for (const float w : {1.0f, 0.0f, 7.0f}) {
    // Whatever w sits in the fourth column, (10,20,30) plus the fourth row (1,2,3) gives
    // (11,22,33), and the entries 9, -4 and 2 have no effect.
    const Mat4 m = withRows({1, 0, 0, 9}, {0, 1, 0, -4}, {0, 0, 1, 2}, {1, 2, 3, w});
    expectNearVec(transformPoint(m, {10, 20, 30}), {11, 22, 33});
  }
  // Row-vector order: row k is weighted by component k of the point.
  const Mat4 m = withRows({1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {0, 0, 0, 1});
  expectNearVec(transformPoint(m, {1, 0, 0}), {1, 2, 3});
  expectNearVec(transformPoint(m, {0, 0, 2}), {14, 16, 18});
}

TEST(TransformNormal, UsesTheBlockAsItIsAndNormalises) {
  const Mat3 shear(Vec3(1, 1, 0), Vec3(0, 1, 0), Vec3(0, 0, 1));  // rows
  // Not the inverse transpose: (1, 0, 0) goes to row 1, normalised.
  expectNearVec(transformNormal(shear, {1, 0, 0}), Vec3(1, 1, 0) / std::sqrt(2.0f));
  // A uniform scale of 3 sends (0,2,0) to (0,6,0), which normalises to (0,1,0); a zero normal
  // normalises to NaN rather than failing.
  expectNearVec(transformNormal(Mat3(3.0f), {0, 2, 0}), {0, 1, 0});
  EXPECT_TRUE(std::isnan(transformNormal(Mat3(1.0f), {0, 0, 0}).x));
}

TEST(TransformMesh, ScalesVerticesAndKeepsNormalsUnit) {
  const Mesh in = tiltedNormalsTriangle();
  Mat4 scale(2.0f);
  // Mat4(2.0f) also puts 2 at [3][3], and setting it back to 1 leaves a scale by 2 of x, y and z
  // only; the exact comparison below holds because doubling a float is exact.
  scale[3][3] = 1.0f;
  const Mesh out = transformMesh(scale, in);
  for (std::size_t i = 0; i < in.meshVertices.size(); ++i) {
    EXPECT_EQ(out.meshVertices.elements()[i], 2.0f * in.meshVertices.elements()[i]);
  }
  for (const FaceNormals& e : out.meshNormals) {
    EXPECT_NEAR(glm::length(e.first), 1.0f, 1e-6f);
    for (const Vec3& n : e.second) EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
  }
  EXPECT_EQ(out.meshFaces, in.meshFaces);
  EXPECT_EQ(out.meshUVCoords, in.meshUVCoords);
  EXPECT_EQ(in, tiltedNormalsTriangle());  // the input is not changed
}

TEST(TransformMesh, MovesPointsAndTurnsEveryNormalWithThePlacement) {
  const Mat4 m = placementMatrix(Targeted{{0.5f, 0}, 3, {1, 2, 3}, 0, 0});  // quarter turn about y
  const Mesh out = transformMesh(m, tiltedNormalsTriangle());
  expectNearVec(out.meshVertices.at(1), {1, 2, 0});  // 3 * (0, 0, -1) + target
  const FaceNormals& e = out.meshNormals.at(0);
  // The same quarter turn sends +z to +x and +x to -z while y stays, so (0.6,0,0.8) becomes
  // (0.8,0,-0.6) and (0,0.6,0.8) becomes (0.8,0.6,0).
  expectNearVec(e.first, {1, 0, 0});
  expectNearVec(e.second[0], {1, 0, 0});
  expectNearVec(e.second[1], {0.8f, 0, -0.6f});
  expectNearVec(e.second[2], {0.8f, 0.6f, 0});
}

TEST(TransformMeshNormals, LeavesEverythingButTheNormals) {
  const Mesh in = tiltedNormalsTriangle();
  const Mat3 turn(Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1));  // rows: a quarter turn about z
  const Mesh out = transformMeshNormals(turn, in);
  EXPECT_EQ(out.meshVertices, in.meshVertices);
  EXPECT_EQ(out.meshFaces, in.meshFaces);
  EXPECT_EQ(out.meshUVCoords, in.meshUVCoords);
  // Under row-vector order x goes to the first row, (0,1,0), so the corner normal (0.6,0,0.8)
  // becomes (0,0.6,0.8).
  expectNearVec(out.meshNormals.at(0).second[1], {0, 0.6f, 0.8f});
}

TEST(GeomObjectTransforms, KeepNameAndPlacement) {
  const Mat4 place = placementMatrix(Targeted{{0, 0}, 2, {5, 0, 0}, 0, 0});
  const GeomObject obj{"cube", place, tiltedNormalsTriangle()};
  const GeomObject moved = transformGeomObject(Mat4(1.0f), obj);
  EXPECT_EQ(moved, obj);
  // The normal transform changes only the mesh; the name and the placement matrix stay as they
  // were.
  const GeomObject turned = transformGeomObjectNormals(Mat3(2.0f), obj);
  EXPECT_EQ(turned.geomObj_name, "cube");
  EXPECT_EQ(turned.geomObj_trafo, place);
}

TEST(BakeGeomObject, AppliesThePlacementAndWritesNameAndMatrix) {
  Mat4 place = placementMatrix(Targeted{{0, 0}, 2, {-1, 0.025f, 3}, 0, 0});
  const GeomObject obj{"cube", place, tiltedNormalsTriangle()};

  ::testing::internal::CaptureStderr();
  // Baking prints the name and then mat4Text of the placement, one per line; the result keeps the
  // placement matrix unchanged and carries the mesh already transformed by it.
  const GeomObject baked = bakeGeomObject(obj);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cube\nMat4 (Vec4 2.0 0.0 0.0 0.0) (Vec4 0.0 2.0 0.0 0.0) (Vec4 0.0 0.0 2.0 0.0) "
            "(Vec4 (-1.0) 2.5e-2 3.0 1.0)\n");
  EXPECT_EQ(baked.geomObj_trafo, place);
  EXPECT_EQ(baked.geomObj_mesh, transformMesh(place, obj.geomObj_mesh));

  ::testing::internal::CaptureStderr();
  const GeomObject normals = bakeGeomObjectNormals(obj);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::StartsWith("cube\nMat4 (Vec4 2.0"));
  EXPECT_EQ(normals.geomObj_mesh, transformMeshNormals(Mat3(place), obj.geomObj_mesh));
  EXPECT_EQ(normals.geomObj_mesh.meshVertices, obj.geomObj_mesh.meshVertices);
}

TEST(Mat4Text, NegativeAndSpecialNumbersAsVectorComponents) {
  const float inf = std::numeric_limits<float>::infinity();
  const Mat4 m(Vec4(-0.0f, std::nanf(""), -inf, 1e7f), Vec4(0.1f, 35, -2.5e-2f, 0),
               Vec4(0), Vec4(0));
  // Negative values, -0.0 and -Infinity included, are printed inside parentheses; 1e7 prints as
  // 1.0e7 and 35 as 35.0.
  EXPECT_EQ(mat4Text(m),
            "Mat4 (Vec4 (-0.0) NaN (-Infinity) 1.0e7) (Vec4 0.1 35.0 (-2.5e-2) 0.0) "
            "(Vec4 0.0 0.0 0.0 0.0) (Vec4 0.0 0.0 0.0 0.0)");
}

TEST(MeshRecords, FromTriplesAndCounts) {
  const Mesh m = meshFromTriple({{{Vec3(0), Vec3(1), Vec3(2), Vec3(3)}}, {{Face{0, 1, 2}, Face{1, 2, 3}}}, {}});
  // An empty third part gives a mesh with no UV coordinates, and the same triple inside
  // geomObjectFromTuple yields an equal mesh.
  EXPECT_FALSE(m.meshUVCoords);
  EXPECT_EQ(meshVertexCount(m), 4);
  EXPECT_EQ(meshFaceCount(m), 2);
  const GeomObject g = geomObjectFromTuple({"name", Mat4(2.0f), {m.meshVertices, m.meshFaces, {}}});
  EXPECT_EQ(g.geomObj_name, "name");
  EXPECT_EQ(g.geomObj_mesh, m);
  EXPECT_EQ(meshFaceCount(Mesh{}), 0);
}

TEST(IndexedArray, LookupsOutsideTheBoundsNameIndexAndBounds) {
  const IndexedArray<int> a(3, 5, {30, 40, 50});
  EXPECT_EQ(a.at(3), 30);
  EXPECT_EQ(a.at(5), 50);
  for (const std::int64_t bad : {2, 6, -1}) {
    // Indices below the bounds, above them or negative all throw IndexOutOfRangeError, whose text
    // names the index and the inclusive bounds; at(6), for example, gives Index (6) out of range
    // ((3,5)).
    EXPECT_EQ(test::failureOf<IndexOutOfRangeError>([&] { a.at(bad); }),
              "Ix{Int}.index: Index (" + std::to_string(bad) + ") out of range ((3,5))");
  }
  EXPECT_THROW(IndexedArray<int>(0, 2, {1, 2}), MessageError);
  EXPECT_EQ(IndexedArray<int>(7, 2, {}), IndexedArray<int>());  // empty arrays are equal
  // Once there are elements, the bounds take part in equality, so (1,1) and (0,0) holding the same
  // 5 are unequal.
  EXPECT_NE(IndexedArray<int>(1, 1, {5}), IndexedArray<int>(0, 0, {5}));
}

}  // namespace
}  // namespace quill::state
