// Writes a few well-formed texts as starting inputs for the fuzzer, each
// behind the kind byte the fuzz target reads first.
#include <fstream>
#include <string>
#include <vector>

#include "state/text/event_text.hpp"
#include "state/text/scene_text.hpp"

int main(int argc, char** argv) {
  using namespace quill;
  // Exactly one argument, the output directory, is needed; otherwise it exits with 1 and writes
  // nothing.
  if (argc != 2) return 1;
  state::Scene scene;
  scene.scene_hatter = {true, false, true};
  scene.scene_cam = {{0.2f, -0.65f}, 5.0f, {1.0f, -2.0f, 3.5e-3f}, -1.5f, 35.0f};
  scene.scene_ojjekt = "tervol4 \"\xe9\x0eH";
  state::SceneStore store{{"a", scene}, {"\\b\x01", scene}};
  // The second event has a negative slot, a tiny negative time and a large value.
  state::ParamEvents events{{12.5f, true, "dummy", 3, 0.75f}, {-1.0e-9f, false, "\xff" "1", -7, 1.0e7f}};

  // Beside the printed store, one hand-written store has extra spaces, parentheses and a trailing
  // newline.
  const std::vector<std::string> stores = {
      "fromList []", text::printText(store),
      "( fromList [((\"x\" , (" + text::printText(scene) + ")))] )\n"};
  const std::vector<std::string> lists = {
      "[]", text::printText(events), "[ ( 1 , False , ['a','\\233'] , 0x10 , - 2.5e-3 ) ]"};
  int n = 0;
  auto write = [&](char kind, const std::string& text) {
    // Files are named seed0, seed1 and onwards in write order: three store seeds, then three list
    // seeds.
    std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(n++), std::ios::binary);
    // Kind byte 0 marks a scene-store text and 1 an event list.
    out.put(kind);
    out << text;
  };
  for (const auto& s : stores) write('\0', s);
  for (const auto& s : lists) write('\1', s);
  return 0;
}
