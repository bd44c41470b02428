/*
 * Tests the conversion of meshes into flat float buffers for drawing, and the operations on those
 * buffers. meshToVertexArrays emits three vertices per face, corner j of face f at slot 3f+j, with
 * positions, per-corner normals and, when the mesh has UV data, two texture floats per corner.
 * interleaveVertexArrays packs several records into one buffer holding normal then position for
 * each vertex. Copies of a record share their buffers, so a rotate, scale or translate through one
 * copy shows through the others, and freeVertexArrays releases the buffers once. Records whose
 * buffers are shorter than their count are refused.
 */
#include "state/geometry/vertex_arrays.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry_support.hpp"

namespace quill::state {
namespace {

using test::expectNearVec;
using test::floatsOf;
using test::numberedPart;
using V = std::vector<float>;

// Two faces over four vertices, with corner normals that differ from the face
// normal and texture vertices whose z must be dropped.
Mesh twoFaces(bool textured) {
  // The face normals (9,9,9) and (8,8,8) are never expected in the output while the corner normals
  // (k,0,0) are, and the texture vertices carry z = 7, which must not reach the two-float texture
  // buffer.
  Mesh m{{{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0)}},
         {{Face{0, 1, 2}, Face{3, 2, 1}}},
         {{FaceNormals{Vec3(9, 9, 9), {Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0)}},
           FaceNormals{Vec3(8, 8, 8), {Vec3(4, 0, 0), Vec3(5, 0, 0), Vec3(6, 0, 0)}}}},
         std::nullopt};
  if (textured) {
    m.meshUVCoords = MeshUV{{{Vec3(0.25f, 0.5f, 7), Vec3(0.75f, 1, 7)}}, {{Face{0, 1, 1}, Face{1, 0, 0}}}};
  }
  return m;
}

TEST(MeshToVertexArrays, CornerJOfFaceFIsVertex3FPlusJ) {
  const VertexArrays va = meshToVertexArrays(twoFaces(true));
  // Two faces give six vertices; face 1 lists vertices 3, 2, 1, so slots 3 to 5 hold (1,1,0),
  // (0,1,0) and (1,0,0).
  EXPECT_EQ(va.vertexCount, 6);
  EXPECT_EQ(floatsOf(va.vertexPositions),
            (V{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(floatsOf(va.vertexNormals),
            (V{1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0}));
  ASSERT_TRUE(va.vertexTexCoords);
  EXPECT_EQ(floatsOf(*va.vertexTexCoords),
            (V{0.25f, 0.5f, 0.75f, 1, 0.75f, 1, 0.75f, 1, 0.25f, 0.5f, 0.25f, 0.5f}));

  // The object's Mat4(5) placement is not applied, and a mesh without UV data gives no texture
  // buffer.
  const VertexArrays plain = geomObjectToVertexArrays(GeomObject{"o", Mat4(5.0f), twoFaces(false)});
  EXPECT_FALSE(plain.vertexTexCoords);
  EXPECT_EQ(floatsOf(plain.vertexPositions), floatsOf(va.vertexPositions));  // not placed
}

TEST(MeshToVertexArrays, NoFacesGivesEmptyBuffers) {
  // One vertex with no faces gives empty buffers; the texture buffer still exists because the mesh
  // has a UV part, even an empty one.
  const Mesh empty{{{Vec3(1)}}, {}, {}, MeshUV{}};
  const VertexArrays va = meshToVertexArrays(empty);
  EXPECT_EQ(va.vertexCount, 0);
  EXPECT_EQ(va.vertexPositions.size(), 0u);
  EXPECT_EQ(va.vertexNormals.size(), 0u);
  ASSERT_TRUE(va.vertexTexCoords);
  EXPECT_EQ(va.vertexTexCoords->size(), 0u);
}

TEST(MeshToVertexArrays, InconsistentMeshesAreRefused) {
  const struct {
    std::string name;
    Mesh mesh;
    std::string message;  // an index outside its array is an internal failure, the rest message errors
  } cases[] = {
      {"corner outside the vertices", Mesh{{{Vec3(0), Vec3(1)}}, {{Face{0, 1, 2}}}, {{FaceNormals{}}}, {}},
       "Ix{Int}.index: Index (2) out of range ((0,1))"},
      {"negative corner", Mesh{{{Vec3(0)}}, {{Face{0, -1, 0}}}, {{FaceNormals{}}}, {}},
       "Ix{Int}.index: Index (-1) out of range ((0,0))"},
      {"texture corner outside", [] {
         Mesh m = twoFaces(true);
         m.meshUVCoords->meshTFaces = {{Face{0, 1, 1}, Face{1, 0, 5}}};
         return m;
       }(),
       "Ix{Int}.index: Index (5) out of range ((0,1))"},
      {"fewer normals than faces", [] {
         Mesh m = twoFaces(false);
         m.meshNormals = {{m.meshNormals.at(0)}};
         return m;
       }(),
       "mesh of 2 faces has 1 normal entries"},
      {"more normals than faces", [] {
         Mesh m = twoFaces(false);
         m.meshFaces = {{Face{0, 1, 2}}};
         return m;
       }(),
       "mesh of 1 faces has 2 normal entries"},
      {"fewer texture faces than faces", [] {
         Mesh m = twoFaces(true);
         m.meshUVCoords->meshTFaces = {{Face{0, 0, 0}}};
         return m;
       }(),
       "mesh of 2 faces has 1 texture faces"},
  };
  // Each mesh must throw, and the exception type must match the kind of message: Ix{Int} texts
  // come from IndexOutOfRangeError and count mismatches from MessageError. Index errors report the
  // bounds of the array being indexed, such as (0,1) for two vertices.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      meshToVertexArrays(c.mesh);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      if (c.message.starts_with("Ix{Int}")) {
        EXPECT_NE(dynamic_cast<const IndexOutOfRangeError*>(&e), nullptr);
      } else {
        EXPECT_NE(dynamic_cast<const MessageError*>(&e), nullptr);
      }
    }
  }
}

