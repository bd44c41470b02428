#pragma once
// Triangle meshes: indexed vertices, faces and per-face normals, optional
// texture coordinates, and the named, placed object that holds a mesh.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "state/geometry/indexed_array.hpp"
#include "util/vec.hpp"

namespace quill::state {

// Three corner indices of one triangle.
using Face = std::array<std::int32_t, 3>;
// The normal of a face as a whole, then those of its three corners in the
// order of the face's indices.
using FaceNormals = std::pair<Vec3, std::array<Vec3, 3>>;

struct MeshUV {
  IndexedArray<Vec3> meshTVertices;  // u in x, v in y; z is carried, never used
  IndexedArray<Face> meshTFaces;     // one per face of the mesh
  bool operator==(const MeshUV&) const = default;
};

struct Mesh {
  IndexedArray<Vec3> meshVertices;
  IndexedArray<Face> meshFaces;
  IndexedArray<FaceNormals> meshNormals;  // one per face, same index
  std::optional<MeshUV> meshUVCoords;
  bool operator==(const Mesh&) const = default;
};

struct GeomObject {
  std::string geomObj_name;
  Mat4 geomObj_trafo{1.0f};  // rows are glm columns (row-vector convention)
  Mesh geomObj_mesh;
  bool operator==(const GeomObject&) const = default;
};

using MeshTriple = std::tuple<IndexedArray<Vec3>, IndexedArray<Face>, IndexedArray<FaceNormals>>;

// A mesh without texture coordinates.
Mesh meshFromTriple(MeshTriple triple);
GeomObject geomObjectFromTuple(std::tuple<std::string, Mat4, MeshTriple> tuple);

// The number of elements of meshVertices and of meshFaces.
std::int64_t meshVertexCount(const Mesh& mesh);
std::int64_t meshFaceCount(const Mesh& mesh);

}  // namespace quill::state
