#include "recordings/recordings_map.hpp"

#include "recordings/compiled.hpp"

namespace quill::rec {

namespace {

// One pass over the recordings and their controller entries; the events
// themselves stay where the compiler put them.
RecordingMap buildRecordings() {
  RecordingMap map;
  for (const CompiledRecording& rec : compiledRecordings()) {
    if (!rec.listed) continue;
    ControllerMap controllers;
    for (const ControllerTrack& t : rec.tracks) controllers.emplace(t.controller, t.events);
    map.emplace(std::string(rec.name), std::move(controllers));
  }
  return map;
}

}  // namespace

const RecordingMap& recordings() {
  static const RecordingMap map = buildRecordings();
  return map;
}

}  // namespace quill::rec
