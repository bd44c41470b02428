// The current-scene cells and the scene store.
#include "state/scene_store.hpp"

#include <gtest/gtest.h>

#include <string>

#include "state/text/scene_text.hpp"

namespace quill::state {
namespace {

using text::printText;

// TearDown restores the preset scene and empties the store, since both are process-wide cells.
class SceneCells : public testing::Test {
 protected:
  void TearDown() override {
    setScene(presetScene());
    sceneStore().write(SceneStore{});
  }

  // The variant scenes differ from the preset in a string, a float and the bool triple, so
  // comparing printed text catches any field that is not copied.
  static Scene sceneNamed(const std::string& object, float fov) {
    Scene s = presetScene();
    s.scene_ojjekt = object;
    s.scene_cam.targeted_fov = fov;
    s.scene_hatter = {false, true, false};
    return s;
  }

  // loadScene reports an unknown name on standard output rather than throwing, so tests capture
  // what it prints.
  static std::string loadSceneOutput(const std::string& name) {
    testing::internal::CaptureStdout();
    loadScene(name);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(SceneCells, StartWithThePresets) {
  // Scenes are compared through their printed text, which covers every field at once.
  EXPECT_EQ(printText(getScene()), printText(presetScene()));
  EXPECT_EQ(sceneOjjektVar().read(), "tervol4");
  EXPECT_EQ(sceneUiviewVar().read().targeted_rot.y, -0.65f);
  EXPECT_TRUE(sceneStore().read().empty());
}

TEST_F(SceneCells, SetSceneWritesEveryField) {
  const Scene s = sceneNamed("cube", 12.0f);
  setScene(s);
  EXPECT_EQ(printText(getScene()), printText(s));
  EXPECT_EQ(sceneHatterVar().read(), (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(sceneCamVar().read().targeted_fov, 12.0f);
}

TEST_F(SceneCells, StoredScenesComeBackByName) {
  const Scene a = sceneNamed("a-object", 1.0f);
  setScene(a);
  storeScene("a");
  setScene(sceneNamed("b-object", 2.0f));
  storeScene("b");
  setScene(sceneNamed("other", 3.0f));

  // A successful load prints nothing.
  EXPECT_EQ(loadSceneOutput("a"), "");
  EXPECT_EQ(printText(getScene()), printText(a));

  // A second store under one name keeps only the later scene.
  setScene(sceneNamed("a-again", 4.0f));
  storeScene("a");
  setScene(presetScene());
  loadScene("a");
  EXPECT_EQ(getScene().scene_ojjekt, "a-again");
  // The store is keyed by name, so storing a to it twice leaves two entries.
  EXPECT_EQ(sceneStore().read().size(), 2u);
}

// The printed line is the quoted string form of the message: the backslash is doubled, a byte
// above 127 becomes a decimal escape, and an empty name gives empty quotes.
TEST_F(SceneCells, AnUnknownNamePrintsTheQuotedLineAndChangesNothing) {
  const struct {
    std::string name;
    std::string line;
  } cases[] = {
      {"intro", R"("loadScene: scene \"intro\" not found")"},
      {"a\\b", R"("loadScene: scene \"a\\b\" not found")"},
      {"\xe9", R"("loadScene: scene \"\233\" not found")"},
      {"", R"("loadScene: scene \"\" not found")"},
  };
  const Scene s = sceneNamed("kept", 5.0f);
  setScene(s);
  for (const auto& c : cases) {
    EXPECT_EQ(sceneNotFoundLine(c.name), c.line);
    EXPECT_EQ(loadSceneOutput(c.name), c.line + "\n");
  }
  // None of the failed loads changed the current scene.
  EXPECT_EQ(printText(getScene()), printText(s));

  storeScene("intro");
  // Names are matched exactly by case: intro is stored, but Intro is still not found.
  EXPECT_EQ(loadSceneOutput("Intro"), R"("loadScene: scene \"Intro\" not found")" "\n");
}

}  // namespace
}  // namespace quill::state
