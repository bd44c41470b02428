/*
 * Holds the small shared helpers: controller lists, write-only texture bindings and filters, and
 * the line layer's scroll, colour lag and jitter draws.
 */
#include "show/support.hpp"

#include <random>

#include "show/general_random.hpp"
#include "state/misc.hpp"

namespace quill::show {

std::vector<int> TrackSelection::controllerList() const {
  // Takes the first count entries; deltaTracks gives {13}.
  return {controllers.begin(), controllers.begin() + count};
}

void setBinding2D(std::optional<GLuint> texture) { glBindTexture(GL_TEXTURE_2D, texture.value_or(0)); }

void setFilter2D(TextureFilter filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter.minification);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter.magnification);
}

void setBinding1D(std::optional<GLuint> texture) { glBindTexture(GL_TEXTURE_1D, texture.value_or(0)); }

void setFilter1D(TextureFilter filter) {
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, filter.minification);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, filter.magnification);
}

float scrollOffset(float t, float v, float c) {
  const float q = t / 8000.0f;
  const float p = q * v;
  const float x = c + p;
  // Example: t = 4000, v = 0.5 and c = 0.8 give q = 0.5, p = 0.25 and x = 1.05, so the offset is
  // about 0.05.
  return state::fracPart(x);
}

std::vector<Vec4> smoothColors(Vec4 initial, const std::vector<Vec4>& colours) {
  std::vector<Vec4> out;
  out.reserve(colours.size());
  Vec4 previous = initial;
  for (const Vec4& x : colours) {
    // Each product and the sum in double, rounded once: with the list's own
    // first element as the initial value the first output equals it exactly.
    Vec4 y;
    for (int i = 0; i < 4; ++i)
      y[i] = static_cast<float>(static_cast<double>(0.3f) * x[i] + static_cast<double>(0.7f) * previous[i]);
    out.push_back(y);
    previous = y;
  }
  return out;
}

const std::array<JitterDraw, 5>& jitterDraws() {
  // Built once; all five entries are copies of the same lambda, so each call draws a fresh value.
  static const std::array<JitterDraw, 5> draws = [] {
    const JitterDraw draw = [] {
      // A new distribution on each call keeps no state between draws; only the shared generator
      // advances.
      std::uniform_real_distribution<float> d(-0.003f, 0.003f);
      return d(generalRandom());
    };
    return std::array<JitterDraw, 5>{draw, draw, draw, draw, draw};
  }();
  return draws;
}

std::array<float, 5> runJitterDraws() {
  std::array<float, 5> out{};
  // Index order fixes how the five draws consume the generator.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = jitterDraws()[i]();
  return out;
}

}  // namespace quill::show
