#pragma once
// What the kaleidoscope reads once per call, in this order: "delta" 13, then
// "alma" 22 (r) and 21 (u), then "rotspeed" twice (the second continuing from
// the first) and "innerrotspeed" once. The sources are the recordings and the
// integrators; tests put recorders in their place.
#include <functional>
#include <string>
#include <vector>

#include "show/parts/rotor_geometry.hpp"

namespace quill::show {

struct RotorSources {
  std::function<std::vector<float>(const std::string& recording, const std::vector<int>& controllers)> sample;
  std::function<double(const std::string& integrator, float rate)> integrate;
};

// rec::sampleTracks and rec::integrateRate.
const RotorSources& recordedRotorSources();

// A sampled list of another length fails with the show's pattern-match text,
// "delta" before "alma" is sampled.
RotorControls readRotorControls(const RotorSources& sources = recordedRotorSources());

}  // namespace quill::show
