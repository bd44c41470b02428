// The text form of meshes, placed objects, their bounded arrays, matrices and
// rendering styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/text/lexer.hpp"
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
using state::RenderingStyle;
using test::at;
using test::edited;
using test::reads;

// Used for all four vectors of the triangle's single normals entry.
const Vec3 up{0.0f, 0.0f, 1.0f};

// Arrays built from plain lists start at index 0, which is why the text below shows bounds (0,2)
// and (0,0).
Mesh triangle() {
  return Mesh{{{Vec3{0.0f}, Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}}},
              {{Face{0, 1, 2}}},
              {{FaceNormals{up, {up, up, up}}}},
              std::nullopt};
}

Mesh texturedTriangle() {
  Mesh m = triangle();
  // One texture vertex, which the single texture face names three times; both arrays have bounds
  // (0,0).
  m.meshUVCoords = MeshUV{{{Vec3{0.5f, 0.5f, 0.0f}}}, {{Face{0, 0, 0}}}};
  return m;
}

// The canonical printed form has fields in declaration order, every float with a decimal point,
// and entries as (index,value) pairs in index order.
const std::string triangleText =
    "Mesh {meshVertices = array (0,2) [(0,Vec3 0.0 0.0 0.0),(1,Vec3 1.0 0.0 0.0),(2,Vec3 0.0 1.0 0.0)], "
    "meshFaces = array (0,0) [(0,(0,1,2))], meshNormals = array (0,0) [(0,(Vec3 0.0 0.0 1.0,(Vec3 0.0 0.0 "
    "1.0,Vec3 0.0 0.0 1.0,Vec3 0.0 0.0 1.0)))], meshUVCoords = Nothing}";

const std::string uvText =
    "MeshUV {meshTVertices = array (0,0) [(0,Vec3 0.5 0.5 0.0)], meshTFaces = array (0,0) [(0,(0,0,0))]}";

// Derived from triangleText by swapping in the UV part, so the two texts cannot drift apart.
const std::string texturedText = edited(triangleText, "Nothing}", "Just (" + uvText + ")}");

// Each Vec4 is one glm column of the matrix.
const std::string identityText =
    "Mat4 (Vec4 1.0 0.0 0.0 0.0) (Vec4 0.0 1.0 0.0 0.0) (Vec4 0.0 0.0 1.0 0.0) (Vec4 0.0 0.0 0.0 1.0)";

// The name prints as a quoted string.
const std::string cubeText =
    "GeomObject {geomObj_name = \"cube\", geomObj_trafo = " + identityText + ", geomObj_mesh = " + triangleText + "}";

// A printed value and the text it must be; reading that text back at the
// same precedence must give the value again.
struct PrintCase {
  // Filled at construction with at(value, prec).
  std::string printed;
  std::string expected;
  // A deferred check that parsing expected gives back a value equal to the original under the
  // type's ==.
  std::function<bool()> readsBack;
};

template <class T>
PrintCase printCase(const T& value, int prec, const std::string& expected) {
  // The lambda copies value, prec and expected, so it still works after printCase returns and the
  // array of cases is built.
  return {at(value, prec), expected, [=] {
            T back{};
            try {
              // A ParseFailure turns into false, so one unreadable text fails its own expectation
              // instead of ending the test.
              readWhole(expected, [&](Reader& in) { parseText(in, prec, back); });
            } catch (const ParseFailure&) {
              return false;
            }
            return back == value;
          }};
}

