// lcd_bench [PASSES] [ROUNDS]: times the lcd pass at 1280x800 against a plain
// copy pass of the same size, both drawn from one picture into a render
// texture. The lcd passes walk the scene times of the beats whose frames run
// the pass, half a beat in (96.5, 98.5, ... 142.5), so every zoom of the show
// is in the figure.
//
// On standard error: milliseconds per pass (wall and CPU, all threads of the
// process, llvmpipe's included), each the median over the rounds. Last line on
// standard output: "lcd_over_copy <r>", the median over rounds of lcd time
// over copy time; a busy machine slows both sides alike.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "audio/timebase.hpp"
#include "files/packed.hpp"
#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/viewport.hpp"
#include "show/draw_state.hpp"
#include "show/parts/passes.hpp"
#include "show/postprocess.hpp"
#include "show/startup.hpp"
#include "show/timeline.hpp"
#include "show/tools/bench_setup.hpp"
#include "show/tools/bench_timing.hpp"
#include "util/exit.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;
namespace ext = fw::ext;

using bench::height;
using bench::width;

// Gradients with a hashed grain, so that neither side reads one flat colour.
std::vector<std::uint8_t> picture() {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
      const std::size_t at = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
      p[at] = static_cast<std::uint8_t>(x * 200 / width + (h & 31));
      p[at + 1] = static_cast<std::uint8_t>(y * 200 / height + ((h >> 8) & 31));
      p[at + 2] = static_cast<std::uint8_t>((h >> 16) & 255);
      p[at + 3] = 255;
    }
  return p;
}

using bench::median;
using bench::Timing;

// Per pass. Each pass is flushed on its own: the rasterizer drops the work
// of a pass that the next one covers wholly, if both wait in one batch.
template <class Draw>
Timing timed(int passes, Draw&& draw) {
  const Timing t = bench::timed([&] {
    for (int i = 0; i < passes; ++i) {
      draw(i);
      glFlush();
    }
  });
  return {t.wallMs / passes, t.cpuMs / passes};
}

// Half a beat into each beat whose frames run the lcd pass, asked of the
// timeline so that the figure follows it.
std::vector<float> lcdSceneTimes() {
  std::vector<float> times;
  for (float b = show::firstBeat + 0.5f; b < show::showEndBeat; b += 1.0f) {
    const std::vector<show::FrameStep> steps = show::timelineAt(b);
    if (std::find(steps.begin(), steps.end(), show::FrameStep::Lcd) != steps.end())
      times.push_back(audio::sceneMsOfBeat(b));
  }
  return times;
}

void copy(int) {
  fw::useProgramByName("copy");
  ext::glUniform1iARB(fw::uniformLocation("copy", "tex"), 0);
  show::fullscreenQuad();
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  int passes = 48, rounds = 15;
  if (!bench::readCounts(argc, argv, "lcd_bench", "PASSES", passes, "ROUNDS", rounds)) return 1;
  const std::vector<float> lcdTimes = lcdSceneTimes();
  if (lcdTimes.empty()) {
    printErrorLine("lcd_bench: no frame of the timeline runs the lcd pass");
    return 1;
  }
  const auto lcdAt = [&lcdTimes](int i) { show::lcdPass(lcdTimes[static_cast<std::size_t>(i) % lcdTimes.size()]); };
  bench::openWindow(argc, argv, "lcd bench");
  files::initPackedFiles();
  show::buildShaderPrograms();

  const std::vector<std::uint8_t> pixels = picture();
  const GLuint source = bench::newRenderTexture(&pixels);
  const GLuint target = bench::newRenderTexture();
  GLuint framebuffer = 0;
  ext::glGenFramebuffersEXT(1, &framebuffer);
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, target, 0);
  fw::resetGLState();
  glViewport(0, 0, width, height);
  show::overlay2D();
  ext::glActiveTextureARB(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, source);

  timed(passes, lcdAt);  // warm-up: shader variants, caches
  timed(passes, copy);
  // Alternating order within the rounds, so that a busy spell hits both sides.
  std::vector<double> lcdWall, lcdCpu, copyWall, copyCpu, ratios;
  for (int r = 0; r < rounds; ++r) {
    Timing l{}, c{};
    if (r % 2 == 0) {
      l = timed(passes, lcdAt);
      c = timed(passes, copy);
    } else {
      c = timed(passes, copy);
      l = timed(passes, lcdAt);
    }
    lcdWall.push_back(l.wallMs), lcdCpu.push_back(l.cpuMs);
    copyWall.push_back(c.wallMs), copyCpu.push_back(c.cpuMs);
    ratios.push_back(l.wallMs / c.wallMs);
  }
  std::fprintf(stderr, "%d passes at %dx%d, %d rounds (medians, per pass):\n", passes, width, height, rounds);
  std::fprintf(stderr, "lcd  %.3f ms wall, %.3f ms cpu\ncopy %.3f ms wall, %.3f ms cpu\n", median(lcdWall),
               median(lcdCpu), median(copyWall), median(copyCpu));
  std::printf("lcd_over_copy %.3f\n", median(ratios));
  exitProcess(0);  // checks that the figure reached standard output
}
