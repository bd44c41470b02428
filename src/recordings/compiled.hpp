#pragma once
// The compiled-in recordings, as the build generates them.
#include <span>
#include <string_view>

#include "recordings/ev.hpp"

namespace quill::rec {

struct ControllerTrack {
  int controller;
  Track events;
};

struct CompiledRecording {
  std::string_view name;
  std::span<const ControllerTrack> tracks;  // ascending controller order
  bool listed;                              // entered in the recordings map
};

// Every recording the program holds, the unlisted ones included. Defined in
// the generated source.
std::span<const CompiledRecording> compiledRecordings();

}  // namespace quill::rec
