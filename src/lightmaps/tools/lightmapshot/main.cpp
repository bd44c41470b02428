// lightmapshot PICTURE BEAT OUT.png [--noise LEVEL] [--overlay NAME] [--second]:
// starts like the show with the music clock held at BEAT, renders one of the
// lightmap generator's pictures into its lightmap texture and saves that
// texture as a 1024 x 1024 PNG. A test tool; the show does not use it. The
// usage line and the error for an unknown name list the pictures.
#include <GL/gl.h>

#include <cstring>
#include <optional>
#include <string>

#include "audio/fake_audio.hpp"
#include "framework/screenshot.hpp"
#include "lightmaps/pictures.hpp"
#include "lightmaps/render_pass.hpp"
#include "show/demo.hpp"
#include "show/tool_args.hpp"
#include "util/errors.hpp"
#include "util/exit.hpp"
#include "util/one_line.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;

struct Request {
  lightmaps::Picture picture{};
  float beat = 0.0f;
  std::string out;
  lightmaps::Films films;
};

[[noreturn]] void fail(const std::string& problem) {
  printErrorLine("lightmapshot: " + oneLine(problem));
  exitProcess(1);
}

// "PICTURE is one of: ripple, squarerings, ...", from the generator's own table.
std::string pictureChoices() {
  std::string text = "PICTURE is one of:";
  const char* separator = " ";
  for (const std::string& name : lightmaps::pictureNames()) {
    text += separator + name;
    separator = ", ";
  }
  return text;
}

Request parseArguments(int argc, char** argv) {
  if (argc < 4)
    fail("usage: lightmapshot PICTURE BEAT OUT.png [--noise LEVEL] [--overlay NAME] [--second]; " + pictureChoices());
  Request r;
  const std::optional<lightmaps::Picture> picture = lightmaps::pictureNamed(argv[1]);
  if (!picture) fail(std::string("unknown picture \"") + argv[1] + "\"; " + pictureChoices());
  r.picture = *picture;
  const std::optional<float> beat = show::numberArgument(argv[2]);
  if (!beat) fail(std::string("BEAT must be a number, not \"") + argv[2] + "\"");
  r.beat = *beat;
  r.out = argv[3];
  for (int i = 4; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--second") {
      r.films.secondTarget = true;
    } else if ((option == "--noise" || option == "--overlay") && i + 1 < argc) {
      const char* value = argv[++i];
      if (option == "--overlay") {
        r.films.overlay = value;
      } else if (const std::optional<float> level = show::numberArgument(value)) {
        r.films.noiseLevel = *level;
      } else {
        fail(std::string("LEVEL must be a number, not \"") + value + "\"");
      }
    } else {
      fail("unexpected argument \"" + option + "\"");
    }
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  const Request request = parseArguments(argc, argv);
  audio::FakeAudio& clock = audio::useFakeAudio();
  const float musicMs = clock.holdAtBeat(request.beat);

  show::runShow([&request, &clock, musicMs] {
    lightmaps::createLightmapTextures();
    lightmaps::renderPicture(request.picture, musicMs, request.films, [&clock](float ms) { clock.setMusicMs(ms); });
    glFinish();
    const auto pixels = lightmaps::readLightmapPixels(request.films.secondTarget);
    try {
      fw::savePng(request.out, lightmaps::lightmapSide, lightmaps::lightmapSide, pixels);
    } catch (const IoError& e) {
      fail(e.what());
    }
    exitProcess(0);
  });
}
