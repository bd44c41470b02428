#include "state/text_files.hpp"

#include "files/atomic_file.hpp"
#include "files/packed.hpp"
#include "state/cells.hpp"
#include "state/misc.hpp"
#include "state/scene_store.hpp"
#include "state/text/event_text.hpp"
#include "state/text/scene_text.hpp"

namespace quill::state {

void loadParams() {
  auto events = text::readWholeText<ParamEvents>(files::readPackedString(paramsPath));
  paramEvents().write(std::move(events));
}

std::string paramsText() {
  return paramEvents().with([](const ParamEvents& events) { return text::printText(events); });
}

void saveParamsTo(const std::string& path) { files::replaceFile(path, paramsText()); }

void saveParams() { saveParamsTo(paramsPath); }

void backupParams() { saveParamsTo("RecBackup/params" + timeStampSuffix() + ".txt"); }

void loadStore() {
  auto store = text::readWholeText<SceneStore>(files::readPackedString(storePath));
  sceneStore().write(std::move(store));
}

std::string storeText() {
  return sceneStore().with([](const SceneStore& store) { return text::printText(store); });
}

void saveStoreTo(const std::string& path) { files::replaceFile(path, storeText()); }

void saveStore() { saveStoreTo(storePath); }

void backupStore() { saveStoreTo("RecBackup/scenes" + timeStampSuffix() + ".txt"); }

}  // namespace quill::state
