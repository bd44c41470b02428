/*
 * Scans what a save is about to write for NaN or infinite floats and reports the first one with
 * its location. Each event or placement is checked field by field into one optional that the first
 * non-finite field fills. Later checks then leave it alone, so the field reported is always the
 * earliest in the listed order. The event index or the scene name and placement field is prefixed
 * before returning.
 */
#include "state/finite_values.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include "state/text/scene_text.hpp"

namespace quill::state {
namespace {

bool finite(float x) { return std::isfinite(x); }
// A vector counts as finite only when every component is, so one NaN component is enough to report
// the whole field.
bool finite(const Vec2& v) { return finite(v.x) && finite(v.y); }
bool finite(const Vec3& v) { return finite(v.x) && finite(v.y) && finite(v.z); }

// Notes the first field that is not finite as "name = value".
template <class T>
void check(std::optional<std::string>& found, std::string_view name, const T& value) {
  // Once found holds a message, later fields are neither tested nor printed; with a finite time
  // and a NaN value, only the value is named.
  if (!found && !finite(value)) found = std::string(name) + " = " + text::printText(value);
}

std::optional<std::string> nonFiniteField(const Targeted& t) {
  std::optional<std::string> found;
  check(found, "targeted_rot", t.targeted_rot);
  check(found, "targeted_dist", t.targeted_dist);
  check(found, "targeted_tgt", t.targeted_tgt);
  check(found, "targeted_roll", t.targeted_roll);
  check(found, "targeted_fov", t.targeted_fov);
  return found;
}

}  // namespace

std::optional<std::string> nonFiniteValue(const ParamEvents& events) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Reset for each event, so a message never carries over from an earlier event.
    std::optional<std::string> found;
    check(found, "time", events[i].time);
    check(found, "value", events[i].value);
    if (found) return "event " + std::to_string(i) + ": " + *found;
  }
  return std::nullopt;
}

std::optional<std::string> nonFiniteValue(const SceneStore& store) {
  // Scenes are visited in the store's own order, and the first scene with a bad field ends the
  // search.
  for (const auto& [name, scene] : store) {
    const std::pair<const char*, const Targeted&> placements[] = {
        {"scene_cam", scene.scene_cam},     {"scene_uiview", scene.scene_uiview},
        {"scene_light", scene.scene_light}, {"scene_light2", scene.scene_light2},
        {"scene_ojj_trafo", scene.scene_ojj_trafo}, {"scene_hat_trafo", scene.scene_hat_trafo},
    };
    for (const auto& [field, placement] : placements) {
      if (const auto found = nonFiniteField(placement)) {
        // The name goes through printText so that quotes or control bytes in it cannot break the
        // one-line message.
        return "scene " + text::printText(name) + ": " + field + " " + *found;
      }
    }
  }
  return std::nullopt;
}

}  // namespace quill::state
