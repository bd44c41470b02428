#pragma once
// The orbit-style placement used for cameras, lights and object transforms.
// Angles are fractions of a turn: rot.x and roll in half turns, rot.y in
// quarter turns (the camera math turns them into radians).
#include "util/vec.hpp"

namespace quill::state {

struct Targeted {
  Vec2 targeted_rot{0.0f};     // x azimuth, y elevation
  float targeted_dist = 0.0f;  // distance from the target, or a uniform scale
  Vec3 targeted_tgt{0.0f};     // target point
  float targeted_roll = 0.0f;
  float targeted_fov = 0.0f;   // only stored, printed and parsed
};

}  // namespace quill::state
