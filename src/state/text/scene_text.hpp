#pragma once
// Text form of placements, scenes, view modes and the scene store:
//   Targeted {targeted_rot = Vec2 0.0 0.0, targeted_dist = 5.0, ...}
//   Scene {scene_hatter = (True,True,True), scene_cam = Targeted {...}, ...}
//   UIView, CamView
//   fromList [("name",Scene {...}),...]   (the store, in name order)
#include <string>

#include "state/scene.hpp"
#include "state/text/values.hpp"

namespace quill::text {

template <>
struct TextForm<state::Targeted> {
  static void format(std::string& out, const state::Targeted& t, int prec);
  static void parse(Reader& in, int prec, state::Targeted& t);
};

template <>
struct TextForm<state::Scene> {
  static void format(std::string& out, const state::Scene& s, int prec);
  static void parse(Reader& in, int prec, state::Scene& s);
};

template <>
struct TextForm<state::ViewMode> {
  static void format(std::string& out, state::ViewMode v, int prec);
  static void parse(Reader& in, int prec, state::ViewMode& v);
};

}  // namespace quill::text
