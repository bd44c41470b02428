#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "band_gl_context.hpp"
#include "show/general_random.hpp"
#include "show/parts/band_layer.hpp"
#include "show/parts/band_rows.hpp"
#include "show/parts/draw_helpers.hpp"
#include "show/parts/line_texture.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

// The quad of the layer at time t with plain texturing: the picture the
// layer shows where its line texture changes nothing.
Pixels cleanPicture(float t) {
  glClear(GL_COLOR_BUFFER_BIT);
  fw::useNoProgram();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, bendedPicture().tex_object);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBegin(GL_QUADS);
  emitTexturedVertices(bendedQuadVertices(t));
  glEnd();
  glDisable(GL_TEXTURE_2D);
  return readView();
}

std::uint8_t at(const Pixels& p, int x, int y, int k) {
  const int wrapped = ((x % viewWidth) + viewWidth) % viewWidth;  // the picture repeats once per view width
  return p[(static_cast<std::size_t>(y) * viewWidth + static_cast<std::size_t>(wrapped)) * 4 + static_cast<std::size_t>(k)];
}

// How well row y of `out` matches row y of `clean` read d pixels further
// right: the sum over the colour channels of their correlation, which a
// row's gain, tint and mix (each affine per channel) leave unchanged.
double match(const Pixels& out, const Pixels& clean, int y, int d) {
  double total = 0;
  for (int k = 0; k < 3; ++k) {
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (int x = 0; x < viewWidth; ++x) {
      const double a = at(out, x, y, k), b = at(clean, x + d, y, k);
      sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b;
    }
    const double n = viewWidth;
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    if (va > 1e-6 && vb > 1e-6) total += (sab - sa * sb / n) / std::sqrt(va * vb);
  }
  return total;
}

// Whether the clean row has enough structure to tell a shift from none.
bool structured(const Pixels& clean, int y) {
  double s = 0, ss = 0;
  for (int x = 0; x < viewWidth; ++x) {
    const double g = at(clean, x, y, 1);
    s += g, ss += g * g;
  }
  const double mean = s / viewWidth;
  return ss / viewWidth - mean * mean > 100.0;
}

// "vhs1" moves a row by 0.04 sin(2 pi red) of the width.
double bendPixels(std::uint8_t red) { return 0.04 * std::sin(6.283185307179586 * red / 255.0) * viewWidth; }

// Draws the layer at t and gives back the rows it computed, by replaying its
// draws from the shared generator (the band lines, drawn on first use after
// the frame's own draws, are the same ever after).
std::vector<Vec4> drawLayerAndReplay(float t) {
  const std::mt19937 saved = generalRandom();
  bendedLayer(t);
  generalRandom() = saved;
  std::array<BandJitter, bandCount> jitters{};
  for (BandJitter& j : jitters) j = randomBandJitter();
  std::vector<Vec4> steps;
  for (int i = 0; i < viewHeight; ++i) steps.push_back(jitterVec4());
  return bendRowColours(t, bandLines(), jitters, steps, viewHeight);
}

class BandLayerGlTest : public BandGlTest {};

TEST_F(BandLayerGlTest, WithoutTheTextureRegisteredItFailsBeforeDrawing) {
  try {
    bendedLayer(1000.0f);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), "texture 'bended.png' not found!");
  }
  const Pixels out = readView();
  for (std::size_t i = 0; i < out.size(); i += 4) ASSERT_EQ(out[i] + out[i + 1] + out[i + 2], 0) << i / 4;
}

TEST_F(BandLayerGlTest, LeavesUnitZeroTheTextureNearestAndNoProgram) {
  setBendedRegistered(true);
  bendedLayer(3000.0f);
  GLint active = 0, bound = 0, filter = 0, program = -1;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), bendedPicture().tex_object);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_NEAREST);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(fw::currentProgramName(), std::nullopt);
  fw::ext::glActiveTextureARB(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_1D, &bound);
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
  EXPECT_EQ(static_cast<GLuint>(bound), state::lineTextureVar().read());
}

// Each row shows the clean picture at t = 0 moved left by the scroll (one
// view width per 25 s) and sideways by its own bend.
TEST_F(BandLayerGlTest, RowsMoveSidewaysByTheirBendAndThePictureByTheScroll) {
  setBendedRegistered(true);
  const Pixels clean = cleanPicture(0.0f);
  for (float t : {0.0f, 6250.0f, 25000.0f}) {
    glClear(GL_COLOR_BUFFER_BIT);
    overlay2D();
    const std::vector<Vec4> rows = drawLayerAndReplay(t);
    const Pixels out = readView();
    const std::vector<std::uint8_t> texels = lineTextureBytes();
    ASSERT_EQ(texels, lineTexels(rows, viewHeight)) << t;
    const int scroll = static_cast<int>(std::lround(t / bendedScrollMs * viewWidth));
    int bent = 0, checked = 0;
    for (int y = 0; y < viewHeight; ++y) {
      if (!structured(clean, y)) continue;
      const double bend = bendPixels(texels[static_cast<std::size_t>(y) * 4]);
      const int expected = scroll + static_cast<int>(std::lround(bend));
      int best = expected;
      for (int d = expected - 8; d <= expected + 8; ++d)
        if (match(out, clean, y, d) > match(out, clean, y, best)) best = d;
      ++checked;
      EXPECT_NEAR(best, expected, 1) << "t " << t << ", row " << y << ", bend " << bend;
      if (std::fabs(bend) >= 3.0) {
        ++bent;
        EXPECT_GT(match(out, clean, y, expected), match(out, clean, y, scroll)) << "t " << t << ", row " << y;
      }
    }
    EXPECT_GT(checked, viewHeight / 2) << t;
    EXPECT_GT(bent, viewHeight / 10) << t;
  }
}

}  // namespace
}  // namespace quill::show
