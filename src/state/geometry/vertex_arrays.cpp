/*
 * Builds, checks, transforms and interleaves flat vertex buffers. Every function here that touches
 * a buffer first calls checkVertexArrays, which compares each buffer's size with what vertexCount
 * needs. A released or short buffer therefore fails with MessageError instead of being overrun.
 * The transforms change positions in place through the shared buffers, and meshToVertexArrays
 * expands an indexed mesh into three vertices per face.
 */
#include "state/geometry/vertex_arrays.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "util/errors.hpp"

namespace quill::state {
namespace {

std::size_t vertices(const VertexArrays& arrays) {
  // A count of zero or less means no vertex, so a negative count never turns into a huge size.
  return arrays.vertexCount > 0 ? std::size_t(arrays.vertexCount) : 0;
}

void requireFloats(const FloatBuffer& buffer, std::size_t needed, const char* what,
                   const VertexArrays& arrays) {
  // Floats beyond what is needed are allowed; only a shortfall fails.
  if (buffer.size() >= needed) return;
  throw MessageError(std::string("vertex arrays of ") + std::to_string(arrays.vertexCount) +
                     " vertices: the " + what + " buffer holds " + std::to_string(buffer.size()) +
                     " floats, not " + std::to_string(needed) +
                     (buffer.released() ? " (released)" : ""));
}

// The positions as Vec3 values in place, after the size check.
template <class F>
void forEachPosition(const VertexArrays& arrays, F&& f) {
  checkVertexArrays(arrays);
  // The record is const but its buffers are shared, so writing through data() changes the
  // positions for every copy.
  float* p = arrays.vertexPositions.data();
  for (std::size_t i = 0; i < vertices(arrays); ++i, p += 3) {
    const Vec3 v = f(Vec3(p[0], p[1], p[2]));
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
  }
}

// Advances the caller's pointer past the three floats, so successive calls fill consecutive slots.
void putVec3(float*& out, Vec3 v) {
  *out++ = v.x;
  *out++ = v.y;
  *out++ = v.z;
}

}  // namespace

void freeVertexArrays(const VertexArrays& arrays) {
  arrays.vertexPositions.release();
  arrays.vertexNormals.release();
  if (arrays.vertexTexCoords) arrays.vertexTexCoords->release();
}

void checkVertexArrays(const VertexArrays& arrays) {
  const std::size_t n = vertices(arrays);
  requireFloats(arrays.vertexPositions, 3 * n, "position", arrays);
  requireFloats(arrays.vertexNormals, 3 * n, "normal", arrays);
  if (arrays.vertexTexCoords) requireFloats(*arrays.vertexTexCoords, 2 * n, "texture", arrays);
}

void rotateVertexArrays(float angle, Vec3 axis, const VertexArrays& arrays) {
  const Vec3 u = glm::normalize(axis);
  const float c = std::cos(angle), s = std::sin(angle);
  forEachPosition(arrays, [&](Vec3 p) {
    // Rotates about the unit axis u: for a quarter turn about z, c = 0 and s = 1, so (1, 0, 0)
    // becomes cross(z, x) = (0, 1, 0).
    return p * c + glm::cross(u, p) * s + u * glm::dot(u, p) * (1.0f - c);
  });
}

void scaleVertexArrays(float factor, const VertexArrays& arrays) {
  forEachPosition(arrays, [&](Vec3 p) { return factor * p; });
}

void translateVertexArrays(Vec3 offset, const VertexArrays& arrays) {
  forEachPosition(arrays, [&](Vec3 p) { return p + offset; });
}

VertexArrays meshToVertexArrays(const Mesh& mesh) {
  const std::size_t faces = mesh.meshFaces.size();
  if (mesh.meshNormals.size() != faces) {
    throw MessageError("mesh of " + std::to_string(faces) + " faces has " +
                       std::to_string(mesh.meshNormals.size()) + " normal entries");
  }
  if (mesh.meshUVCoords && mesh.meshUVCoords->meshTFaces.size() != faces) {
    throw MessageError("mesh of " + std::to_string(faces) + " faces has " +
                       std::to_string(mesh.meshUVCoords->meshTFaces.size()) + " texture faces");
  }
  // vertexCount is 32-bit and equals three times the face count, so the number of faces may not
  // exceed a third of its maximum.
  if (faces > std::size_t(std::numeric_limits<std::int32_t>::max() / 3)) {
    throw MessageError("mesh of " + std::to_string(faces) + " faces: too many vertices");
  }
  // Two faces give n = 6 vertices, with 18 floats each for positions and normals and 12 for
  // texture coordinates.
  const std::size_t n = 3 * faces;

  VertexArrays out;
  out.vertexCount = std::int32_t(n);
  out.vertexPositions = FloatBuffer::allocate(3 * n);
  float* p = out.vertexPositions.data();
  for (const Face& face : mesh.meshFaces) {
    for (std::int32_t corner : face) putVec3(p, mesh.meshVertices.at(corner));
  }

  out.vertexNormals = FloatBuffer::allocate(3 * n);
  float* q = out.vertexNormals.data();
  for (const FaceNormals& entry : mesh.meshNormals) {
    // Only the three corner normals are copied; the whole-face normal in entry.first is not used.
    for (const Vec3& corner : entry.second) putVec3(q, corner);
  }

  if (mesh.meshUVCoords) {
    const MeshUV& uv = *mesh.meshUVCoords;
    out.vertexTexCoords = FloatBuffer::allocate(2 * n);
    float* t = out.vertexTexCoords->data();
    for (const Face& face : uv.meshTFaces) {
      for (std::int32_t corner : face) {
        // Only x and y are kept, as u and v.
        const Vec3& v = uv.meshTVertices.at(corner);
        *t++ = v.x;
        *t++ = v.y;
      }
    }
  }
  return out;
}

VertexArrays geomObjectToVertexArrays(const GeomObject& object) {
  return meshToVertexArrays(object.geomObj_mesh);
}

InterleavedVertexArray interleaveVertexArrays(std::span<const VertexArrays> parts) {
  std::size_t total = 0;
  for (const VertexArrays& part : parts) {
    // All parts are checked and counted before the single allocation, so a bad part fails before
    // anything is written.
    checkVertexArrays(part);
    total += vertices(part);
  }
  InterleavedVertexArray out;
  out.interleavedBuffer = FloatBuffer::allocate(6 * total);
  out.interleavedCount = std::int64_t(total);
  float* dst = out.interleavedBuffer.data();
  for (const VertexArrays& part : parts) {
    const float* normal = part.vertexNormals.data();
    const float* position = part.vertexPositions.data();
    for (std::size_t i = 0; i < vertices(part); ++i) {
      // Each vertex takes six floats, with the normal at byte 0 and the position at byte 12: parts
      // of 3 and 6 vertices give 9 vertices and 54 floats.
      std::memcpy(dst, normal + 3 * i, 12);
      std::memcpy(dst + 3, position + 3 * i, 12);
      dst += 6;
    }
  }
  return out;
}

}  // namespace quill::state