TEST(MeshText, PrintsEachValueInItsTextFormThatReadsBack) {
  const Mat4 moved = glm::translate(Mat4(1.0f), Vec3{1.0f, -2.0f, 0.5f});
  // At precArg, records, arrays, Mat4 and Just get outer parentheses, while Nothing and lists stay
  // bare. Negative float arguments are parenthesised. 0.025 and 1.0e7 print with exponents, while
  // 0.1 and 0.5 do not. Array entries are keyed from the lower bound, so (-2,0) gives indices -2,
  // -1 and 0.
  const PrintCase cases[] = {
      printCase(triangle(), precTop, triangleText),
      printCase(texturedTriangle(), precTop, texturedText),
      printCase(texturedTriangle(), precArg, "(" + texturedText + ")"),
      printCase(IndexedArray<Vec3>({Vec3{-1.0f, 0.025f, 0.0f}}), precTop, "array (0,0) [(0,Vec3 (-1.0) 2.5e-2 0.0)]"),
      printCase(IndexedArray<Face>(), precTop, "array (0,-1) []"),
      printCase(IndexedArray<Face>(), precArg, "(array (0,-1) [])"),
      printCase(IndexedArray<Face>(-2, 0, {{0, -1, 2}, {2147483647, -2147483647 - 1, 0}, {7, 7, 7}}), precTop,
                "array (-2,0) [(-2,(0,-1,2)),(-1,(2147483647,-2147483648,0)),(0,(7,7,7))]"),
      printCase(Mesh{}, precTop,
                "Mesh {meshVertices = array (0,-1) [], meshFaces = array (0,-1) [], meshNormals = array "
                "(0,-1) [], meshUVCoords = Nothing}"),
      printCase(MeshUV{{{Vec3{0.5f, 0.5f, 0.0f}}}, {{Face{0, 0, 0}}}}, precTop, uvText),
      printCase(std::optional<MeshUV>{}, precArg, "Nothing"),
      printCase(texturedTriangle().meshUVCoords, precTop, "Just (" + uvText + ")"),
      printCase(texturedTriangle().meshUVCoords, precArg, "(Just (" + uvText + "))"),
      printCase(GeomObject{"cube", Mat4(1.0f), triangle()}, precTop, cubeText),
      printCase(GeomObject{"cube", Mat4(1.0f), triangle()}, precArg, "(" + cubeText + ")"),
      // A row of the text is a glm column: the translation is the last row.
      printCase(moved, precTop,
                "Mat4 (Vec4 1.0 0.0 0.0 0.0) (Vec4 0.0 1.0 0.0 0.0) (Vec4 0.0 0.0 1.0 0.0) "
                "(Vec4 1.0 (-2.0) 0.5 1.0)"),
      printCase(moved, precArg, "(Mat4 (Vec4 1.0 0.0 0.0 0.0) (Vec4 0.0 1.0 0.0 0.0) (Vec4 0.0 0.0 1.0 0.0) "
                                "(Vec4 1.0 (-2.0) 0.5 1.0))"),
      printCase(Vec4{-0.0f, 1.0e7f, 0.1f, -3.0f}, precTop, "Vec4 (-0.0) 1.0e7 0.1 (-3.0)"),
      printCase(std::vector<Mesh>{}, precTop, "[]"),
      printCase(std::vector<Mesh>{triangle(), texturedTriangle()}, precArg,
                "[" + triangleText + "," + texturedText + "]"),
      printCase(std::vector<GeomObject>{{"cube", Mat4(1.0f), triangle()}}, precTop, "[" + cubeText + "]"),
      printCase(std::vector<MeshUV>{{}}, precTop,
                "[MeshUV {meshTVertices = array (0,-1) [], meshTFaces = array (0,-1) []}]"),
  };
  // Both checks run for every case, so a print mismatch still reports whether the expected text
  // reads back.
  for (const PrintCase& c : cases) {
    EXPECT_EQ(c.printed, c.expected);
    EXPECT_TRUE(c.readsBack()) << c.expected;
  }
}

// Outer parentheses around a whole record are accepted at the top precedence as well.
TEST(MeshText, ARecordPrintedWrappedReadsAtTheTop) {
  EXPECT_EQ(readWholeText<Mesh>("(" + texturedText + ")"), texturedTriangle());
  EXPECT_EQ(readWholeText<GeomObject>("(" + cubeText + ")").geomObj_name, "cube");
}

