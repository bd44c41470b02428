#pragma once
// A pass drawn as the post-processing chain draws it: the chain's 2D box (y
// from -0.625 to 0.625), flippedQuad at +-1 overhanging it, so the texture's
// full width fills the view's 400 pixel columns and the middle 0.625 of its
// height, about 156 of its 250 texel rows (t from 0.8125 down to 0.1875), the
// view's 250 pixel rows. The texture is a render texture made as start-up
// makes it (linear) or left nearest by the lcd pass. Beside it, what a read
// through the texture's filter gives, the reference for the pixels.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "../common/assets_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "framework/shader.hpp"
#include "framework/texture_create.hpp"
#include "show/draw_state.hpp"
#include "show/parts/draw_helpers.hpp"

namespace quill::test {

enum class Filter { Linear, Nearest };

inline const char* filterName(Filter f) { return f == Filter::Linear ? "linear" : "nearest"; }

// A render texture holding `pixels`, bound on unit 0 with the chain's wrap.
class ChainTexture {
 public:
  ChainTexture(const Pixels& pixels, Filter filter) : name_(fw::createEmptyTexture(viewWidth, viewHeight, 4)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (filter == Filter::Nearest) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    fw::setTextureWrap(GL_TEXTURE_2D, GL_CLAMP);
  }
  ~ChainTexture() { glDeleteTextures(1, &name_); }
  ChainTexture(const ChainTexture&) = delete;
  ChainTexture& operator=(const ChainTexture&) = delete;

 private:
  GLuint name_;
};

inline Pixels drawAsTheChain(const std::string& program, const std::function<void()>& setUniforms) {
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  show::overlay2D();
  fw::useProgramByName(program);
  setUniforms();
  glBegin(GL_QUADS);
  show::flippedQuad();
  glEnd();
  fw::useNoProgram();
  return readView();
}

struct TexCoord {
  double s, t;
};

// Where the chain's quad puts the texture at the centre of pixel (x, y), y
// counted from the bottom: the full width, and t from 0.8125 at the bottom
// edge to 0.1875 at the top.
inline TexCoord chainTexCoord(int x, int y) {
  return {(x + 0.5) / viewWidth, 0.8125 - 0.625 * (y + 0.5) / viewHeight};
}

using Rgba = std::array<double, 4>;

inline double texel(const Pixels& p, int x, int y, std::size_t k) {
  x = std::clamp(x, 0, viewWidth - 1);
  y = std::clamp(y, 0, viewHeight - 1);
  return p[(static_cast<std::size_t>(y) * viewWidth + static_cast<std::size_t>(x)) * 4 + k];
}

// A read of `p` through its filter at (s, t), within the picture.
inline Rgba filteredRead(const Pixels& p, Filter filter, TexCoord c) {
  const double u = c.s * viewWidth, v = c.t * viewHeight;
  Rgba out{};
  if (filter == Filter::Nearest) {
    const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
    for (std::size_t k = 0; k < 4; ++k) out[k] = texel(p, x, y, k);
    return out;
  }
  const double fx = std::floor(u - 0.5), fy = std::floor(v - 0.5);
  const double a = u - 0.5 - fx, b = v - 0.5 - fy;
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  for (std::size_t k = 0; k < 4; ++k)
    out[k] = (1 - b) * ((1 - a) * texel(p, x, y, k) + a * texel(p, x + 1, y, k)) +
             b * ((1 - a) * texel(p, x, y + 1, k) + a * texel(p, x + 1, y + 1, k));
  return out;
}

// Whether a nearest read at (s, t) lies so close to a texel border that
// rounding decides which texel it gets.
inline bool onATexelBorder(TexCoord c) {
  const auto near = [](double w) { return std::fabs(w - std::round(w)) < 0.01; };
  return near(c.s * viewWidth) || near(c.t * viewHeight);
}

// The largest difference, in levels of 255, between the drawn pixels and the
// reference at each pixel; pixels without a sure reference are left out.
template <class Reference>
int largestDifferenceFrom(const Pixels& drawn, Reference reference) {
  double worst = 0;
  for (int y = 0; y < viewHeight; ++y)
    for (int x = 0; x < viewWidth; ++x) {
      const std::optional<Rgba> want = reference(x, y);
      if (!want) continue;
      for (std::size_t k = 0; k < 4; ++k)
        worst = std::max(worst, std::fabs(texel(drawn, x, y, k) - (*want)[k]));
    }
  return static_cast<int>(std::lround(worst));
}

}  // namespace quill::test
