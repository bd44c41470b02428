#pragma once
// The current scene, held field by field in eight cells that start at their
// presets, and the named scene store. Loading and saving the store is in
// text_files.hpp.
#include <array>
#include <string>

#include "state/scene.hpp"
#include "util/cell.hpp"

namespace quill::state {

Cell<std::array<bool, 3>>& sceneHatterVar();
Cell<Targeted>& sceneCamVar();
Cell<Targeted>& sceneUiviewVar();
Cell<Targeted>& sceneLightVar();
Cell<Targeted>& sceneLight2Var();
Cell<Targeted>& sceneOjjTrafoVar();
Cell<Targeted>& sceneHatTrafoVar();
Cell<std::string>& sceneOjjektVar();

Cell<SceneStore>& sceneStore();  // empty map

// The scene the cells start with.
Scene presetScene();

// The eight cells read in field order.
Scene getScene();
// The eight cells replaced in field order.
void setScene(const Scene& scene);

// Files the current scene under name, replacing an entry of that name.
void storeScene(const std::string& name);
// Makes the scene filed under name current. An unknown name prints
// sceneNotFoundLine(name) on standard output and changes nothing.
void loadScene(const std::string& name);
// The message `loadScene: scene "<name>" not found` in its quoted text form.
std::string sceneNotFoundLine(const std::string& name);

}  // namespace quill::state
