// Round trips of generated meshes and placed objects (fixed seed): printing,
// reading and printing again gives the same text, and every float, index,
// bound and name byte comes back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "state/text/mesh_text.hpp"
#include "text_test_support.hpp"

namespace quill::text {
namespace {

using state::Face;
using state::FaceNormals;
using state::GeomObject;
using state::IndexedArray;
using state::Mesh;
using state::MeshUV;
using test::bits;
using test::throughText;

// Draws every value from next(), so the order of calls fixes what each builder returns; adding or
// moving a draw changes all later meshes in a run.
class MeshValues : public test::RandomValues {
 public:
  // Components come only from finiteFloat(), since the text reader rejects NaN and literals beyond
  // the float range, as the grammar tests in mesh_text_test show.
  Vec3 vec3() { return {finiteFloat(), finiteFloat(), finiteFloat()}; }

  // Mostly small indices, sometimes any 32-bit value (nothing checks them).
  std::int32_t index() {
    // A quarter of draws give any 32-bit pattern, a quarter one of the two extremes, and half a
    // value in 0..19; the minimum is spelled -2147483647 - 1 because 2147483648 does not fit an
    // int.
    switch (next() % 4) {
      case 0: return std::int32_t(next());
      case 1: return next() % 2 ? 2147483647 : -2147483647 - 1;
      default: return std::int32_t(next() % 20);
    }
  }

  Face face() { return {index(), index(), index()}; }

  // Usually from 0 as the system builds them, sometimes from another bound;
  // an empty one sometimes has its upper bound further below the lower.
  template <class T, class Make>
  IndexedArray<T> array(std::size_t n, Make make) {
    // One draw in four moves the lower bound into -5..5; for example next() % 11 == 3 gives lower
    // -2.
    const std::int32_t lower = next() % 4 == 0 ? std::int32_t(next() % 11) - 5 : 0;
    // upper is lower + n - 1, so n = 3 from lower -2 gives (-2,0); for n = 0 a further draw of
    // 0..2 lowers it, so lower 0 with a draw of 2 gives (0,-3).
    const std::int32_t upper = lower + std::int32_t(n) - 1 - (n == 0 ? std::int32_t(next() % 3) : 0);
    std::vector<T> elements;
    // Elements are drawn only after both bounds, so the bound draws always come first in the
    // stream.
    for (std::size_t i = 0; i < n; ++i) elements.push_back(make());
    return IndexedArray<T>(lower, upper, std::move(elements));
  }

  Mesh mesh() {
    // One face count serves faces, normals and texture faces, so the per-face arrays agree in
    // length; vertex counts are drawn separately, and indices are not kept within them.
    const std::size_t faces = next() % 6;
    Mesh m;
    m.meshVertices = array<Vec3>(next() % 8, [&] { return vec3(); });
    m.meshFaces = array<Face>(faces, [&] { return face(); });
    // Each normals entry is one random vector plus three more.
    m.meshNormals = array<FaceNormals>(faces, [&] { return FaceNormals{vec3(), {vec3(), vec3(), vec3()}}; });
    // Without flag() the mesh keeps no texture coordinates, so both the absent and the present
    // case get printed.
    if (flag()) {
      m.meshUVCoords = MeshUV{array<Vec3>(next() % 5, [&] { return vec3(); }),
                              array<Face>(faces, [&] { return face(); })};
    }
    return m;
  }

