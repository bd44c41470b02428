// Runs the start-up check on the archive beside this executable, then reads
// each named member and compares it with the file it was packed from:
//   archive_probe [<member> <source file>]...
// Mismatches go to standard error (status 2); the archive layer's own lines
// and exit statuses are left as they are.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/packed.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"

int main(int argc, char** argv) {
  using namespace quill;
  files::initPackedFiles();
  int status = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::ifstream in(argv[i + 1], std::ios::binary);
    const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(in), {}};
    if (!in.eof() && !in) {
      printErrorLine(std::string("cannot read ") + argv[i + 1]);
      status = 2;
      continue;
    }
    if (*files::readPackedFile(argv[i]) != expected) {
      printErrorLine(std::string("member differs from its source: ") + argv[i]);
      status = 2;
    }
  }
  exitProcess(status);
}
