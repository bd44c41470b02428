// textform KIND: reads all of standard input as one text of KIND (store,
// params, ev, mesh or geomobject), and prints the value's text and a line
// feed. A text that does not read gives one line on standard error and exit
// status 1.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "state/text/event_text.hpp"
#include "state/text/mesh_text.hpp"
#include "state/text/scene_text.hpp"
#include "util/errors.hpp"
#include "util/exit.hpp"
#include "util/file_handle.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;

template <class T>
std::string reprint(std::string_view input) {
  return text::printText(text::readWholeText<T>(input));
}

std::string readStandardInput() {
  std::string input = readToEnd(stdin);
  if (std::ferror(stdin)) throw IoError("cannot read standard input");
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  const std::string_view kind = argc == 2 ? argv[1] : "";
  std::string (*convert)(std::string_view) = nullptr;
  if (kind == "store") convert = reprint<state::SceneStore>;
  if (kind == "params") convert = reprint<state::ParamEvents>;
  if (kind == "ev") convert = reprint<rec::Ev>;
  if (kind == "mesh") convert = reprint<state::Mesh>;
  if (kind == "geomobject") convert = reprint<state::GeomObject>;
  if (convert == nullptr) {
    printErrorLine("usage: textform store|params|ev|mesh|geomobject < text");
    exitProcess(1);
  }
  try {
    printLine(convert(readStandardInput()));
  } catch (const std::exception& e) {
    printErrorLine(e.what());
    exitProcess(1);
  }
  exitProcess(0);
}
