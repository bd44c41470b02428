#pragma once
// The process-wide general-purpose generator (not the noise-table one), drawn
// from by the runtime's jitter draws and by the parts.
#include <random>

namespace quill::show {

std::mt19937& generalRandom();

}  // namespace quill::show
