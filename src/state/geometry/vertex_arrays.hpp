#pragma once
// Flat vertex buffers of mesh parts: every three consecutive vertices form one
// triangle. Buffers are FloatBuffers, so copies of a record share them, and
// freeVertexArrays releases them for every copy at once.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "state/geometry/float_buffer.hpp"
#include "state/geometry/mesh.hpp"
#include "util/vec.hpp"

namespace quill::state {

struct VertexArrays {
  FloatBuffer vertexPositions;                // x, y, z per vertex
  FloatBuffer vertexNormals;                  // x, y, z per vertex
  std::optional<FloatBuffer> vertexTexCoords; // u, v per vertex
  std::int32_t vertexCount = 0;               // 0 or less: no vertex
};

// GL's N3F_V3F layout: per vertex the normal then the position, 24 bytes.
struct InterleavedVertexArray {
  FloatBuffer interleavedBuffer;
  std::int64_t interleavedCount = 0;
};
inline constexpr std::size_t interleavedStride = 24;
inline constexpr std::size_t interleavedNormalOffset = 0;
inline constexpr std::size_t interleavedPositionOffset = 12;

// Releases the three buffers (for every copy of the record); harmless twice.
void freeVertexArrays(const VertexArrays& arrays);

// Fails (MessageError) when a buffer holds fewer floats than the count needs,
// as after a release; operations check this before they touch a buffer.
void checkVertexArrays(const VertexArrays& arrays);

// In place, on the positions only (and so for every copy of the record).
// Rotation is right-handed about the axis through the origin, angle in radians.
void rotateVertexArrays(float angle, Vec3 axis, const VertexArrays& arrays);
void scaleVertexArrays(float factor, const VertexArrays& arrays);
void translateVertexArrays(Vec3 offset, const VertexArrays& arrays);

// Three vertices per face, corner j of face f being vertex 3f + j; positions
// by the face's corner indices, normals from the corner normals, texture
// coordinates (u, v) by the texture faces. A corner index outside its array
// fails with the array's index error; normals or texture faces that do not
// match the faces in number fail (MessageError) before anything is read.
VertexArrays meshToVertexArrays(const Mesh& mesh);
// The object's mesh as it is: its placement is not applied.
VertexArrays geomObjectToVertexArrays(const GeomObject& object);

// The inputs' normals and positions one after the other, in list order;
// texture coordinates are not carried.
InterleavedVertexArray interleaveVertexArrays(std::span<const VertexArrays> parts);

}  // namespace quill::state
