/*
 * Prints and reads the text form of MeshUV, Mesh and GeomObject records and of RenderingStyle
 * values. Each record type has one template that hands its named fields, in order, to a callback.
 * format passes them on to formatRecord and parse passes them to parseRecord, so both directions
 * use the same names in the same order. Rendering styles are printed by looking up their position
 * in a name table. They are read by parseEnumeration over that same table, and renderingStyleAt
 * maps the result back to a style.
 */
#include "state/text/mesh_text.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace quill::text {

// One field list for both directions, so printer and reader cannot drift.
template <class Record, class F>
static void meshUVFields(Record& uv, F&& with) {
  // Record is deduced as a const type when called from format and as a mutable one when called
  // from parse, so this single list serves both.
  with(field("meshTVertices", uv.meshTVertices), field("meshTFaces", uv.meshTFaces));
}

template <class Record, class F>
static void meshFields(Record& m, F&& with) {
  with(field("meshVertices", m.meshVertices), field("meshFaces", m.meshFaces),
       field("meshNormals", m.meshNormals), field("meshUVCoords", m.meshUVCoords));
}

template <class Record, class F>
static void geomObjectFields(Record& g, F&& with) {
  with(field("geomObj_name", g.geomObj_name), field("geomObj_trafo", g.geomObj_trafo),
       field("geomObj_mesh", g.geomObj_mesh));
}

void TextForm<state::MeshUV>::format(std::string& out, const state::MeshUV& uv, int prec) {
  meshUVFields(uv, [&](const auto&... f) { formatRecord(out, prec, "MeshUV", f...); });
}

void TextForm<state::MeshUV>::parse(Reader& in, int prec, state::MeshUV& uv) {
  meshUVFields(uv, [&](const auto&... f) { parseRecord(in, prec, "MeshUV", f...); });
}

void TextForm<state::Mesh>::format(std::string& out, const state::Mesh& mesh, int prec) {
  meshFields(mesh, [&](const auto&... f) { formatRecord(out, prec, "Mesh", f...); });
}

void TextForm<state::Mesh>::parse(Reader& in, int prec, state::Mesh& mesh) {
  meshFields(mesh, [&](const auto&... f) { parseRecord(in, prec, "Mesh", f...); });
}

void TextForm<state::GeomObject>::format(std::string& out, const state::GeomObject& object, int prec) {
  geomObjectFields(object, [&](const auto&... f) { formatRecord(out, prec, "GeomObject", f...); });
}

void TextForm<state::GeomObject>::parse(Reader& in, int prec, state::GeomObject& object) {
  geomObjectFields(object, [&](const auto&... f) { parseRecord(in, prec, "GeomObject", f...); });
}

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 6> styleNames = {"Wireframe",  "Flatshading", "CameraLight",
                                                         "Textured",   "WithShadows", "FullDemoStyle"};

}  // namespace

void TextForm<state::RenderingStyle>::format(std::string& out, state::RenderingStyle style, int) {
  // The table order must match the numbering of renderingStylePosition. A bare name needs no
  // parentheses, so the precedence is ignored.
  out += styleNames[std::size_t(state::renderingStylePosition(style))];
}

void TextForm<state::RenderingStyle>::parse(Reader& in, int prec, state::RenderingStyle& style) {
  // The names are unpacked so they can be passed to parseEnumeration as a braced list.
  const auto [wireframe, flat, light, textured, shadows, full] = styleNames;
  style = state::renderingStyleAt(
      std::int64_t(parseEnumeration(in, prec, {wireframe, flat, light, textured, shadows, full})));
}

}  // namespace quill::text
