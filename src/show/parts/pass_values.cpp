/*
 * Holds pure arithmetic for the passes and additive layers. Each function turns the scene time and
 * sampled controller values into the numbers a pass writes to its uniforms or a layer uses for its
 * window. No GL calls are made here.
 */
#include "show/parts/pass_values.hpp"

#include <cmath>
#include <numbers>

#include "audio/timebase.hpp"

namespace quill::show {

SzinezoValues szinezoValues(float sceneMs, float c19, float c8) {
  const float b = audio::beatOfSceneMs(sceneMs);
  // At beat 4 this gives saturation boost 0.8 and hue offset about 0.444. From beat 8 on, the
  // controllers take over.
  if (b < 8.0f) return {b / 5.0f, b / 9.0f};
  // Also for a NaN beat: the comparison above fails.
  return {0.3f + 2.4f * c8, c19 - 0.5f};
}

Vec2 blur16Dv(float c9, float c20) {
  // With c9 = 0.5, r = 0.009 * 0.25 = 0.00225. c20 = 0.5 points along +x and c20 = 0.75 along +y.
  const float r = 0.009f * std::pow(c9, 2.0f);
  const float theta = ((c20 - 0.5f) * 2.0f) * std::numbers::pi_v<float>;
  return {r * std::cos(theta), r * std::sin(theta)};
}

LcdValues lcdValues(float sceneMs, float width, float height) {
  LcdValues v{};
  // (1 - sin) / 2 runs from 0 to 1, so k runs from -0.1 to 0.475. At sceneMs 0, k = 0.5 * 0.575 -
  // 0.1 = 0.1875.
  const float k = ((1.0f - std::sin(sceneMs / 7000.0f)) * 0.5f) * 0.575f + (-0.1f);
  const float k1 = 1.0f - k;
  const float w = k1 - k;
  // w is the window's width in texture space. half * width therefore equals w / 2, which makes
  // halfpixel1.x independent of the resolution.
  const float p = w / width;
  const float half = p / 2.0f;
  v.resolution = {width, height};
  v.halfpixel1 = {half * width, half * height};
  v.halfpixel2 = {-half * width, 0.0f};
  v.halfpixel3 = {0.0f, -half * height};
  v.margin = k;
  const float a = sceneMs / 9000.0f;
  const auto turn = [a](float x, float y) { return lcdTurn(a, {x, y}); };
  // (k, k1) goes to screen corner (-1, -1), so texture t runs opposite to screen y. All four
  // corners are turned by a = sceneMs / 9000 radians.
  v.texCoords = {turn(k, k1), turn(k, k), turn(k1, k), turn(k1, k1)};
  return v;
}

Vec2 lcdTurn(float angle, Vec2 p) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  return {(-sa) * (p.y - 0.5f) + ca * (p.x - 0.5f) + 0.5f, sa * (p.x - 0.5f) + ca * (p.y - 0.5f) + 0.5f};
}

const LayerConstants szinesforgoConstants{"szines01.jpg", "mu1", muTracks, names::szinesforgo, 0.75f};
const LayerConstants szinesforgo2Constants{"moire02.jpg", "chi1", chiTracks, names::szinesforgo2, 0.85f};

LayerValues layerValues(const LayerConstants& layer, double angle, float a, float c) {
  const float turn = static_cast<float>(angle);
  LayerValues v{};
  // The turn is taken from the integrator's double; the window uses its float.
  v.rotationDegrees = static_cast<float>(2.5 * angle * static_cast<double>(57.29578f));
  // Grey scales with c^1.5: c = 0.25 gives layer.grey * 0.125.
  v.grey = layer.grey * std::pow(c, 1.5f);
  const float theta = -(1.73737f * turn);
  v.cx = 0.2f * std::cos(theta);
  v.cy = 0.2f * std::sin(theta);
  // The wander offsets are crossed: w grows with cy and h grows with cx.
  v.w = (1.0f + a) + 4.5f * v.cy;
  v.h = (1.0f + a) + 4.5f * v.cx;
  return v;
}

}  // namespace quill::show
