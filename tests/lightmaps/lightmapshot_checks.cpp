// build/bin/lightmapshot as a process, under the caller's Xvfb: what is the
// tool's own (its arguments, its file, its failures). The pictures themselves
// are checked in process (pictures_gltest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../common/files.hpp"
#include "../common/image.hpp"
#include "../common/process.hpp"
#include "lightmaps/pictures.hpp"

namespace quill::lightmaps {
namespace {

using test::shellQuoted;

// The path comes from a build macro and is quoted once, so each command line can splice it in.
const std::string tool = shellQuoted(QUILL_TEST_LIGHTMAPSHOT);

// "PICTURE is one of: ripple, squarerings, ...", every name the generator knows.
std::string pictureChoices() {
  std::string text = "PICTURE is one of:";
  // The first name follows a space and each later one follows ", ".
  for (std::size_t i = 0; i < pictureNames().size(); ++i) text += (i == 0 ? " " : ", ") + pictureNames()[i];
  return text;
}

TEST(Lightmapshot, WritesThePictureAsA1024SquarePng) {
  const test::TempDir dir;
  const std::string out = (dir.path() / "ripple.png").string();
  // Beat 40.3, with the output path quoted for the shell.
  const test::RunResult run = test::run(tool + " ripple 40.3 " + shellQuoted(out));
  ASSERT_EQ(run.status, 0) << run.err;
  // A successful run writes nothing on standard error.
  EXPECT_EQ(run.err, "");
  // The image is loaded as three channels; it must be 1024 square and not all black.
  const test::Image image = test::loadImage(out, 3);
  EXPECT_EQ(image.width, 1024);
  EXPECT_EQ(image.height, 1024);
  EXPECT_TRUE(std::any_of(image.pixels.begin(), image.pixels.end(), [](auto b) { return b != 0; }));
}

TEST(Lightmapshot, BadRequestsGiveOneLineOnStandardErrorStatusOneAndNoFile) {
  const test::TempDir dir;
  const std::string out = shellQuoted((dir.path() / "out.png").string());
  const std::string usage =
      "lightmapshot: usage: lightmapshot PICTURE BEAT OUT.png [--noise LEVEL] [--overlay NAME] [--second]; ";
  // Every case must exit with status 1, write exactly one line on standard error and leave no
  // file. A line break in a name is expected escaped as \n so that the message stays on one line.
  const struct {
    const char* what;
    std::string arguments;
    std::string line;  // the whole of standard error; "" for any one line
  } cases[] = {
      {"no arguments", "", usage + pictureChoices() + "\n"},
      {"no output", "ripple 10", usage + pictureChoices() + "\n"},
      {"unknown picture", "plasma 10 " + out, "lightmapshot: unknown picture \"plasma\"; " + pictureChoices() + "\n"},
      {"a line break in the name", "'pla\nsma' 10 " + out,
       "lightmapshot: unknown picture \"pla\\nsma\"; " + pictureChoices() + "\n"},
      {"beat not a number", "ripple ten " + out, ""},
      {"beat not finite", "ripple inf " + out, ""},
      {"beat NaN", "ripple nan " + out, ""},
      {"noise level not a number", "ripple 10 " + out + " --noise loud", ""},
      {"missing noise level", "ripple 10 " + out + " --noise", ""},
      {"unknown option", "ripple 10 " + out + " --third", ""},
      {"output not writable", "ripple 10 /nonexistent-directory/out.png",
       "lightmapshot: cannot write /nonexistent-directory/out.png: No such file or directory\n"},
      {"overlay not registered", "ripple 10 " + out + " --overlay nothing.png", ""},
  };
  for (const auto& c : cases) {
    // Standard output is discarded; only the status and standard error are checked.
    const test::RunResult run = test::run(tool + " " + c.arguments + " >/dev/null");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
    if (!c.line.empty()) {
      EXPECT_EQ(run.err, c.line) << c.what;
    }
    // Even failures found after the picture is chosen, such as an unregistered overlay, must leave
    // the directory empty.
    EXPECT_TRUE(test::entriesIn(dir.path()).empty()) << c.what;
  }
}

}  // namespace
}  // namespace quill::lightmaps