// The text with white space of every kind between all its tokens.
std::string spacedOut(const std::string& text) {
  // The gaps cycle through space, line breaks, tabs, vertical tab, form feed and a high byte, so
  // token k is followed by gaps[k % 8].
  static const char* const gaps[] = {" ", "\n", "\t\t", " \r\n ", "\v", "\f", "\xA0", "  \n  "};
  // The leading white space tests skipping before the first token, and every token, the last
  // included, is followed by a gap.
  std::string out = "\n ";
  std::size_t k = 0;
  // Each scan starts at the previous token's end and stops at End; tokens are copied whole, so a
  // quoted name like "cube" is never split by a gap.
  for (Token t = lexToken(text, 0, nullptr); t.kind != TokenKind::End; t = lexToken(text, t.end, nullptr)) {
    out.append(text, t.begin, t.end - t.begin);
    out += gaps[k++ % std::size(gaps)];
  }
  return out;
}

template <class T>
std::string reprinted(const std::string& text) {
  return printText(readWholeText<T>(text));
}

TEST(MeshText, ReadsOtherSpellingsOfTheSameValue) {
  const std::string justUV = "Just (" + uvText + ")";
  // Accepted variants include nested and redundant parentheses, Just without parentheses around
  // its record, integer floats like 1, octal 0o0 and hex 0x1 indices, and a name as a list of
  // chars. A minus separated by a space reprints as (-0.0) and keeps the sign of zero.
  const struct {
    std::string (*reprint)(const std::string&);
    std::string text;
    std::string canonical;
  } cases[] = {
      {reprinted<Mesh>, spacedOut(triangleText), triangleText},
      {reprinted<Mesh>, spacedOut(texturedText), texturedText},
      {reprinted<Mesh>, "((" + texturedText + "))", texturedText},
      {reprinted<Mesh>, edited(texturedText, justUV, "Just " + uvText), texturedText},
      {reprinted<Mesh>, edited(texturedText, justUV, "(Just ((" + uvText + ")))"), texturedText},
      {reprinted<Mesh>, edited(triangleText, "= Nothing", "= ((Nothing))"), triangleText},
      {reprinted<Mesh>, edited(triangleText, "array (0,2)", "array ((0,2))"), triangleText},
      {reprinted<Mesh>,
       edited(edited(triangleText, "= array (0,2) [(0,Vec3 0.0 0.0 0.0),", "= (array (0 , 2)[ ((0,Vec3 0.0 0.0 0.0)),"),
              "0.0)], meshFaces", "0.0)]), meshFaces"),
       triangleText},
      {reprinted<Mesh>, edited(triangleText, "(1,Vec3 1.0 0.0 0.0)", "((1,(Vec3 1 0 (0.0))))"), triangleText},
      {reprinted<Mesh>, edited(triangleText, "(0,(0,1,2))", "(((0),((0o0,0x1,(2)))))"), triangleText},
      {reprinted<Mesh>, edited(triangleText, "(0,(Vec3 0.0 0.0 1.0,(", "(0,((Vec3 0 0 1),("), triangleText},
      {reprinted<Mesh>, edited(triangleText, "Vec3 1.0 0.0 0.0", "Vec3 1.0 - 0.0 0.0"),
       edited(triangleText, "Vec3 1.0 0.0 0.0", "Vec3 1.0 (-0.0) 0.0")},
      // Entries in another order fill the same indices.
      {reprinted<Mesh>,
       edited(triangleText, "(0,Vec3 0.0 0.0 0.0),(1,Vec3 1.0 0.0 0.0),(2,Vec3 0.0 1.0 0.0)",
              "(2,Vec3 0.0 1.0 0.0),(0,Vec3 0.0 0.0 0.0),(1,Vec3 1.0 0.0 0.0)"),
       triangleText},
      {reprinted<GeomObject>, spacedOut(cubeText), cubeText},
      {reprinted<GeomObject>, "(" + cubeText + ")", cubeText},
      {reprinted<GeomObject>, edited(cubeText, "\"cube\"", "['c','u','b','e']"), cubeText},
      {reprinted<GeomObject>,
       edited(cubeText, identityText, "(Mat4 ((Vec4 1 0 0 0)) (Vec4 0 1 0 0) (Vec4 0 0 1 0) (Vec4 0 0 0 1))"),
       cubeText},
      {reprinted<GeomObject>, edited(edited(cubeText, "= Mesh {", "= (Mesh {"), "Nothing}}", "Nothing})}"),
       cubeText},
  };
  for (const auto& c : cases) {
    // Each case catches its own ParseFailure, so a text that fails to read is named and the loop
    // continues.
    try {
      EXPECT_EQ(c.reprint(c.text), c.canonical) << c.text;
    } catch (const ParseFailure&) {
      ADD_FAILURE() << "no reading: " << c.text;
    }
  }
}