  GeomObject object() {
    // The identity matrix is only a start: the loop below overwrites all four glm columns.
    GeomObject g{bytes(), Mat4(1.0f), mesh()};
    // Column r gets three floats from vec3() and a fourth for w, so all sixteen entries are random
    // and finite.
    for (int r = 0; r < 4; ++r) g.geomObj_trafo[r] = Vec4(vec3(), finiteFloat());
    return g;
  }
};

// Everything a value holds as 32-bit words: float bits, indices, bounds,
// whether texture coordinates are present.
using Words = std::vector<std::uint32_t>;

// Floats are compared as bit patterns, so -0.0 against 0.0 counts as a change that == on floats
// would miss.
void put(Words& w, float f) { w.push_back(bits(f)); }
// The cast keeps the two's-complement pattern, so negative indices and bounds compare exactly.
void put(Words& w, std::int32_t i) { w.push_back(std::uint32_t(i)); }
void put(Words& w, Vec3 v) {
  put(w, v.x);
  put(w, v.y);
  put(w, v.z);
}
void put(Words& w, const Face& f) {
  for (std::int32_t i : f) put(w, i);
}
void put(Words& w, const FaceNormals& n) {
  put(w, n.first);
  for (Vec3 c : n.second) put(w, c);
}
template <class T>
void put(Words& w, const IndexedArray<T>& a) {
  // Bounds go in before the elements, so arrays with equal elements but shifted bounds, or empty
  // arrays with different bounds, still differ.
  put(w, a.lowerBound());
  put(w, a.upperBound());
  for (const T& e : a) put(w, e);
}
void put(Words& w, const Mesh& m) {
  put(w, m.meshVertices);
  put(w, m.meshFaces);
  put(w, m.meshNormals);
  // A presence word keeps an absent UV distinct from a present one.
  put(w, std::int32_t(m.meshUVCoords.has_value()));
  if (m.meshUVCoords) {
    put(w, m.meshUVCoords->meshTVertices);
    put(w, m.meshUVCoords->meshTFaces);
  }
}
void put(Words& w, const Mat4& m) {
  for (int r = 0; r < 4; ++r) {
    // Vec3(m[r]) takes x, y and z of glm column r, and w follows, giving sixteen words.
    put(w, Vec3(m[r]));
    put(w, m[r].w);
  }
}

template <class T>
Words words(const T& value) {
  Words w;
  put(w, value);
  return w;
}

// Each mesh passes through text at both precedences; the printed text goes into the failure
// message, so a mismatch shows what was written.
TEST(MeshRoundTrip, Meshes) {
  MeshValues g;
  for (int i = 0; i < 400; ++i) {
    const Mesh m = g.mesh();
    for (int prec : {precTop, precArg}) {
      std::string text;
      EXPECT_EQ(words(throughText(m, prec, &text)), words(m)) << text;
    }
  }
}

TEST(MeshRoundTrip, PlacedObjects) {
  MeshValues g;
  std::string everyByte;
  // The name holds all 256 char values, NUL and the quote included, and its reverse names the
  // second fixed object, so every byte must survive escaping and reading.
  for (int c = 0; c < 256; ++c) everyByte += char(c);
  // Mat4(-0.0f) puts negative zeros on the diagonal, which only the bit comparison below can tell
  // apart from zeros.
  std::vector<GeomObject> objects = {{everyByte, Mat4(1.0f), g.mesh()},
                                     {std::string(everyByte.rbegin(), everyByte.rend()), Mat4(-0.0f), g.mesh()}};
  for (int i = 0; i < 200; ++i) objects.push_back(g.object());
  for (const GeomObject& o : objects) {
    for (int prec : {precTop, precArg}) {
      std::string text;
      const GeomObject back = throughText(o, prec, &text);
      // Names are compared as strings directly; words() has no overload for them.
      EXPECT_EQ(back.geomObj_name, o.geomObj_name) << text;
      EXPECT_EQ(words(back.geomObj_trafo), words(o.geomObj_trafo)) << text;
      EXPECT_EQ(words(back.geomObj_mesh), words(o.geomObj_mesh)) << text;
    }
  }
}

// Lists of zero to four records must read back with the same length and the same records, at the
// top precedence only.
TEST(MeshRoundTrip, ListsOfRecords) {
  MeshValues g;
  for (int i = 0; i < 30; ++i) {
    std::vector<Mesh> meshes(g.next() % 5);
    std::vector<GeomObject> objects(g.next() % 5);
    std::vector<MeshUV> uvs(g.next() % 5);
    for (Mesh& m : meshes) m = g.mesh();
    for (GeomObject& o : objects) o = g.object();
    // A mesh drawn without texture coordinates contributes a default MeshUV, whose empty arrays
    // print with bounds (0,-1), as the print test in mesh_text_test shows.
    for (MeshUV& uv : uvs) uv = g.mesh().meshUVCoords.value_or(MeshUV{});

    const auto meshesBack = throughText(meshes, precTop);
    // ASSERT ends the test on a length mismatch, so the loop below never indexes past the returned
    // list.
    ASSERT_EQ(meshesBack.size(), meshes.size());
    for (std::size_t k = 0; k < meshes.size(); ++k) EXPECT_EQ(words(meshesBack[k]), words(meshes[k]));

    const auto objectsBack = throughText(objects, precTop);
    ASSERT_EQ(objectsBack.size(), objects.size());
    for (std::size_t k = 0; k < objects.size(); ++k) {
      EXPECT_EQ(objectsBack[k].geomObj_name, objects[k].geomObj_name);
      EXPECT_EQ(words(objectsBack[k].geomObj_trafo), words(objects[k].geomObj_trafo));
      EXPECT_EQ(words(objectsBack[k].geomObj_mesh), words(objects[k].geomObj_mesh));
    }

    const auto uvsBack = throughText(uvs, precTop);
    ASSERT_EQ(uvsBack.size(), uvs.size());
    for (std::size_t k = 0; k < uvs.size(); ++k) {
      EXPECT_EQ(words(uvsBack[k].meshTVertices), words(uvs[k].meshTVertices));
      EXPECT_EQ(words(uvsBack[k].meshTFaces), words(uvs[k].meshTFaces));
    }
  }
}

}  // namespace
}  // namespace quill::text
