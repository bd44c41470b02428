#pragma once
// An orbit-style placement: rotation around a target, distance, target point,
// roll and field of view. Used for cameras, lights and object transforms.
#include "util/vec.hpp"

namespace quill::state {

struct Targeted {
  Vec2 targeted_rot{0.0f};  // x azimuth, y elevation
  float targeted_dist = 0.0f;
  Vec3 targeted_tgt{0.0f};
  float targeted_roll = 0.0f;
  float targeted_fov = 0.0f;  // only stored, printed and read
};

}  // namespace quill::state