// Each variant breaks the grammar in one way and must not read; entries, vertices and faces are
// pieces of triangleText that the edits swap.
TEST(MeshText, TextsOutsideTheGrammarDoNotRead) {
  const std::string entries = "(0,Vec3 0.0 0.0 0.0),(1,Vec3 1.0 0.0 0.0),(2,Vec3 0.0 1.0 0.0)";
  const std::string vertices = "meshVertices = array (0,2) [" + entries + "]";
  const std::string faces = "meshFaces = array (0,0) [(0,(0,1,2))]";
  // Replaces the whole vertex array with the given text and keeps the rest of the triangle.
  auto withVertices = [&](const std::string& array) {
    return edited(triangleText, "array (0,2) [" + entries + "]", array);
  };
  // Field order, presence, uniqueness and name case are strict, and no text may follow the value.
  // Integers reject decimals, exponents and 2147483648. Array entries must cover every index from
  // lower to upper exactly once, so missing, extra, repeated and out-of-range indices fail, and an
  // empty list cannot claim a full 32-bit range. Floats reject NaN and 1e39, which lies beyond the
  // float range. Mat4 columns need their parentheses.
  const struct {
    bool (*reads)(const std::string&);
    std::string text;
  } cases[] = {
      // Fields and records.
      {reads<Mesh>, edited(triangleText, vertices + ", " + faces, faces + ", " + vertices)},
      {reads<Mesh>, edited(triangleText, ", meshUVCoords = Nothing", "")},
      {reads<Mesh>, edited(triangleText, ", meshUVCoords = Nothing", ", meshUVCoords = Nothing, meshUVCoords = Nothing")},
      {reads<Mesh>, edited(triangleText, "meshUVCoords", "meshUvCoords")},
      {reads<Mesh>, edited(triangleText, "Mesh {", "mesh {")},
      {reads<Mesh>, edited(triangleText, "Mesh {", "MeshUV {")},
      {reads<Mesh>, edited(triangleText, "Mesh {", "Mesh ")},
      {reads<Mesh>, triangleText.substr(0, triangleText.size() - 1)},
      {reads<Mesh>, edited(triangleText, "meshFaces = ", "meshFaces ")},
      {reads<Mesh>, edited(triangleText, "], meshFaces", "] meshFaces")},
      {reads<Mesh>, edited(triangleText, "Nothing}", "Nothing,}")},
      {reads<Mesh>, triangleText + " x"},
      {reads<Mesh>, triangleText + "}"},
      {reads<Mesh>, ""},
      {reads<Mesh>, "[" + triangleText + "]"},
      {reads<Mesh>, cubeText},
      // Decimals and out-of-range numerals where 32-bit integers belong.
      {reads<Mesh>, edited(triangleText, "(0,1,2)", "(0,1.0,2)")},
      {reads<Mesh>, edited(triangleText, "(0,1,2)", "(0,1e0,2)")},
      {reads<Mesh>, edited(triangleText, "(1,Vec3", "(1.0,Vec3")},
      {reads<Mesh>, edited(triangleText, "array (0,2)", "array (0,2.0)")},
      {reads<Mesh>, edited(triangleText, "array (0,2)", "array (0.0,2)")},
      {reads<Mesh>, edited(triangleText, "(0,1,2)", "(0,1,2147483648)")},
      // Arrays whose entries do not fill their bounds exactly.
      {reads<Mesh>, withVertices("array (0,2) [(0,Vec3 0.0 0.0 0.0),(2,Vec3 0.0 1.0 0.0)]")},
      {reads<Mesh>, withVertices("array (0,3) [" + entries + "]")},
      {reads<Mesh>, withVertices("array (0,1) [" + entries + "]")},
      {reads<Mesh>, withVertices("array (1,3) [" + entries + "]")},
      {reads<Mesh>, withVertices("array (0,2) [(0,Vec3 0.0 0.0 0.0),(1,Vec3 1.0 0.0 0.0),(1,Vec3 0.0 1.0 0.0)]")},
      {reads<Mesh>, withVertices("array (0,2) [(0,Vec3 0.0 0.0 0.0),(1,Vec3 1.0 0.0 0.0),(-1,Vec3 0.0 1.0 0.0)]")},
      {reads<Mesh>, withVertices("array (0,2) [" + entries + ",(0,Vec3 0.0 0.0 0.0)]")},
      {reads<Mesh>, withVertices("array (2,0) [" + entries + "]")},
      {reads<Mesh>, withVertices("array (0,-1) [(0,Vec3 0.0 0.0 0.0)]")},
      {reads<Mesh>, withVertices("array (0,2147483647) [" + entries + "]")},
      {reads<Mesh>, withVertices("array (-2147483648,2147483647) []")},
      {reads<Mesh>, withVertices("array [" + entries + "]")},
      {reads<Mesh>, withVertices("array (0,2) (" + entries + ")")},
      {reads<Mesh>, withVertices("array (0,2,3) [" + entries + "]")},
      {reads<Mesh>, withVertices("(0,2) [" + entries + "]")},
      {reads<Mesh>, withVertices("[" + entries + "]")},
      {reads<Mesh>, withVertices("array (0,2) [(0,1,Vec3 0.0 0.0 0.0)]")},
      // Values of the wrong shape.
      {reads<Mesh>, edited(triangleText, "Vec3 1.0 0.0 0.0", "Vec3 1.0 0.0")},
      {reads<Mesh>, edited(triangleText, "Vec3 1.0 0.0 0.0", "Vec4 1.0 0.0 0.0 0.0")},
      {reads<Mesh>, edited(triangleText, "Vec3 1.0 0.0 0.0", "Vec3 1.0 NaN 0.0")},
      {reads<Mesh>, edited(triangleText, "Vec3 1.0 0.0 0.0", "Vec3 1.0 0.0 1e39")},
      {reads<Mesh>, edited(triangleText, "(0,1,2)", "(0,1)")},
      {reads<Mesh>, edited(triangleText, "(0,1,2)", "(0,1,2,3)")},
      {reads<Mesh>, edited(triangleText, "(0,1,2)", "[0,1,2]")},
      {reads<Mesh>,
       edited(triangleText, "(0,(Vec3 0.0 0.0 1.0,(Vec3 0.0 0.0 1.0,", "(0,(Vec3 0.0 0.0 1.0,Vec3 0.0 0.0 1.0,(")},
      {reads<Mesh>, edited(triangleText, "= Nothing", "= nothing")},
      {reads<Mesh>, edited(triangleText, "= Nothing", "= Just Nothing")},
      {reads<Mesh>, edited(triangleText, "= Nothing", "= Just")},
      {reads<Mesh>, edited(texturedText, "Just (", "Just Just (")},
      {reads<Mesh>, edited(texturedText, "meshTFaces", "meshTVertices")},
      {reads<GeomObject>, edited(cubeText, "\"cube\"", "cube")},
      {reads<GeomObject>, edited(cubeText, " (Vec4 0.0 0.0 0.0 1.0)", "")},
      {reads<GeomObject>, edited(cubeText, "(Vec4 0.0 1.0 0.0 0.0)", "(Vec3 0.0 1.0 0.0)")},
      {reads<GeomObject>, edited(cubeText, "(Vec4 0.0 1.0 0.0 0.0)", "(Vec4 0.0 1.0 0.0 0.0 0.0)")},
      {reads<GeomObject>, edited(cubeText, "(Vec4 0.0 1.0 0.0 0.0)", "Vec4 0.0 1.0 0.0 0.0")},
      {reads<GeomObject>, edited(cubeText, "geomObj_mesh = Mesh", "geomObj_mesh = Just Mesh")},
      {reads<GeomObject>, edited(cubeText, "geomObj_name", "geomobj_name")},
      {reads<GeomObject>, edited(edited(cubeText, "geomObj_name = \"cube\", ", ""), ", geomObj_mesh",
                                 ", geomObj_name = \"cube\", geomObj_mesh")},
      {reads<GeomObject>, triangleText},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.reads(c.text)) << c.text;
}

