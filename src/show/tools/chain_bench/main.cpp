// Times N plain full-screen copy passes run through the post-processing chain
// against the same N draws issued by a bare loop, at the design resolution of
// a 1280x800 window. Prints the figures on standard error and "ratio <r>"
// (the median over rounds of chain time over loop time) on standard output.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "framework/viewport.hpp"
#include "show/draw_state.hpp"
#include "show/postprocess.hpp"
#include "show/tools/bench_setup.hpp"
#include "show/tools/bench_timing.hpp"
#include "state/cells.hpp"
#include "util/exit.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;
namespace ext = fw::ext;

using bench::height;
using bench::width;

void createTargets() {
  const GLuint a = bench::newRenderTexture();
  const GLuint b = bench::newRenderTexture();
  GLuint framebuffer = 0;
  GLuint depth = 0;
  ext::glGenFramebuffersEXT(1, &framebuffer);
  ext::glGenRenderbuffersEXT(1, &depth);
  ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth);
  ext::glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT32, width, height);
  ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  state::renderTextureAVar().write(a);
  state::renderTextureBVar().write(b);
  state::framebufferVar().write(framebuffer);
  state::depthBufferVar().write(depth);
}

using bench::median;

// Wall milliseconds.
template <class F>
double timed(F&& f) {
  return bench::timed(f).wallMs;
}

void chainRound(const std::vector<show::RenderStep>& steps) {
  fw::resetGLState();
  show::doAllPostprocessing(steps);
}

// The same draws with nothing else: one state set-up, then per pass only the
// target attachment, the source bind and the quad.
void bareRound(int passes) {
  fw::resetGLState();
  const GLuint framebuffer = state::framebufferVar().read();
  GLuint a = state::renderTextureAVar().read();
  GLuint b = state::renderTextureBVar().read();
  show::overlay2D();
  glEnable(GL_TEXTURE_2D);
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
  glViewport(0, 0, width, height);
  for (int i = 0; i + 1 < passes; ++i) {
    ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, a, 0);
    glBindTexture(GL_TEXTURE_2D, b);
    show::fullscreenQuad();
    std::swap(a, b);
  }
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glBindTexture(GL_TEXTURE_2D, b);
  show::fullscreenQuad();
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  int passes = 100, rounds = 15;
  if (!bench::readCounts(argc, argv, "chain_bench", "PASSES", passes, "ROUNDS", rounds)) return 1;
  bench::openWindow(argc, argv, "chain bench");
  createTargets();

  // Plain copies: the step sets nothing, the chain draws the textured quad.
  const std::vector<show::RenderStep> steps(static_cast<std::size_t>(passes),
                                            show::PostProcess{[] {}});
  chainRound(steps);  // warm-up
  bareRound(passes);

  // Each round times both sides back to back, in alternating order, so that a
  // busy machine slows both alike; the figure is the median of the rounds' ratios.
  std::vector<double> chain;
  std::vector<double> bare;
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    double c = 0.0;
    double b = 0.0;
    if (r % 2 == 0) {
      c = timed([&] { chainRound(steps); });
      b = timed([&] { bareRound(passes); });
    } else {
      b = timed([&] { bareRound(passes); });
      c = timed([&] { chainRound(steps); });
    }
    chain.push_back(c);
    bare.push_back(b);
    ratios.push_back(c / b);
  }
  std::fprintf(stderr, "%d passes at %dx%d, %d rounds: chain %.3f ms, bare loop %.3f ms (medians)\n",
               passes, width, height, rounds, median(chain), median(bare));
  std::printf("ratio %.3f\n", median(ratios));
  exitProcess(0);  // checks that the figure reached standard output
}