TEST(InterleaveVertexArrays, NormalThenPositionPerVertexInListOrder) {
  const VertexArrays parts[] = {numberedPart(2, false), numberedPart(3, true, 1000)};
  const InterleavedVertexArray out = interleaveVertexArrays(parts);
  // Two plus three vertices give five, each 6 floats (3 of normal, then 3 of position) or 24
  // bytes; texture coordinates are left out even for the textured input.
  EXPECT_EQ(out.interleavedCount, 5);
  ASSERT_EQ(out.interleavedBuffer.size(), 5u * 6);
  const auto* bytes = reinterpret_cast<const unsigned char*>(out.interleavedBuffer.data());
  // Vertex 0 of the second input: normal at bytes 48..59, position at 60..71.
  EXPECT_EQ(std::memcmp(bytes + 48, parts[1].vertexNormals.data(), 12), 0);
  EXPECT_EQ(std::memcmp(bytes + 60, parts[1].vertexPositions.data(), 12), 0);
  std::size_t vertex = 0;
  for (const VertexArrays& p : parts) {
    for (int i = 0; i < p.vertexCount; ++i, ++vertex) {
      // The vertex number runs on across the inputs in list order, so vertex 0 of the second input
      // is overall vertex 2, at byte 2 × 24 = 48.
      const unsigned char* at = bytes + vertex * interleavedStride;
      EXPECT_EQ(std::memcmp(at + interleavedNormalOffset, p.vertexNormals.data() + 3 * i, 12), 0);
      EXPECT_EQ(std::memcmp(at + interleavedPositionOffset, p.vertexPositions.data() + 3 * i, 12), 0);
    }
  }
}

TEST(InterleaveVertexArrays, EmptyAndNonPositiveCountsAddNothing) {
  EXPECT_EQ(interleaveVertexArrays({}).interleavedCount, 0);
  EXPECT_EQ(interleaveVertexArrays({}).interleavedBuffer.size(), 0u);
  VertexArrays negative = numberedPart(2, false);
  // A negative count is treated as zero, so only the last input's single vertex reaches the
  // buffer, its normal first.
  negative.vertexCount = -4;
  const VertexArrays parts[] = {numberedPart(0, false), negative, numberedPart(1, false, 7)};
  const InterleavedVertexArray out = interleaveVertexArrays(parts);
  EXPECT_EQ(out.interleavedCount, 1);
  EXPECT_EQ(floatsOf(out.interleavedBuffer), (V{-7, -107, -207, 7, 107, 207}));
}

Vec3 positionAt(const VertexArrays& va, int i) {
  const float* p = va.vertexPositions.data() + 3 * i;
  return {p[0], p[1], p[2]};
}

