#pragma once
// Text form of meshes, placed objects and rendering styles:
//   Mesh {meshVertices = array (0,2) [(0,Vec3 0.0 0.0 0.0),...],
//         meshFaces = array (0,0) [(0,(0,1,2))],
//         meshNormals = array (0,0) [(0,(Vec3 ...,(Vec3 ...,Vec3 ...,Vec3 ...)))],
//         meshUVCoords = Nothing}                  (on one line when printed)
//   MeshUV {meshTVertices = array ..., meshTFaces = array ...}
//   GeomObject {geomObj_name = "cube", geomObj_trafo = Mat4 (Vec4 ...) ..., geomObj_mesh = Mesh {...}}
//   Wireframe, Flatshading, ..., FullDemoStyle
// The records are wrapped in "(" ")" at precedence 11 (meshUVCoords = Just (MeshUV {...})).
#include <string>

#include "state/geometry/mesh.hpp"
#include "state/geometry/rendering_style.hpp"
#include "state/text/array_text.hpp"
#include "state/text/values.hpp"

namespace quill::text {

template <>
struct TextForm<state::MeshUV> {
  static void format(std::string& out, const state::MeshUV& uv, int prec);
  static void parse(Reader& in, int prec, state::MeshUV& uv);
};

template <>
struct TextForm<state::Mesh> {
  static void format(std::string& out, const state::Mesh& mesh, int prec);
  static void parse(Reader& in, int prec, state::Mesh& mesh);
};

template <>
struct TextForm<state::GeomObject> {
  static void format(std::string& out, const state::GeomObject& object, int prec);
  static void parse(Reader& in, int prec, state::GeomObject& object);
};

template <>
struct TextForm<state::RenderingStyle> {
  static void format(std::string& out, state::RenderingStyle style, int prec);
  static void parse(Reader& in, int prec, state::RenderingStyle& style);
};

}  // namespace quill::text
