/*
 * Keeps the current scene in eight cells, each created on first use from a field of one shared
 * preset scene, and copies them to and from Scene values. storeScene reads all eight through
 * getScene and files the copy under a name. loadScene looks the name up and passes the found scene
 * to setScene, which writes the cells one after another.
 */
#include "state/scene_store.hpp"

#include <optional>

#include "state/text/values.hpp"
#include "util/output.hpp"

namespace quill::state {
namespace {

// Target and roll are zero; the third argument fills the field of view.
Targeted placement(Vec2 rot, float dist, float fov) {
  return Targeted{rot, dist, Vec3{0.0f}, 0.0f, fov};
}

}  // namespace

Scene presetScene() {
  Scene s;
  s.scene_hatter = {true, true, true};
  s.scene_cam = placement({0.0f, 0.0f}, 5.0f, 35.0f);
  s.scene_uiview = placement({0.0f, -0.65f}, 3.0f, 50.0f);
  s.scene_light = placement({0.2f, -0.2f}, 5.0f, 30.0f);
  s.scene_light2 = placement({-0.2f, -0.2f}, 5.0f, 30.0f);
  s.scene_ojj_trafo = placement({0.0f, 0.0f}, 0.0f, 1.0f);
  // The two transforms hold dist 0 with fov 1 and dist 1 with fov 0.
  s.scene_hat_trafo = placement({0.0f, 0.0f}, 1.0f, 0.0f);
  s.scene_ojjekt = "tervol4";
  return s;
}

namespace {

// Built once; each cell starts from its own field of it.
const Scene& preset() {
  // A function-local static, so the preset is built before the first cell that needs it reads it,
  // whatever order the cells are first used in.
  static const Scene s = presetScene();
  return s;
}

}  // namespace

Cell<std::array<bool, 3>>& sceneHatterVar() {
  static Cell<std::array<bool, 3>> c{"sceneHatterVar", preset().scene_hatter};
  return c;
}
Cell<Targeted>& sceneCamVar() {
  static Cell<Targeted> c{"sceneCamVar", preset().scene_cam};
  return c;
}
Cell<Targeted>& sceneUiviewVar() {
  static Cell<Targeted> c{"sceneUiviewVar", preset().scene_uiview};
  return c;
}
Cell<Targeted>& sceneLightVar() {
  static Cell<Targeted> c{"sceneLightVar", preset().scene_light};
  return c;
}
Cell<Targeted>& sceneLight2Var() {
  static Cell<Targeted> c{"sceneLight2Var", preset().scene_light2};
  return c;
}
Cell<Targeted>& sceneOjjTrafoVar() {
  static Cell<Targeted> c{"sceneOjjTrafoVar", preset().scene_ojj_trafo};
  return c;
}
Cell<Targeted>& sceneHatTrafoVar() {
  static Cell<Targeted> c{"sceneHatTrafoVar", preset().scene_hat_trafo};
  return c;
}
Cell<std::string>& sceneOjjektVar() {
  static Cell<std::string> c{"sceneOjjektVar", preset().scene_ojjekt};
  return c;
}

Cell<SceneStore>& sceneStore() {
  static Cell<SceneStore> c{"sceneStore", SceneStore{}};
  return c;
}

Scene getScene() {
  Scene s;
  s.scene_hatter = sceneHatterVar().read();
  s.scene_cam = sceneCamVar().read();
  s.scene_uiview = sceneUiviewVar().read();
  s.scene_light = sceneLightVar().read();
  s.scene_light2 = sceneLight2Var().read();
  s.scene_ojj_trafo = sceneOjjTrafoVar().read();
  s.scene_hat_trafo = sceneHatTrafoVar().read();
  s.scene_ojjekt = sceneOjjektVar().read();
  return s;
}

// Each cell is written separately, in field order; no single step covers all eight.
void setScene(const Scene& s) {
  sceneHatterVar().write(s.scene_hatter);
  sceneCamVar().write(s.scene_cam);
  sceneUiviewVar().write(s.scene_uiview);
  sceneLightVar().write(s.scene_light);
  sceneLight2Var().write(s.scene_light2);
  sceneOjjTrafoVar().write(s.scene_ojj_trafo);
  sceneHatTrafoVar().write(s.scene_hat_trafo);
  sceneOjjektVar().write(s.scene_ojjekt);
}

void storeScene(const std::string& name) {
  const Scene current = getScene();
  // The current scene is read before the store is modified, so the callback touches no other cell.
  sceneStore().modify([&](SceneStore store) {
    store.insert_or_assign(name, current);
    return store;
  });
}

void loadScene(const std::string& name) {
  // The scene is copied out inside `with`, and setScene runs only after the lookup has returned.
  const auto found = sceneStore().with([&](const SceneStore& store) -> std::optional<Scene> {
    const auto it = store.find(name);
    if (it == store.end()) return std::nullopt;
    return it->second;
  });
  if (found) {
    setScene(*found);
  } else {
    printLine(sceneNotFoundLine(name));
  }
}

std::string sceneNotFoundLine(const std::string& name) {
  // The whole message is printed as a quoted string, so the quotes around the name come out
  // escaped.
  return text::printText("loadScene: scene \"" + name + "\" not found");
}

}  // namespace quill::state