TEST(InPlaceOperations, MovePositionsOfEveryCopyAndNothingElse) {
  const VertexArrays va{newFloatArray(V{1, 0, 0, 0, 1, 0}), newFloatArray(V{1, 2, 3, 4, 5, 6}),
                        newFloatArray(V{9, 9, 9, 9}), 2};
  const VertexArrays copy = va;
  // Rotating va moves the positions seen through copy because both share the buffers; the axis
  // (0,0,5) gives a quarter turn about z, taking (1,0,0) to (0,1,0).
  rotateVertexArrays(3.14159265f / 2, {0, 0, 5}, va);  // the axis length does not matter
  expectNearVec(positionAt(copy, 0), {0, 1, 0});
  expectNearVec(positionAt(copy, 1), {-1, 0, 0});
  rotateVertexArrays(3.14159265f / 2, {1, 0, 0}, va);
  expectNearVec(positionAt(va, 0), {0, 0, 1});
  scaleVertexArrays(2, va);
  // Translating through copy also moves va: after the turn about x and the scale by 2 the first
  // position is (0,0,2), and adding (1,2,3) gives (1,2,5).
  translateVertexArrays({1, 2, 3}, copy);
  const V p = floatsOf(va.vertexPositions);
  EXPECT_NEAR(p[0], 1, 1e-6f);
  EXPECT_NEAR(p[1], 2, 1e-6f);
  EXPECT_NEAR(p[2], 5, 1e-6f);
  EXPECT_EQ(floatsOf(va.vertexNormals), (V{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(floatsOf(*va.vertexTexCoords), (V{9, 9, 9, 9}));
}

TEST(InPlaceOperations, CountZeroOrLessChangesNothing) {
  for (const int count : {0, -3}) {
    // Counts of 0 and -3 make all three operations leave the buffer as it was, even though it
    // still holds data.
    VertexArrays va = numberedPart(1, false, 4);
    va.vertexCount = count;
    scaleVertexArrays(10, va);
    translateVertexArrays({1, 1, 1}, va);
    rotateVertexArrays(1.0f, {0, 1, 0}, va);
    EXPECT_EQ(floatsOf(va.vertexPositions), (V{4, 104, 204}));
  }
}

TEST(BufferOwnership, ReleasingTwiceOrThroughACopyFreesOnce) {
  const VertexArrays va = numberedPart(3, true);
  const VertexArrays copy = va;
  // Freeing through a copy releases the shared buffers for every copy; later frees of either
  // change nothing more, and a released buffer reports size 0 and null data.
  freeVertexArrays(copy);
  freeVertexArrays(va);
  freeVertexArrays(copy);
  EXPECT_TRUE(va.vertexPositions.released());
  EXPECT_EQ(va.vertexNormals.size(), 0u);
  EXPECT_EQ(va.vertexTexCoords->data(), nullptr);

  // An empty new buffer still has non-null data, and releasing it twice, or releasing a default
  // FloatBuffer, is allowed.
  const FloatBuffer empty = newFloatArray({});
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_NE(empty.data(), nullptr);
  empty.release();
  empty.release();
  FloatBuffer().release();
}

// Records whose buffers cannot hold their count (released, or built by hand)
// are refused before any buffer is read or written.
TEST(BufferOwnership, BuffersShorterThanTheCountAreRefused) {
  const VertexArrays released = [] {
    VertexArrays v = numberedPart(2, false);
    freeVertexArrays(v);
    return v;
  }();
  VertexArrays shortNormals = numberedPart(2, true);
  // Three floats hold only one vertex's normal while the count is 2.
  shortNormals.vertexNormals = newFloatArray(V{1, 2, 3});
  VertexArrays shortTexture = numberedPart(2, true);
  shortTexture.vertexTexCoords = newFloatArray(V{1, 2, 3});
  VertexArrays noBuffers;
  noBuffers.vertexCount = 1;
  for (const VertexArrays& bad : {released, shortNormals, shortTexture, noBuffers}) {
    EXPECT_THROW(checkVertexArrays(bad), MessageError);
    EXPECT_THROW(interleaveVertexArrays(std::span(&bad, 1)), MessageError);
    EXPECT_THROW(scaleVertexArrays(2, bad), MessageError);
  }
  try {
    checkVertexArrays(released);
  } catch (const MessageError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("released"));
  }
}

}  // namespace
}  // namespace quill::state