// Bounds round trip exactly, including empty arrays whose upper bound is well below the lower and
// arrays ending at the largest int.
TEST(MeshText, ArraysCarryTheirBoundsThroughText) {
  for (const auto& [lower, upper] : {std::pair{0, -1}, {5, 2}, {-3, -1}, {2147483645, 2147483647}}) {
    // The count is taken in 64 bits, so upper - lower + 1 cannot overflow: (2147483645,2147483647)
    // gives 3, and (5,2) gives -2, which is raised to 0.
    const std::int64_t n = std::max<std::int64_t>(std::int64_t(upper) - lower + 1, 0);
    std::vector<Face> faces;
    // Entries differ by index, so a shifted or reordered array would not compare equal.
    for (std::int32_t i = 0; i < n; ++i) faces.push_back({i, -i, lower});
    const IndexedArray<Face> back = test::throughText(IndexedArray<Face>(lower, upper, faces), precTop);
    EXPECT_EQ(back.lowerBound(), lower);
    EXPECT_EQ(back.upperBound(), upper);
    EXPECT_EQ(back.elements(), faces);
  }
}

// Constructor names print bare even at precArg, read through parentheses and white space, and form
// lists.
TEST(RenderingStyleText, ConstructorNamesAndListsOfThem) {
  using S = RenderingStyle;
  const struct {
    S style;
    const char* name;
  } cases[] = {{S::Wireframe, "Wireframe"}, {S::Flatshading, "Flatshading"}, {S::CameraLight, "CameraLight"},
               {S::Textured, "Textured"},   {S::WithShadows, "WithShadows"}, {S::FullDemoStyle, "FullDemoStyle"}};
  for (const auto& c : cases) {
    EXPECT_EQ(at(c.style, precArg), c.name);
    EXPECT_EQ(readWholeText<S>(c.name), c.style);
    EXPECT_EQ(readWholeText<S>(std::string(" ((") + c.name + ")) "), c.style);
  }
  EXPECT_EQ(printText(std::vector<S>{S::Wireframe, S::Textured}), "[Wireframe,Textured]");
  EXPECT_EQ(readWholeText<std::vector<S>>("[ Wireframe , (Textured)]"), (std::vector<S>{S::Wireframe, S::Textured}));
  // Wrong case, partial names, two names, numbers, quoted strings, a one-element list and empty
  // text all fail to read as a single style.
  for (const char* text : {"textured", "Texture", "Wireframe Textured", "3", "\"Textured\"", "[Textured]", ""}) {
    EXPECT_FALSE(reads<S>(text)) << text;
  }
}

}  // namespace
}  // namespace quill::text
