// Writes a few well-formed archives as starting inputs for the fuzzer, each
// behind the mode byte the fuzz target reads first.
#include <fstream>
#include <string>
#include <vector>

#include "files/writer.hpp"

int main(int argc, char** argv) {
  using namespace quill::files;
  // The single argument is the output directory. Any other argument count exits with status 1 and
  // writes nothing.
  if (argc != 2) return 1;
  auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  // Byte i is the low eight bits of i*31. For example, byte 9 is 279 mod 256 = 23.
  std::vector<std::uint8_t> big(5000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = std::uint8_t(i * 31);
  // There are four archives: an empty one, a single member, repeated and empty and 60-character
  // names, and members with explicit third fields, a backslash path and the 5000-byte buffer.
  const std::vector<std::vector<ArchiveInput>> archives = {
      {},
      {{"Shaders/a.vsh", bytes("void main() {}")}},
      {{"a", bytes("1")}, {"", {}}, {"a", bytes("22")}, {std::string(60, 'n'), bytes("x")}},
      {{"plain", bytes("as stored"), {false, false}}, {"both", bytes("zz"), {true, true}},
       {"Dir\\x", bytes("y")}, {"big", big}},
  };
  int n = 0;
  for (const auto& members : archives) {
    const std::vector<std::uint8_t> image = encodeArchive(members);
    // Each image is written twice, behind mode byte 0 and then mode byte 1.
    for (char mode : {'\0', '\1'}) {
      // n runs across all archives, so the four archives yield seed0 through seed7.
      std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(n++), std::ios::binary);
      out.put(mode);
      out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
  }
  return 0;
}
