// frameshot BEAT OUT.png [BEAT OUT.png]...: starts like the show, then for
// each pair holds the music clock at BEAT, draws the frame of that beat and
// saves the window as PNG. Before each shot the show's state is the one the
// played show has at BEAT where frame times do not decide it (the render
// textures' filters), and start-up's elsewhere (the rate integrators), so
// every shot is the one a fresh process would take. A test tool; the show's
// own command line stays as it is.
#include <GL/gl.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "framework/screenshot.hpp"
#include "framework/viewport.hpp"
#include "show/demo.hpp"
#include "show/frame.hpp"
#include "show/startup_state.hpp"
#include "show/tool_args.hpp"
#include "util/errors.hpp"
#include "util/exit.hpp"
#include "util/one_line.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;

struct Shot {
  float beat = 0.0f;
  std::string out;
};

// Bad arguments: one line on standard error, status 1.
[[noreturn]] void usage(const std::string& problem) {
  printErrorLine("frameshot: " + oneLine(problem) + " (usage: frameshot BEAT OUT.png [BEAT OUT.png]...)");
  exitProcess(1);
}

float parseBeat(const char* text) {
  const std::optional<float> beat = show::numberArgument(text);
  if (!beat) usage(std::string("BEAT must be a number, not \"") + text + "\"");
  return *beat;
}

std::vector<Shot> parseShots(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) usage("pairs of BEAT and OUT.png expected");
  std::vector<Shot> shots;
  for (int i = 1; i + 1 < argc; i += 2) shots.push_back({parseBeat(argv[i]), argv[i + 1]});
  return shots;
}

void takeShot(const Shot& shot) {
  show::restoreStateAtBeat(shot.beat, audio::useFakeAudio());
  show::displayFrame();
  glFinish();
  const fw::PixelSize window = fw::windowSizeVar().read();
  const auto pixels = fw::readWindowPixels(window.width, window.height);
  try {
    fw::savePng(shot.out, window.width, window.height, pixels);
  } catch (const IoError& e) {
    printErrorLine("frameshot: " + oneLine(e.what()));
    exitProcess(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  const std::vector<Shot> shots = parseShots(argc, argv);
  // Start-up runs with the clock at the first shot's beat, as for a single shot.
  audio::useFakeAudio().holdAtBeat(shots.front().beat);

  show::runShow([&shots] {
    for (const Shot& shot : shots) takeShot(shot);
    exitProcess(0);
  });
}
