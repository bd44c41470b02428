/*
 * Builds meshes and placed objects from tuples by moving their arrays in, and counts a mesh's
 * vertices and faces as 64-bit integers.
 */
#include "state/geometry/mesh.hpp"

namespace quill::state {

Mesh meshFromTriple(MeshTriple triple) {
  auto& [vertices, faces, normals] = triple;
  return Mesh{std::move(vertices), std::move(faces), std::move(normals), std::nullopt};
}

GeomObject geomObjectFromTuple(std::tuple<std::string, Mat4, MeshTriple> tuple) {
  // The name and the arrays are moved, while the matrix is copied.
  auto& [name, trafo, triple] = tuple;
  return GeomObject{std::move(name), trafo, meshFromTriple(std::move(triple))};
}

std::int64_t meshVertexCount(const Mesh& mesh) { return std::int64_t(mesh.meshVertices.size()); }
std::int64_t meshFaceCount(const Mesh& mesh) { return std::int64_t(mesh.meshFaces.size()); }

}  // namespace quill::state
