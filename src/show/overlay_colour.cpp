#include "show/overlay_colour.hpp"

#include <GL/gl.h>

#include <cmath>

namespace quill::show {

namespace {

// Hue sector 0..6 from degrees, wrapped so that negative hues count down from 360.
float hueSector(float hue) {
  if (!std::isfinite(hue)) return 0.0f;
  float h = std::fmod(hue, 360.0f);
  if (h < 0.0f) h += 360.0f;
  return h / 60.0f;
}

// The RGB of chroma c at a hue, before the common offset is added.
Rgb chromaAtHue(float hue, float chroma) {
  const float sector = hueSector(hue);
  const float x = chroma * (1.0f - std::fabs(std::fmod(sector, 2.0f) - 1.0f));
  switch (static_cast<int>(sector)) {
    case 0: return {chroma, x, 0.0f};
    case 1: return {x, chroma, 0.0f};
    case 2: return {0.0f, chroma, x};
    case 3: return {0.0f, x, chroma};
    case 4: return {x, 0.0f, chroma};
    default: return {chroma, 0.0f, x};
  }
}

Rgb offsetBy(Rgb c, float m) { return {c.red + m, c.green + m, c.blue + m}; }

}  // namespace

Rgb toRGB(const Rgb& colour) { return colour; }

Rgb toRGB(const HslDegrees& colour) {
  const float chroma =
      (1.0f - std::fabs(2.0f * colour.lightness - 1.0f)) * colour.saturation;
  return offsetBy(chromaAtHue(colour.hue, chroma), colour.lightness - chroma / 2.0f);
}

Rgb toRGB(const HsvDegrees& colour) {
  const float chroma = colour.value * colour.saturation;
  return offsetBy(chromaAtHue(colour.hue, chroma), colour.value - chroma);
}

void colorRGB(const Rgb& colour) { glColor3f(colour.red, colour.green, colour.blue); }

void colorRGBA(const Rgb& colour, float alpha) {
  glColor4f(colour.red, colour.green, colour.blue, alpha);
}

}  // namespace quill::show
