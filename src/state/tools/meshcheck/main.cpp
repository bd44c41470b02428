// Loads "Data/" + NAME from the current folder and prints its parts:
//   parts <P>
//   part <i> flag <0|1> count <n>      (i from 0, in file order)
// A failure is one line on standard error and exit status 1.
#include <exception>
#include <string>

#include "state/geometry/mesh_file.hpp"
#include "util/exit.hpp"
#include "util/one_line.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  using namespace quill;
  if (argc != 2) {
    printErrorLine("usage: meshcheck NAME   (reads Data/NAME)");
    exitProcess(1);
  }
  try {
    const auto parts = state::loadMeshFile(argv[1]);
    printLine("parts " + std::to_string(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      printLine("part " + std::to_string(i) + " flag " + (parts[i].vertexTexCoords ? "1" : "0") +
                " count " + std::to_string(parts[i].vertexCount));
    }
  } catch (const std::exception& e) {
    printErrorLine("meshcheck: " + oneLine(e.what()));
    exitProcess(1);
  }
  exitProcess(0);
}
