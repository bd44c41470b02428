// The text form of placements, scenes, view modes and the scene store.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "state/scene_store.hpp"
#include "state/text/scene_text.hpp"
#include "text_test_support.hpp"

namespace quill::text {
namespace {

using state::Scene;
using state::SceneStore;
using state::Targeted;
using state::ViewMode;
using test::edited;

// The exact printed preset. Negative numbers are parenthesized as constructor arguments, every
// float has a decimal point and the object name is quoted.
const std::string presetLine =
    "Scene {scene_hatter = (True,True,True), scene_cam = Targeted {targeted_rot = Vec2 0.0 0.0, "
    "targeted_dist = 5.0, targeted_tgt = Vec3 0.0 0.0 0.0, targeted_roll = 0.0, targeted_fov = 35.0}, "
    "scene_uiview = Targeted {targeted_rot = Vec2 0.0 (-0.65), targeted_dist = 3.0, targeted_tgt = Vec3 "
    "0.0 0.0 0.0, targeted_roll = 0.0, targeted_fov = 50.0}, scene_light = Targeted {targeted_rot = Vec2 "
    "0.2 (-0.2), targeted_dist = 5.0, targeted_tgt = Vec3 0.0 0.0 0.0, targeted_roll = 0.0, targeted_fov "
    "= 30.0}, scene_light2 = Targeted {targeted_rot = Vec2 (-0.2) (-0.2), targeted_dist = 5.0, "
    "targeted_tgt = Vec3 0.0 0.0 0.0, targeted_roll = 0.0, targeted_fov = 30.0}, scene_ojj_trafo = "
    "Targeted {targeted_rot = Vec2 0.0 0.0, targeted_dist = 0.0, targeted_tgt = Vec3 0.0 0.0 0.0, "
    "targeted_roll = 0.0, targeted_fov = 1.0}, scene_hat_trafo = Targeted {targeted_rot = Vec2 0.0 0.0, "
    "targeted_dist = 1.0, targeted_tgt = Vec3 0.0 0.0 0.0, targeted_roll = 0.0, targeted_fov = 0.0}, "
    "scene_ojjekt = \"tervol4\"}";

// The printed scene_cam placement alone, at top-level precedence.
const std::string camLine =
    "Targeted {targeted_rot = Vec2 0.0 0.0, targeted_dist = 5.0, targeted_tgt = Vec3 0.0 0.0 0.0, "
    "targeted_roll = 0.0, targeted_fov = 35.0}";

// True when the whole text reads as a Scene.
bool readsAsScene(const std::string& s) { return test::reads<Scene>(s); }

TEST(SceneText, ThePresetScenePrintsAsOneLineThatReadsBack) {
  // The length check guards the long literal against an accidental edit.
  ASSERT_EQ(presetLine.size(), 984u);
  EXPECT_EQ(printText(state::presetScene()), presetLine);
  EXPECT_EQ(printText(state::presetScene().scene_cam), camLine);
  // Reading the printed text and printing it again gives the same line.
  EXPECT_EQ(printText(readWholeText<Scene>(presetLine)), presetLine);
}

TEST(SceneText, RecordsAreWrappedOnlyAtArgumentPrecedence) {
  std::string out;
  // At argument precedence the whole record is wrapped in parentheses; at top level it is not.
  formatText(out, state::presetScene().scene_cam, precArg);
  EXPECT_EQ(out, "(" + camLine + ")");
  Targeted t{{0.0f, 0.0f}, 1.0f, Vec3{0.0f}, -1.5f, 0.0f};
  // A negative field value prints without parentheses, unlike the parenthesized negatives inside
  // Vec2 arguments.
  EXPECT_NE(printText(t).find("targeted_roll = -1.5,"), std::string::npos);
}

TEST(SceneText, ReadsOtherSpellingsOfThePreset) {
  // The reader accepts extra parentheses at any level, surrounding white space including \r\n, a
  // tab and byte \xA0, an integer literal for a float, and unparenthesized negative Vec2
  // arguments. It accepts a spaced minus inside a parenthesized Vec2 and the name as a list of
  // characters. Each reads back to the preset line.
  const std::string variants[] = {
      "(" + presetLine + ")",
      " ((" + presetLine + "))\r\n",
      edited(presetLine, "(True,True,True)", "((True,(True),True))"),
      edited(presetLine, "targeted_dist = 5.0", "targeted_dist = (5.0)"),
      edited(presetLine, "targeted_fov = 35.0", "targeted_fov = 35"),
      edited(presetLine, "Vec2 (-0.2) (-0.2)", "Vec2 -0.2 -0.2"),
      edited(presetLine, "Vec2 0.0 (-0.65)", "(Vec2 0.0 - 0.65)"),
      edited(presetLine, "scene_cam = Targeted {", "scene_cam\n=\tTargeted{"),
      edited(presetLine, ", scene_light =", "\n,\xA0scene_light ="),
      edited(presetLine, "scene_cam = " + camLine, "scene_cam = (" + camLine + ")"),
      edited(presetLine, "\"tervol4\"", "['t','e','r','v','o','l','4']"),
  };
  for (const std::string& v : variants) {
    EXPECT_EQ(printText(readWholeText<Scene>(v)), presetLine) << v;
  }
}

TEST(SceneText, RefusesMalformedRecords) {
  // Refused: empty or blank text, trailing junk or a brace, a missing, repeated or reordered
  // field, a misspelled field or constructor, the glued =- token, a missing or trailing comma, a
  // tuple of two or a list for the triple, Vec2 in place of Vec3, NaN, Infinity, a value beyond
  // float range, and an unquoted or unclosed string.
  const std::string failures[] = {
      "",
      "   \n",
      presetLine + " x",
      presetLine + "}",
      presetLine.substr(0, presetLine.size() - 1),
      edited(presetLine, ", targeted_roll = 0.0, targeted_fov = 35.0", ", targeted_fov = 35.0"),
      edited(presetLine, "targeted_fov = 35.0", "targeted_fov = 35.0, targeted_fov = 35.0"),
      edited(presetLine, "targeted_roll = 0.0, targeted_fov = 35.0", "targeted_fov = 35.0, targeted_roll = 0.0"),
      edited(presetLine, "targeted_roll = 0.0", "Targeted_roll = 0.0"),
      edited(presetLine, "targeted_roll = 0.0", "targeted_roll =-1.5"),
      edited(presetLine, "targeted_roll = 0.0", "targeted_roll == 0.0"),
      edited(presetLine, "targeted_roll = 0.0", "targeted_roll 0.0"),
      edited(presetLine, "targeted_roll = 0.0,", "targeted_roll = 0.0"),
      edited(presetLine, "targeted_fov = 35.0}", "targeted_fov = 35.0,}"),
      edited(presetLine, "Scene {", "scene {"),
      edited(presetLine, "Scene {", "Scene ("),
      edited(presetLine, "scene_cam = Targeted", "scene_cam = Target"),
      edited(presetLine, "(True,True,True)", "(True,True)"),
      edited(presetLine, "(True,True,True)", "[True,True,True]"),
      edited(presetLine, "Vec3 0.0 0.0 0.0", "Vec2 0.0 0.0"),
      edited(presetLine, "targeted_fov = 35.0", "targeted_fov = NaN"),
      edited(presetLine, "targeted_fov = 35.0", "targeted_fov = Infinity"),
      edited(presetLine, "targeted_fov = 35.0", "targeted_fov = 1e39"),
      edited(presetLine, "\"tervol4\"", "tervol4"),
      edited(presetLine, "\"tervol4\"", "\"tervol4"),
  };
  for (const std::string& f : failures) EXPECT_FALSE(readsAsScene(f)) << f;
  // The refusal of the glued "=-" is the token rule: the same field with a
  // space reads.
  EXPECT_TRUE(readsAsScene(edited(presetLine, "targeted_roll = 0.0", "targeted_roll = -1.5")));
}

// View modes print as bare constructor names and read back with parentheses and spaces around
// them; case matters, and two values in one text are refused.
TEST(SceneText, ViewModes) {
  EXPECT_EQ(printText(ViewMode::UIView), "UIView");
  EXPECT_EQ(printText(ViewMode::CamView), "CamView");
  EXPECT_EQ(readWholeText<ViewMode>("CamView"), ViewMode::CamView);
  EXPECT_EQ(readWholeText<ViewMode>(" (UIView) "), ViewMode::UIView);
  EXPECT_NE(ViewMode::UIView, ViewMode::CamView);
  EXPECT_EQ(printText(std::vector<ViewMode>{ViewMode::CamView, ViewMode::UIView}), "[CamView,UIView]");
  EXPECT_THROW(readWholeText<ViewMode>("camView"), ParseFailure);
  EXPECT_THROW(readWholeText<ViewMode>("CamView UIView"), ParseFailure);
}

// The store prints as fromList over name and scene pairs, wrapped in parentheses at argument
// precedence.
TEST(StoreText, PrintsInNameOrder) {
  SceneStore store;
  EXPECT_EQ(printText(store), "fromList []");
  store["a"] = state::presetScene();
  EXPECT_EQ(printText(store), "fromList [(\"a\"," + presetLine + ")]");
  std::string out;
  formatText(out, store, precArg);
  EXPECT_EQ(out, "(fromList [(\"a\"," + presetLine + ")])");

  // Ordered by byte value: upper case, lower case, then bytes above 127; a
  // prefix before the longer name.
  for (const char* name : {"\xe9", "b", "ab", "Z", ""}) store[name] = state::presetScene();
  const std::string text = printText(store);
  std::size_t last = 0;
  // Each pair must be found no earlier than the one before: the empty name comes first, and the
  // escaped high byte comes last.
  for (const char* quoted : {"(\"\",", "(\"Z\",", "(\"a\",", "(\"ab\",", "(\"b\",", "(\"\\233\","}) {
    const auto at = text.find(quoted);
    ASSERT_NE(at, std::string::npos) << quoted;
    EXPECT_GE(at, last) << quoted;
    last = at;
  }
}

// Reading accepts pairs in any order and extra parentheses around a pair or a scene; printing then
// lists them by name. Of two pairs with one name, the later scene is kept.
TEST(StoreText, ReadsPairsInAnyOrderAndTheLaterOfTwoNamesWins) {
  Scene other = state::presetScene();
  other.scene_ojjekt = "other";
  const std::string otherLine = printText(other);

  EXPECT_TRUE(readWholeText<SceneStore>("fromList []").empty());
  EXPECT_TRUE(readWholeText<SceneStore>(" ( fromList\n[ ] ) \n").empty());

  const SceneStore two = readWholeText<SceneStore>("fromList [(\"b\"," + presetLine + "),((\"a\",(" +
                                                   otherLine + ")))]");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(printText(two), "fromList [(\"a\"," + otherLine + "),(\"b\"," + presetLine + ")]");

  const SceneStore repeated = readWholeText<SceneStore>("fromList [(\"a\"," + presetLine + "),(\"a\"," +
                                                        otherLine + ")]");
  ASSERT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated.at("a").scene_ojjekt, "other");

  for (const std::string& bad :
       {std::string(""), std::string("fromList"), std::string("fromList [] []"), std::string("fromlist []"),
        std::string("[(\"a\"," + presetLine + ")]"), std::string("fromList [(\"a\")]"),
        std::string("fromList [(a," + presetLine + ")]"),
        std::string("fromList [(\"a\"," + presetLine + ",1)]")}) {
    EXPECT_THROW(readWholeText<SceneStore>(bad), ParseFailure) << bad;
  }
}

}  // namespace
}  // namespace quill::text
