// Writes a few well-formed texts as starting inputs for the fuzzer, each
// behind the kind byte the fuzz target reads first.
#include <fstream>
#include <string>
#include <vector>

#include "state/text/event_text.hpp"
#include "state/text/mesh_text.hpp"
#include "state/text/scene_text.hpp"

int main(int argc, char** argv) {
  using namespace quill;
  if (argc != 2) return 1;
  state::Scene scene;
  // The scene's strings and numbers hold a quote, bytes outside printable ASCII, a tiny exponent
  // and negative values, so the seeds carry text that needs escaping.
  scene.scene_hatter = {true, false, true};
  scene.scene_cam = {{0.2f, -0.65f}, 5.0f, {1.0f, -2.0f, 3.5e-3f}, -1.5f, 35.0f};
  scene.scene_ojjekt = "tervol4 \"\xe9\x0eH";
  // A key with a backslash and a control byte, beside a plain one.
  state::SceneStore store{{"a", scene}, {"\\b\x01", scene}};
  // A tiny negative time, a large value and a name whose first byte is above 127.
  state::ParamEvents events{{12.5f, true, "dummy", 3, 0.75f}, {-1.0e-9f, false, "\xff" "1", -7, 1.0e7f}};

  // Besides printed forms, a hand-written store with spaces, extra parentheses and a trailing
  // newline.
  const std::vector<std::string> stores = {
      "fromList []", text::printText(store),
      "( fromList [((\"x\" , (" + text::printText(scene) + ")))] )\n"};
  // A hand-written list with a hexadecimal integer, a minus sign apart from its number and a
  // character escape inside a character list.
  const std::vector<std::string> lists = {
      "[]", text::printText(events), "[ ( 1 , False , ['a','\\233'] , 0x10 , - 2.5e-3 ) ]"};
  // Negative zero in a normal seeds the sign of zero.
  const Vec3 up{0.0f, -0.0f, 1.0f};
  state::Mesh mesh{{{Vec3{0.0f}, Vec3{1.0f, 0.0f, 0.0f}, Vec3{0.0f, 2.5e-2f, -1.0f}}},
                   {{state::Face{0, 1, 2}}},
                   {{state::FaceNormals{up, {up, up, up}}}},
                   state::MeshUV{{{Vec3{0.5f, 0.5f, 0.0f}}}, {{state::Face{0, 0, 0}}}}};
  const state::GeomObject object{"cube\x01\xff", Mat4(2.0f), mesh};
  // The hand-written meshes have empty bounds (1,0), a face index of -1, elements listed out of
  // index order and bounds at both ends of the 32-bit range.
  const std::vector<std::string> meshes = {
      text::printText(mesh), text::printText(state::Mesh{}),
      "(Mesh {meshVertices = array (1,0) [], meshFaces = array ( 0 , 1 ) [(1,(0,0,0)),(0,(-1,0x2,3))], "
      "meshNormals = array (0,-1) [], meshUVCoords = Just MeshUV {meshTVertices = array (0,-1) [], "
      "meshTFaces = array (0,-1) []}})",
      "Mesh {meshVertices = array (-2147483648,-2147483648) [(-2147483648,Vec3 1 2 3)], meshFaces = array "
      "(2147483646,2147483647) [(2147483647,(1,2,3)),(2147483646,(0,0,0))], meshNormals = array (0,-1) [], "
      "meshUVCoords = Nothing}"};
  const std::vector<std::string> objects = {text::printText(object)};

  int n = 0;
  // The kind byte comes first; n runs across all kinds, so files are numbered in the order stores,
  // lists, meshes, objects.
  auto write = [&](char kind, const std::string& text) {
    std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(n++), std::ios::binary);
    out.put(kind);
    out << text;
  };
  for (const auto& s : stores) write('\0', s);
  for (const auto& s : lists) write('\1', s);
  for (const auto& s : meshes) write('\2', s);
  for (const auto& s : objects) write('\3', s);
  return 0;
}
