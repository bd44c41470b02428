/*
 * Applies matrices in the row-vector convention to points, normals, meshes and placed objects, and
 * returns new values. Points use all four rows, while normals use the upper-left 3x3 block and are
 * normalised again. The bake functions apply an object's own placement, print a diagnostic first
 * and keep the placement in the result.
 */
#include "state/geometry/transform.hpp"

#include <cmath>

#include "state/text/values.hpp"
#include "util/output.hpp"

namespace quill::state {
namespace {

IndexedArray<FaceNormals> transformNormals(const Mat3& rows,
                                           const IndexedArray<FaceNormals>& normals) {
  // Each entry's face normal and all three of its corner normals are moved by the same block.
  return normals.map([&](const FaceNormals& e) {
    const auto& [a, b, c] = e.second;
    return FaceNormals{transformNormal(rows, e.first),
                       {transformNormal(rows, a), transformNormal(rows, b),
                        transformNormal(rows, c)}};
  });
}

void writeDiagnostics(const std::string& name, const Mat4& trafo) {
  printErrorLine(name);
  printErrorLine(mat4Text(trafo));
}

}  // namespace

Vec3 transformPoint(const Mat4& m, Vec3 p) {
  // Rows 0 to 2 weight the coordinates and row 3 is added: an identity matrix with (1, 2, 3) in
  // m[3] sends (0, 0, 0) to (1, 2, 3).
  return p.x * Vec3(m[0]) + p.y * Vec3(m[1]) + p.z * Vec3(m[2]) + Vec3(m[3]);
}

Vec3 transformNormal(const Mat3& rows, Vec3 n) {
  return glm::normalize(n.x * rows[0] + n.y * rows[1] + n.z * rows[2]);
}

Mesh transformMesh(const Mat4& m, const Mesh& mesh) {
  // Mat3(m) keeps only the upper-left block, so translation leaves the normals unchanged.
  return Mesh{mesh.meshVertices.map([&](Vec3 p) { return transformPoint(m, p); }),
              mesh.meshFaces, transformNormals(Mat3(m), mesh.meshNormals), mesh.meshUVCoords};
}

Mesh transformMeshNormals(const Mat3& m3, const Mesh& mesh) {
  return Mesh{mesh.meshVertices, mesh.meshFaces, transformNormals(m3, mesh.meshNormals),
              mesh.meshUVCoords};
}

GeomObject transformGeomObject(const Mat4& m, const GeomObject& object) {
  return GeomObject{object.geomObj_name, object.geomObj_trafo, transformMesh(m, object.geomObj_mesh)};
}

GeomObject transformGeomObjectNormals(const Mat3& m3, const GeomObject& object) {
  return GeomObject{object.geomObj_name, object.geomObj_trafo,
                    transformMeshNormals(m3, object.geomObj_mesh)};
}

GeomObject bakeGeomObject(const std::string& name, const Mat4& trafo, const Mesh& mesh) {
  writeDiagnostics(name, trafo);
  // The result keeps trafo, so baking it again would apply trafo a second time.
  return GeomObject{name, trafo, transformMesh(trafo, mesh)};
}

GeomObject bakeGeomObject(const GeomObject& object) {
  return bakeGeomObject(object.geomObj_name, object.geomObj_trafo, object.geomObj_mesh);
}

GeomObject bakeGeomObjectNormals(const std::string& name, const Mat4& trafo, const Mesh& mesh) {
  writeDiagnostics(name, trafo);
  return GeomObject{name, trafo, transformMeshNormals(Mat3(trafo), mesh)};
}

GeomObject bakeGeomObjectNormals(const GeomObject& object) {
  return bakeGeomObjectNormals(object.geomObj_name, object.geomObj_trafo, object.geomObj_mesh);
}

std::string mat4Text(const Mat4& m) { return text::printText(m); }

}  // namespace quill::state
