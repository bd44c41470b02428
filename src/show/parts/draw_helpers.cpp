/*
 * Provides immediate-mode pieces: quad emitters that callers wrap in glBegin/glEnd, a matrix
 * reset, a small random jitter and the red loop-range disc. loopRangeMarker reads the audio clock
 * and two state cells, then asks loopMarkerShown whether the current beat lies in the play range.
 * Only then does it change GL state and draw the fan built by markerFanVertices.
 */
#include "show/parts/draw_helpers.hpp"

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <random>

#include "audio/clock.hpp"
#include "audio/timebase.hpp"
#include "framework/shader.hpp"
#include "show/draw_state.hpp"
#include "show/general_random.hpp"
#include "state/cells.hpp"

namespace quill::show {

void flippedQuad() { emitTexturedVertices(flippedQuadVertices); }

void plainQuad() {
  for (const auto& [x, y] : plainQuadVertices) glVertex2f(x, y);
}

void drawPlainQuad() {
  glBegin(GL_QUADS);
  plainQuad();
  glEnd();
}

void resetMatrices() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
}

Vec4 jitterVec4() {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::mt19937& g = generalRandom();
  const float x = unit(g);
  const float y = unit(g);
  const float z = unit(g);
  const float w = unit(g);
  // Each component ends up within [-0.003, 0.003]. The four draws are separate statements, so the
  // shared generator is advanced in x, y, z, w order.
  return Vec4(x, y, z, w) * 0.003f;
}

std::array<std::pair<float, float>, 34> markerFanVertices() {
  constexpr float pi = std::numbers::pi_v<float>;
  std::array<std::pair<float, float>, 34> fan{};
  fan[0] = {markerCentreX, markerCentreY};
  for (int i = 0; i <= 32; ++i) {
    // The step is pi/16 per point. i = 8 gives pi/2, the top of the disc, and i = 32 gives 2 pi,
    // which repeats the point of i = 0 so the fan closes.
    const float a = (pi * static_cast<float>(i)) / 16.0f;
    fan[static_cast<std::size_t>(i) + 1] = {markerCentreX + markerRadius * std::cos(a),
                                            markerCentreY + markerRadius * std::sin(a)};
  }
  return fan;
}

bool loopMarkerShown(bool loopFlag, std::pair<float, float> playRange, float musicMs) {
  if (!loopFlag) return false;
  const float beat = audio::beatOfMusicMs(musicMs);
  // The range is half-open: with (16, 32), beat 16 shows the marker and beat 32 does not. A NaN
  // beat fails both comparisons.
  return beat >= playRange.first && beat < playRange.second;
}

void loopRangeMarker() {
  const float musicMs = audio::audioPositionMs();
  const bool loopFlag = state::loopFlagVar().read();
  const auto playRange = state::playRangeVar().read();
  // Returns before touching any GL state when the flag is off or the beat is outside the range.
  if (!loopMarkerShown(loopFlag, playRange, musicMs)) return;
  overlay2D();
  fw::useNoProgram();
  glColor3f(1.0f, 0.0f, 0.0f);
  glBegin(GL_TRIANGLE_FAN);
  for (const auto& [x, y] : markerFanVertices()) glVertex2f(x, y);
  glEnd();
}

}  // namespace quill::show
