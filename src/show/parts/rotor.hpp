#pragma once
// The kaleidoscope: a fan of 2 * sectorPairs mirrored triangles cut from a
// photo, filling the 2D view. Its size, spin, wander and turn follow the
// recordings "delta" and "alma" through the integrators "rotspeed" (advanced
// twice per call) and "innerrotspeed".
#include <string>

namespace quill::show {

void rotorPart(const std::string& photo, int sectorPairs);

}  // namespace quill::show
