// frames_bench [FRAMES] [ROUNDS]: starts like the show (audio fake, held
// clock) in a 1280x800 window and times the show's frames in every beat
// segment of the timeline, next to the same number of bare full-screen
// textured quads per frame (drawn through the plain copy program). Each round
// times both sides back to back, in alternating order, so a busy machine slows
// both alike; figures are medians over the rounds. Per segment on standard error; the last line on standard
// output: "min_fps <f> worst_ratio <r>".
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/viewport.hpp"
#include "show/demo.hpp"
#include "show/frame.hpp"
#include "show/postprocess.hpp"
#include "show/timeline.hpp"
#include "state/cells.hpp"
#include "util/exit.hpp"

namespace {

using namespace quill;
namespace ext = fw::ext;

struct Segment {
  const char* name;
  float from, to;  // beats
  bool evenOnly, oddOnly;
};

// The timeline's segments; 96..144 alternates between six and three steps.
const Segment segments[] = {
    {"0-16", 0.0f, 16.0f, false, false},       {"16-64", 16.0f, 64.0f, false, false},
    {"64-96", 64.0f, 96.0f, false, false},     {"96-144 even", 96.0f, 144.0f, true, false},
    {"96-144 odd", 96.0f, 144.0f, false, true}, {"144-end", 144.0f, 159.3f, false, false},
};

// Frame i of n spread over the segment's beats (even or odd beats only when asked).
float beatOf(const Segment& s, int i, int n) {
  const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
  if (!s.evenOnly && !s.oddOnly) return s.from + f * (s.to - s.from);
  const int pairs = static_cast<int>((s.to - s.from) / 2.0f);
  const float within = f * static_cast<float>(pairs);
  const int pair = std::min(pairs - 1, static_cast<int>(within));
  return s.from + 2.0f * static_cast<float>(pair) + (s.oddOnly ? 1.0f : 0.0f) + (within - static_cast<float>(pair));
}

void setBeat(float beat) {
  audio::useFakeAudio().setMusicMs(show::musicMsAtBeat(beat));
}

// One displayed frame as the framework's display callback draws it.
void showFrame() {
  fw::disableScissor();
  fw::resetGLState();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  show::displayFrame();
  glutSwapBuffers();
}

void texturedQuad() {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0); glVertex2f(-1, -1);
  glTexCoord2f(1, 0); glVertex2f(1, -1);
  glTexCoord2f(1, 1); glVertex2f(1, 1);
  glTexCoord2f(0, 1); glVertex2f(-1, 1);
  glEnd();
}

// `steps` bare textured quads over the whole picture, ping-ponging through
// the show's framebuffer like the chain, the last one into the window. They
// sample through the plain copy program with linear filtering: the cheapest
// full-screen pass the show could draw.
void bareFrame(std::size_t steps) {
  fw::disableScissor();
  fw::resetGLState();
  fw::useProgramByName("copy");
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  GLuint src = state::renderTextureAVar().read();
  GLuint dst = state::renderTextureBVar().read();
  // The show's own filters (the lcd pass leaves nearest behind) come back
  // afterwards, so the show's frames are timed with the state they really see.
  GLint saved[2][2];
  const GLuint textures[2] = {src, dst};
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &saved[i][0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &saved[i][1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  for (std::size_t i = 0; i + 1 < steps; ++i) {
    ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, state::framebufferVar().read());
    ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, dst, 0);
    fw::setOffscreenViewport();
    glBindTexture(GL_TEXTURE_2D, src);
    texturedQuad();
    std::swap(src, dst);
  }
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  fw::setWindowViewport();
  glBindTexture(GL_TEXTURE_2D, src);
  texturedQuad();
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, saved[i][0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, saved[i][1]);
  }
  glutSwapBuffers();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double msPerFrame(int frames, F&& frame) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame(i);
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

void runBenchmark(int frames, int rounds) {
  double minFps = 1e9, worstRatio = 0;
  std::fprintf(stderr, "%-12s %5s %10s %10s %7s %7s\n", "segment", "steps", "frame_ms", "bare_ms", "fps", "ratio");
  for (const Segment& s : segments) {
    const std::size_t steps = show::timelineAt(beatOf(s, 0, frames)).size();
    for (int i = 0; i < 5; ++i) {  // warm-up: shaders, textures, caches
      setBeat(beatOf(s, i, frames));
      showFrame();
    }
    std::vector<double> frameTimes, bareTimes, ratios;
    for (int r = 0; r < rounds; ++r) {
      const auto show = [&] {
        return msPerFrame(frames, [&](int i) {
          setBeat(beatOf(s, i, frames));
          showFrame();
        });
      };
      const auto bare = [&] { return msPerFrame(frames, [&](int) { bareFrame(steps); }); };
      double f = 0, b = 0;
      if (r % 2 == 0) {
        f = show();
        b = bare();
      } else {
        b = bare();
        f = show();
      }
      frameTimes.push_back(f);
      bareTimes.push_back(b);
      ratios.push_back(f / b);
    }
    const double frameMs = median(frameTimes);
    const double bareMs = median(bareTimes);
    const double fps = 1000.0 / frameMs;
    const double ratio = median(ratios);
    minFps = std::min(minFps, fps);
    worstRatio = std::max(worstRatio, ratio);
    std::fprintf(stderr, "%-12s %5zu %10.2f %10.2f %7.1f %7.2f\n", s.name, steps, frameMs, bareMs, fps, ratio);
  }
  std::printf("min_fps %.1f worst_ratio %.2f\n", minFps, worstRatio);
  exitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  setBeat(0.0f);
  show::runShow([frames, rounds] { runBenchmark(frames, rounds); });
}
