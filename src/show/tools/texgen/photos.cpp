#include "photos.hpp"

#include "compositions.hpp"

namespace texgen {
namespace {

// Signed distance in texels to the box [x0, x1] x [y0, y1].
float boxDistance(float x, float y, float x0, float y0, float x1, float y1) {
  const float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
  return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

// Signed distance in texels to the F whose box has its lower left corner at
// (x0, y0): a stem, a top arm and a shorter middle arm.
float markDistance(float x, float y, float x0, float y0) {
  const float w = markWidth * static_cast<float>(photoSize), h = markHeight * static_cast<float>(photoSize);
  const float u = x - x0, v = y - y0;
  const float stem = boxDistance(u, v, 0, 0, 0.3f * w, h);
  const float top = boxDistance(u, v, 0, 0.76f * h, w, h);
  const float middle = boxDistance(u, v, 0, 0.38f * h, 0.75f * w, 0.6f * h);
  return std::min({stem, top, middle});
}

Rgb composition(const Photo& photo, float x, float y) {
  switch (photo.composition) {
    case Composition::Streaks: return streaks(photo, x, y);
    case Composition::Stones: return stones(photo, x, y);
    case Composition::Terraces: return terraces(photo, x, y);
    case Composition::Rings: return rings(photo, x, y);
  }
  return {};
}

// Luminance pulled away from mid-grey by `contrast`: a power curve below it,
// so dark stays above black, and a straight line above it, which develop()
// then compresses. Hue stays.
Rgb stretch(Rgb c, float contrast) {
  constexpr float pivot = 0.4f;
  const float l = luminance(c);
  if (l <= 0.0f) return c;
  const float wanted = l < pivot ? pivot * std::pow(l / pivot, contrast) : pivot + contrast * (l - pivot);
  return c * (wanted / l);
}

// Lightness above a knee is compressed smoothly towards a ceiling, so that
// edges in light places keep their soft ramps and nothing but the mark comes
// near the mark's white. A colour then brighter than the screen shows keeps
// its hue and lightness by turning towards white.
Rgb develop(Rgb c) {
  const float knee = 0.6f, ceiling = 0.85f;
  const float l = luminance(c);
  if (l > knee) {
    const float wanted = knee + (ceiling - knee) * (1.0f - std::exp(-(l - knee) / (ceiling - knee)));
    c = c * (wanted / l);
  }
  const float top = std::max({c.r, c.g, c.b});
  if (top <= 1.0f) return c;
  const float wanted = luminance(c);
  c = c * (1.0f / top);
  const float have = luminance(c);
  return mix(c, Rgb{1, 1, 1}, std::clamp((wanted - have) / (1.0f - have), 0.0f, 1.0f));
}

}  // namespace

Rgb photoPixel(const Photo& photo, float s, float t) {
  const float size = static_cast<float>(photoSize);
  const Rgb c = develop(stretch(composition(photo, s * size, t * size) * photo.exposure, photo.contrast));
  const float d = markDistance(s * size, t * size, photo.markS * size, photo.markT * size);
  // A dark outline a few texels wide sets the white F apart from any ground.
  const float outline = 0.012f * size;
  const Rgb outlined = mix(c, {0.05f, 0.05f, 0.05f}, 0.85f * coverage(d - outline));
  return mix(outlined, {0.97f, 0.97f, 0.97f}, coverage(d));
}

}  // namespace texgen
