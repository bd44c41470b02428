// frameshot BEAT OUT.png: starts like the show, with the music clock held at
// BEAT, draws the one frame of that beat and saves the window as PNG. A test
// tool; the show's own command line stays as it is.
#include <GL/gl.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "framework/glext.hpp"
#include "framework/viewport.hpp"
#include "show/demo.hpp"
#include "show/frame.hpp"
#include "show/timeline.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"

namespace {

using namespace quill;

[[noreturn]] void usage(const std::string& problem) {
  printErrorLine("frameshot: " + problem);
  printErrorLine("usage: frameshot BEAT OUT.png");
  exitProcess(2);
}

float parseBeat(const char* text) {
  char* end = nullptr;
  const float beat = std::strtof(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(beat) || std::fabs(beat) > 1.0e6f)
    usage(std::string("BEAT must be a number, not \"") + text + "\"");
  return beat;
}

// The window's back buffer, top row first.
std::vector<unsigned char> windowPixels(int width, int height) {
  fw::ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(height));
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)),
                row, topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  return topDown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) usage("two arguments expected");
  const float beat = parseBeat(argv[1]);
  const std::string out = argv[2];

  // The beat's scene time as the music clock, fixed for the whole run.
  audio::useFakeAudio().setMusicMs(show::musicMsAtBeat(beat));

  show::runShow([out] {
    show::displayFrame();
    glFinish();
    const fw::PixelSize window = fw::windowSizeVar().read();
    const auto pixels = windowPixels(window.width, window.height);
    if (stbi_write_png(out.c_str(), window.width, window.height, 3, pixels.data(), window.width * 3) == 0) {
      printErrorLine("frameshot: cannot write " + out);
      exitProcess(1);
    }
    exitProcess(0);
  });
}
