// Prints the keyed digest of every file named on the command line, as the
// archive would store it.
#include <exception>
#include <string>
#include <vector>

#include "files/writer.hpp"
#include "util/exit.hpp"
#include "util/one_line.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  using namespace quill;
  try {
    files::listFileDigests(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    printErrorLine("listdigests: " + oneLine(e.what()));
    exitProcess(1);
  }
  exitProcess(0);
}
