#pragma once
// One complete staging: three layer switches, six placements and the name of
// the object shown.
#include <array>
#include <map>
#include <string>

#include "state/targeted.hpp"

namespace quill::state {

struct Scene {
  std::array<bool, 3> scene_hatter{};
  Targeted scene_cam;
  Targeted scene_uiview;
  Targeted scene_light;
  Targeted scene_light2;
  Targeted scene_ojj_trafo;
  Targeted scene_hat_trafo;
  std::string scene_ojjekt;
};

// Scene names to scenes, ordered by character codes (std::string compares
// its bytes as unsigned).
using SceneStore = std::map<std::string, Scene>;

// How the view is driven: by the UI view placement or by the camera.
enum class ViewMode { UIView, CamView };

}  // namespace quill::state
