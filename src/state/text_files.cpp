#include "state/text_files.hpp"

#include "files/atomic_file.hpp"
#include "files/packed.hpp"
#include "state/cells.hpp"
#include "state/finite_values.hpp"
#include "state/misc.hpp"
#include "state/scene_store.hpp"
#include "state/text/event_text.hpp"
#include "state/text/scene_text.hpp"
#include "util/errors.hpp"

namespace quill::state {
namespace {

// The cell's value replaced by the reading of the archive member's text; a
// text that does not read leaves the cell as it was.
template <class T>
void loadCell(Cell<T>& cell, const char* member) {
  T value = text::readWholeText<T>(files::readPackedString(member));
  cell.write(std::move(value));
}

template <class T>
std::string cellText(const Cell<T>& cell) {
  return cell.with([](const T& value) { return text::printText(value); });
}

// The cell's text, refused before anything is opened when a value in it
// would print as NaN or Infinity: the file could never be read back.
template <class T>
void saveCellTo(const Cell<T>& cell, const std::string& path) {
  const std::string text = cell.with([&path](const T& value) {
    if (const auto where = nonFiniteValue(value)) {
      throw IoError("cannot write " + path + ": a value is not finite (" + *where + ")");
    }
    return text::printText(value);
  });
  files::replaceFile(path, text);
}

std::string backupPath(const char* stem) { return "RecBackup/" + std::string(stem) + timeStampSuffix() + ".txt"; }

}  // namespace

void loadParams() { loadCell(paramEvents(), paramsPath); }
std::string paramsText() { return cellText(paramEvents()); }
void saveParamsTo(const std::string& path) { saveCellTo(paramEvents(), path); }
void saveParams() { saveParamsTo(paramsPath); }
void backupParams() { saveParamsTo(backupPath("params")); }

void loadStore() { loadCell(sceneStore(), storePath); }
std::string storeText() { return cellText(sceneStore()); }
void saveStoreTo(const std::string& path) { saveCellTo(sceneStore(), path); }
void saveStore() { saveStoreTo(storePath); }
void backupStore() { saveStoreTo(backupPath("scenes")); }

}  // namespace quill::state
