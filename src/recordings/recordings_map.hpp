#pragma once
// The process-wide map from recording name to its tracks by controller.
#include <map>
#include <string>

#include "recordings/ev.hpp"

namespace quill::rec {

using ControllerMap = std::map<int, Track>;
using RecordingMap = std::map<std::string, ControllerMap, std::less<>>;

// Built on first use from the listed compiled recordings and never changed.
// Holds "alma", "beta", "gamma", "delta", "mu", "chi" and "chi1"; "mu1" is
// compiled in but not listed, so samples of it are 0.0.
const RecordingMap& recordings();

}  // namespace quill::rec
