/*
 * Tests how the GL version string, the extension list and the command-line arguments become a
 * capability verdict. parseGLVersion reads only the leading "major.minor". evaluateCapabilities
 * first checks that version against 1.2, and when it is too low it returns the failure and records
 * no capabilities. Otherwise it records the two optional flags, then checks the required
 * extensions group by group and reports the missing names of the first failing group only.
 * splitExtensions and missingExtensionsMessage are the splitting and message steps, tested on
 * their own.
 */
#include "framework/capabilities.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::fw {
namespace {

// Every required extension, separated by single spaces; cases start from here and remove or append
// names.
const std::string allRequired =
    "GL_ARB_texture_cube_map GL_ARB_multitexture GL_EXT_multi_draw_arrays "
    "GL_ARB_vertex_buffer_object GL_ARB_shader_objects GL_ARB_vertex_program "
    "GL_ARB_fragment_program GL_ARB_vertex_shader GL_ARB_fragment_shader "
    "GL_ARB_shading_language_100 GL_EXT_framebuffer_object GL_ARB_shadow";

// Removes the first occurrence of name. The name must be present, because an npos position makes
// erase throw. Removing a name without its trailing space leaves a double space, which is harmless
// since splitting accepts runs of white space.
std::string without(std::string all, const std::string& name) {
  const auto pos = all.find(name);
  all.erase(pos, name.size());
  return all;
}

// Text after the minor number is ignored, and "4.50" gives minor 50, not 5. Empty, absent,
// non-numeric, major-only and minor-only text all give {-1, -1]. A major too large for int is
// clamped to 2147483647 rather than failing.
TEST(GLVersion, ParsesLeadingMajorDotMinor) {
  struct Case {
    std::optional<std::string_view> text;
    GLVersion expected;
  };
  const std::vector<Case> cases = {
      {"1.1", {1, 1}},
      {"1.2", {1, 2}},
      {"1.5.0 NVIDIA", {1, 5}},
      {"2.1 Mesa 22.3.6", {2, 1}},
      {"4.50 (Compatibility Profile) Mesa", {4, 50}},
      {"", {-1, -1}},
      {std::nullopt, {-1, -1}},
      {"OpenGL ES 3.2", {-1, -1}},
      {"3", {-1, -1}},
      {"3.", {-1, -1}},
      {".5", {-1, -1}},
      {"99999999999999999999.1", {2147483647, 1}},
  };
  // Absent text is labelled "<absent>" so the failure message can tell it apart from an empty
  // string.
  for (const auto& c : cases)
    EXPECT_EQ(parseGLVersion(c.text), c.expected) << (c.text ? std::string(*c.text) : "<absent>");
}

// "0.9", empty text and "garbage" fail like "1.1", because an unparsed {-1, -1} is below 1.2.
// "10.0" passes, which shows the major number is compared numerically, not as text.
TEST(Capabilities, VersionBelowOneTwoFailsWithoutRecordingAnything) {
  for (const char* version : {"1.1", "", "0.9", "garbage"}) {
    const auto v = evaluateCapabilities(version, allRequired, {});
    EXPECT_FALSE(v.capabilities.has_value()) << version;
    EXPECT_EQ(v.failure, std::optional<std::string>("OpenGL 1.2 required.")) << version;
  }
  for (const char* version : {"1.2", "1.5.0", "2.0", "2.1", "10.0"})
    EXPECT_FALSE(evaluateCapabilities(version, allRequired, {}).failure.has_value()) << version;
}

// The first flag follows GL_ARB_texture_non_power_of_two and the second follows
// GL_ARB_multisample. The whole arguments "--ati", "Ati", "ati" and "--I-HAVE-A-STUPID-ATI-CARD"
// turn the first flag off, while "--ati=1", "--atix" and "ati-card" do not. The option never
// touches the multisample flag.
TEST(Capabilities, OptionalExtensionsAndAtiOption) {
  struct Case {
    std::string extensions;
    std::vector<std::string> args;
    Capabilities expected;
  };
  const std::string npot = " GL_ARB_texture_non_power_of_two";
  const std::string ms = " GL_ARB_multisample";
  const std::vector<Case> cases = {
      {allRequired, {}, {false, false}},
      {allRequired + npot, {}, {true, false}},
      {allRequired + npot + ms, {"--fullscreen"}, {true, true}},
      {allRequired + npot, {"--ati"}, {false, false}},
      {allRequired + npot, {"x", "--I-HAVE-A-STUPID-ATI-CARD"}, {false, false}},
      {allRequired + npot, {"Ati"}, {false, false}},
      {allRequired + npot, {"--ati=1"}, {true, false}},
      {allRequired + npot, {"--atix", "ati-card"}, {true, false}},
      // A name that is only a prefix of a listed word does not count.
      {allRequired + " GL_ARB_texture_non_power_of_two_extra", {}, {false, false}},
      {allRequired + ms, {"ati"}, {false, true}},
  };
  for (const auto& c : cases) {
    const auto v = evaluateCapabilities("2.1", c.extensions, c.args);
    ASSERT_TRUE(v.capabilities.has_value());
    EXPECT_EQ(*v.capabilities, c.expected) << c.extensions << " / " << c.args.size();
    EXPECT_FALSE(v.failure.has_value());
  }
}

// Removing both GL_EXT_multi_draw_arrays and GL_ARB_vertex_shader names only the first, so a later
// group is not checked once one fails. Removing GL_ARB_vertex_program and GL_ARB_shadow names
// both, in list order, so those two share a group.
TEST(Capabilities, MissingExtensionsNamedPerGroupInOrder) {
  const std::string head = "The following OpenGL extensions are required but not supported: \n";
  struct Case {
    std::optional<std::string> extensions;
    std::string expected;
  };
  const std::string noShadow = without(allRequired, "GL_ARB_shadow");
  const std::string noBoth =
      without(without(allRequired, "GL_EXT_multi_draw_arrays"), "GL_ARB_vertex_shader ");
  const std::vector<Case> cases = {
      {noShadow, head + "GL_ARB_shadow."},
      {noBoth, head + "GL_EXT_multi_draw_arrays."},
      {"", head + "GL_ARB_texture_cube_map, GL_ARB_multitexture, GL_EXT_multi_draw_arrays, "
                  "GL_ARB_vertex_buffer_object."},
      {std::nullopt, head + "GL_ARB_texture_cube_map, GL_ARB_multitexture, "
                            "GL_EXT_multi_draw_arrays, GL_ARB_vertex_buffer_object."},
      {without(without(allRequired, "GL_ARB_shadow"), "GL_ARB_vertex_program "),
       head + "GL_ARB_vertex_program, GL_ARB_shadow."},
  };
  for (const auto& c : cases) {
    // Views into c.extensions, which lives in cases for the whole loop, so the view never dangles.
    std::optional<std::string_view> extensions;
    if (c.extensions) extensions = *c.extensions;
    const auto v = evaluateCapabilities("2.1", extensions, {});
    // Unlike a version failure, a missing extension still yields capabilities.
    ASSERT_TRUE(v.capabilities.has_value());
    EXPECT_EQ(v.failure, std::optional<std::string>(c.expected));
  }
  // The optional flags are recorded even when a group fails.
  const auto v = evaluateCapabilities("2.1", "GL_ARB_multisample", {});
  // Only GL_ARB_multisample is listed, so the first flag is false and the second is true.
  EXPECT_EQ(*v.capabilities, (Capabilities{false, true}));
}

// Space, tab, newline and carriage return all separate names, and runs of them yield no empty
// names. Empty and absent input give no names.
TEST(Capabilities, ExtensionStringSplitsAtAnyWhiteSpace) {
  EXPECT_EQ(splitExtensions("  a\tb\nc  d \r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(splitExtensions("").empty());
  EXPECT_TRUE(splitExtensions(std::nullopt).empty());
}

// A single name gets no comma, only the closing period.
TEST(Capabilities, MessageOfOneName) {
  EXPECT_EQ(missingExtensionsMessage({"GL_ARB_shadow"}),
            "The following OpenGL extensions are required but not supported: \nGL_ARB_shadow.");
}

}  // namespace
}  // namespace quill::fw
