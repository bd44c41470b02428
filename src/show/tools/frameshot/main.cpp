// frameshot BEAT OUT.png: starts like the show, with the music clock held at
// BEAT, draws the one frame of that beat and saves the window as PNG. A test
// tool; the show's own command line stays as it is.
#include <GL/gl.h>

#include <optional>
#include <string>

#include "audio/fake_audio.hpp"
#include "framework/screenshot.hpp"
#include "framework/viewport.hpp"
#include "show/demo.hpp"
#include "show/frame.hpp"
#include "show/tool_args.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"

namespace {

using namespace quill;

// Bad arguments: one line on standard error, status 1.
[[noreturn]] void usage(const std::string& problem) {
  printErrorLine("frameshot: " + problem + " (usage: frameshot BEAT OUT.png)");
  exitProcess(1);
}

float parseBeat(const char* text) {
  const std::optional<float> beat = show::numberArgument(text);
  if (!beat) usage(std::string("BEAT must be a number, not \"") + text + "\"");
  return *beat;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) usage("two arguments expected");
  const float beat = parseBeat(argv[1]);
  const std::string out = argv[2];

  audio::useFakeAudio().holdAtBeat(beat);

  show::runShow([out] {
    show::displayFrame();
    glFinish();
    const fw::PixelSize window = fw::windowSizeVar().read();
    const auto pixels = fw::readWindowPixels(window.width, window.height);
    if (!fw::savePng(out, window.width, window.height, pixels)) {
      printErrorLine("frameshot: cannot write " + out);
      exitProcess(1);
    }
    exitProcess(0);
  });
}
