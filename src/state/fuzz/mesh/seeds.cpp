// Writes a few mesh files as starting inputs for the fuzzer: well-formed ones
// from the writer and a few cut or damaged copies of them.
#include <cstdio>
#include <string>
#include <vector>

#include "state/geometry/mesh_file.hpp"

namespace {

using namespace quill::state;

// Positions and normals share the same values, three per vertex, and texture coordinates are two
// per vertex; count 3 gives the nine values -1.0, -0.5, … 3.0 and the six coordinates 0/8 … 5/8.
VertexArrays part(int count, bool textured) {
  std::vector<float> p, t;
  for (int i = 0; i < 3 * count; ++i) p.push_back(float(i) * 0.5f - 1.0f);
  for (int i = 0; i < 2 * count; ++i) t.push_back(float(i) / 8.0f);
  return {newFloatArray(p), newFloatArray(p), textured ? std::optional(newFloatArray(t)) : std::nullopt,
          count};
}

std::vector<char> encode(const std::vector<VertexArrays>& parts) {
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* out = ::open_memstream(&bytes, &size);
  writeVertexArrays(out, parts);
  // The memory stream only sets bytes and size once it is closed, so the copy must come after
  // fclose.
  std::fclose(out);
  std::vector<char> v(bytes, bytes + size);
  std::free(bytes);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  // Takes exactly one argument, the directory the seeds go into.
  if (argc != 2) return 1;
  std::vector<std::vector<char>> seeds = {
      encode({}),
      encode({part(3, false)}),
      encode({part(3, true)}),
      encode({part(0, true), part(6, false), part(1, true)}),
  };
  // The three-part file, five bytes short at its end.
  std::vector<char> cut = seeds[3];
  cut.resize(cut.size() - 5);
  seeds.push_back(cut);
  // A textured one-part file with its fifth byte, the first after the 32-bit part count, set to 2.
  std::vector<char> flag = seeds[2];
  flag[4] = 2;
  seeds.push_back(flag);
  int n = 0;
  for (const auto& s : seeds) {
    // Seeds are named seed0, seed1, … in the order of the list, the two damaged copies last.
    std::FILE* f = std::fopen((std::string(argv[1]) + "/seed" + std::to_string(n++)).c_str(), "wb");
    if (f == nullptr) return 1;
    std::fwrite(s.data(), 1, s.size(), f);
    std::fclose(f);
  }
  return 0;
}
