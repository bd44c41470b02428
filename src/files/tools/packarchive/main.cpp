// Packs the files named on the command line into "stuff.dat" beside this
// executable, each member named exactly as its argument is written.
#include <exception>
#include <string>
#include <vector>

#include "files/packed.hpp"
#include "files/writer.hpp"
#include "util/exit.hpp"
#include "util/one_line.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  using namespace quill;
  try {
    files::initDemoDirectory();
    files::packFiles(files::archivePathIn(files::getDemoDirectory()),
                     std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    printErrorLine("packarchive: " + oneLine(e.what()));
    exitProcess(1);
  }
  exitProcess(0);
}
