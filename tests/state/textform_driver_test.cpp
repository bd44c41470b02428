// The textform driver as a process: standard input in, the value's text out,
// one line on standard error and status 1 for a text that does not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../common/process.hpp"
#include "state/scene_store.hpp"
#include "state/text/scene_text.hpp"

namespace quill::state {
namespace {

using test::readText;
using test::TempDir;
using test::writeBytes;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Writes the input to a file named in inside a fresh temporary directory and runs the driver
// through the shell with standard input from in and standard output to out. The output is read
// back from that file, while the error text comes from the run itself. The arguments are pasted in
// unquoted, so "store params" arrives as two words.
Outcome runDriver(const std::string& arguments, const std::string& input) {
  TempDir dir;
  writeBytes(dir.path() / "in", test::bytesOf(input));
  const auto r = test::run("'" QUILL_TEXTFORM_EXE "' " + arguments + " < in > out", dir.path());
  return {r.status, readText(dir.path() / "out"), r.err};
}

// Meshes with no faces: their arrays of vertices and texture coordinates.
std::string meshText(const std::string& vertices, const std::string& uv) {
  // Bounds (0,-1) make an empty array, so the face and normal arrays have no elements; the vertex
  // and UV texts go into their fields in the order shown.
  return "Mesh {meshVertices = " + vertices + ", meshFaces = array (0,-1) [], meshNormals = array (0,-1) [], " +
         "meshUVCoords = " + uv + "}";
}

// The expected outputs show the printed form: outer parentheses and blank space dropped, store
// entries sorted by key, whole doubles given .0 (53 prints as 53.0), negative constructor
// arguments parenthesised (Vec3 -1 becomes Vec3 (-1.0)), 0.025 printed as 2.5e-2, the list ['x']
// printed as "x", and one newline at the end.
TEST(TextformDriver, PrintsWhatItReadsAtPrecedenceZero) {
  const std::string preset = text::printText(presetScene());
  const std::string noUV = "MeshUV {meshTVertices = array (0,-1) [], meshTFaces = array (0,-1) []}";
  const std::string mesh = meshText("array (0,0) [(0,Vec3 (-1.0) 2.5e-2 0.0)]", "Just (" + noUV + ")");
  const std::string identity =
      "Mat4 (Vec4 1.0 0.0 0.0 0.0) (Vec4 0.0 1.0 0.0 0.0) (Vec4 0.0 0.0 1.0 0.0) (Vec4 0.0 0.0 0.0 1.0)";
  const struct {
    const char* kind;
    std::string input;
    std::string output;
  } cases[] = {
      {"store", "fromList []", "fromList []\n"},
      {"store", "\n( fromList [ (\"b\" , " + preset + ") ,(\"a\",(" + preset + "))] )\n",
       "fromList [(\"a\"," + preset + "),(\"b\"," + preset + ")]\n"},
      {"params", "[]", "[]\n"},
      {"params", "[ (12.5, True, \"dummy\", 3, 0.75) , ((-1,False,['x'],-3,(-2))) ]",
       "[(12.5,True,\"dummy\",3,0.75),(-1.0,False,\"x\",-3,-2.0)]\n"},
      {"ev", "((Ev {ev_time = 53, ev_value = 0.44094488}))", "Ev {ev_time = 53.0, ev_value = 0.44094488}\n"},
      {"ev", "Ev {ev_time = 1846.0, ev_value = 7.874016e-3}", "Ev {ev_time = 1846.0, ev_value = 7.874016e-3}\n"},
      {"mesh", "\n( " + meshText("array (0 ,0)\n[ (0, Vec3 -1 0.025 0) ]", "Just " + noUV) + " )\n", mesh + "\n"},
      {"geomobject",
       "GeomObject {geomObj_name = \"\\233\", geomObj_trafo = Mat4 (Vec4 1 0 0 0) (Vec4 0 1 0 0) (Vec4 0 0 1 0) "
       "(Vec4 0 0 0 1), geomObj_mesh = (" + mesh + ")}",
       "GeomObject {geomObj_name = \"\\233\", geomObj_trafo = " + identity + ", geomObj_mesh = " + mesh + "}\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = runDriver(c.kind, c.input);
    EXPECT_EQ(o.status, 0) << c.input;
    EXPECT_EQ(o.out, c.output) << c.input;
    EXPECT_EQ(o.err, "") << c.input;
  }
}

// Rejected inputs include empty text, trailing words, a Scene with no fields, a missing bracket,
// an Int of 2147483648 (one past the 32-bit maximum), 200000 open parentheses, an ev_time of
// 1.0e39 above the float range, array bounds that disagree with the elements, a repeated index,
// fields out of order, and a mesh given as a geomobject.
TEST(TextformDriver, ATextThatDoesNotReadEndsWithOneLine) {
  const struct {
    const char* kind;
    std::string input;
  } cases[] = {
      {"store", ""},
      {"store", "fromList [] x"},
      {"store", "fromList [(\"a\",Scene {})]"},
      {"params", "[(12.5,True,\"dummy\",3,0.75)"},
      {"params", "[(1.0,True,\"x\",2147483648,0.0)]"},
      {"params", std::string(200000, '(')},
      {"params", "[" + std::string(200000, '(')},
      {"store", std::string(200000, '(') + "fromList []" + std::string(200000, ')')},
      {"ev", "Ev {ev_time = 1.0e39, ev_value = 0.0}"},
      {"ev", "Ev {ev_time =-1.0, ev_value = 0.0}"},
      {"mesh", ""},
      {"mesh", meshText("array (0,1) [(0,Vec3 0 0 0)]", "Nothing")},
      {"mesh", meshText("array (0,0) [(0,Vec3 0 0 0),(0,Vec3 0 0 0)]", "Nothing")},
      {"mesh", "Mesh {meshFaces = array (0,-1) [], meshVertices = array (0,-1) [], meshNormals = array (0,-1) [], "
               "meshUVCoords = Nothing}"},
      {"mesh", std::string(200000, '(') + meshText("array (0,-1) []", "Nothing")},
      {"geomobject", meshText("array (0,-1) []", "Nothing")},
  };
  for (const auto& c : cases) {
    const Outcome o = runDriver(c.kind, c.input);
    // Only the first 80 characters go into failure messages, which keeps the 200000-character
    // inputs readable.
    EXPECT_EQ(o.status, 1) << c.input.substr(0, 80);
    EXPECT_EQ(o.out, "") << c.input.substr(0, 80);
    EXPECT_EQ(o.err, "no reading\n") << c.input.substr(0, 80);
  }
}

TEST(TextformDriver, BadArgumentsEndWithOneLine) {
  // An empty argument, an unknown or upper-case kind, and two kinds at once all fail; only the
  // count of standard-error lines is fixed, not their text.
  for (const char* arguments : {"", "meshes", "store params", "STORE", "mesh geomobject"}) {
    const Outcome o = runDriver(arguments, "[]");
    EXPECT_EQ(o.status, 1) << arguments;
    EXPECT_EQ(o.out, "") << arguments;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << arguments;
  }
}

}  // namespace
}  // namespace quill::state
