// Drives runFramework the way the show does, for process-level tests.
// Reports go to standard error; standard output carries only the
// framework's own lines.
//   --frames N          request quit during frame N (0: never)
//   --throw-in-frame N  frame N throws
//   --throw-in-startup  the start-up action raises a message error
//   --quit-in-startup   the start-up action requests quit
//   --size WxH          a window of that size instead of full screen
//   --reshape-at N WxH  frame N asks GLUT for a new window size
//   --vsync             the start-up action enables the swap interval
//   --escape-quits      Escape requests quit
//   --catching          use runFrameworkCatching and report what it returns
// Other arguments are left to the capability checks (e.g. --ati).
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "framework/base.hpp"
#include "framework/projection.hpp"
#include "framework/swap_interval.hpp"
#include "util/errors.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;
using namespace quill::fw;

struct Options {
  int quitFrame = 0;
  int throwFrame = 0;
  bool throwInStartup = false;
  bool quitInStartup = false;
  std::optional<PixelSize> size;
  int reshapeFrame = 0;
  PixelSize reshapeTo{};
  bool vsync = false;
  bool escapeQuits = false;
  bool catching = false;
};

PixelSize parseSize(const char* text) {
  int w = 0, h = 0;
  if (std::sscanf(text, "%dx%d", &w, &h) != 2) throw MessageError("bad size: " + std::string(text));
  return {w, h};
}

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&] {
      if (i + 1 >= argc) throw MessageError("missing value after " + a);
      return argv[++i];
    };
    if (a == "--frames") o.quitFrame = std::atoi(next());
    else if (a == "--throw-in-frame") o.throwFrame = std::atoi(next());
    else if (a == "--throw-in-startup") o.throwInStartup = true;
    else if (a == "--quit-in-startup") o.quitInStartup = true;
    else if (a == "--size") o.size = parseSize(next());
    else if (a == "--reshape-at") {
      o.reshapeFrame = std::atoi(next());
      o.reshapeTo = parseSize(next());
    }
    else if (a == "--vsync") o.vsync = true;
    else if (a == "--escape-quits") o.escapeQuits = true;
    else if (a == "--catching") o.catching = true;
  }
  return o;
}

void report(const std::string& line) { printErrorLine(line); }

void frame(const Options& o) {
  static int count = 0;
  ++count;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const auto design = designResolution();
  const auto window = windowSizeVar().read();
  report("frame " + std::to_string(count) + " window " + std::to_string(window.width) + "x" +
         std::to_string(window.height) + " design " + std::to_string(design.width) + "x" +
         std::to_string(design.height) + " viewport " + std::to_string(vp[0]) + "," +
         std::to_string(vp[1]) + "," + std::to_string(vp[2]) + "," + std::to_string(vp[3]));
  ortho2D();
  glBegin(GL_QUADS);
  glVertex2f(-0.5f, -0.3f);
  glVertex2f(0.5f, -0.3f);
  glVertex2f(0.5f, 0.3f);
  glVertex2f(-0.5f, 0.3f);
  glEnd();
  if (count == o.throwFrame) throw IoError("frame " + std::to_string(count) + " failed on purpose");
  if (count == o.reshapeFrame) glutReshapeWindow(o.reshapeTo.width, o.reshapeTo.height);
  if (count == o.quitFrame) requestQuit();
}

int run(int argc, char** argv) {
  const Options o = parseOptions(argc, argv);
  auto startup = [o] {
    report("startup npot " + std::to_string(npotAllowedVar().read()) + " version " +
           reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (o.vsync) enableVSync();
    if (o.throwInStartup) throw MessageError("start-up failed on purpose");
    if (o.quitInStartup) requestQuit();
  };
  KeyboardHandler keyboard = [o](Key key, KeyState state, Modifiers) {
    if (o.escapeQuits && isEscape(key) && state == KeyState::Down) requestQuit();
  };
  auto frameAction = [o] { frame(o); };
  if (o.catching) {
    const auto message = runFrameworkCatching(o.size, "Quillborne", startup, frameAction, keyboard);
    report("caught: " + message.value_or("nothing"));
    return 3;
  }
  runFramework(o.size, "Quillborne", startup, frameAction, keyboard);
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  try {
    exitProcess(run(argc, argv));
  } catch (const MessageError& e) {
    printLine(e.what());
    exitProcess(1);
  } catch (const std::exception& e) {
    printErrorLine(e.what());
    exitProcess(1);
  }
}
