#pragma once
// Saved texts must read back, and the reader refuses NaN and both infinities,
// which the printer still writes. These find such a value in what a save is
// about to write and say where it is, for the save's error message.
#include <optional>
#include <string>

#include "state/param_event.hpp"
#include "state/scene.hpp"

namespace quill::state {

// "event 3: value = NaN" (events counted from 0), or none when all are finite.
std::optional<std::string> nonFiniteValue(const ParamEvents& events);

// "scene \"intro\": scene_cam targeted_dist = Infinity" (the name in its text
// form, so that it stays on one line), or none when all are finite.
std::optional<std::string> nonFiniteValue(const SceneStore& store);

}  // namespace quill::state
