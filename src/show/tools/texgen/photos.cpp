#include "photos.hpp"

namespace texgen {
namespace {

bool insideMark(float s, float t, float s0, float t0) {
  const float u = (s - s0) / markWidth, v = (t - t0) / markHeight;
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  const bool stem = u < 0.3f;
  const bool topBar = v > 0.76f;
  const bool middleBar = v > 0.38f && v < 0.6f && u < 0.75f;
  return stem || topBar || middleBar;
}

// Thin lines where the noise crosses its middle: veins a few texels wide,
// about `frequency` of them across the photo.
float veins(float s, float t, float frequency, std::uint32_t seed) {
  const float ridge = 1.0f - std::fabs(2.0f * fbm(frequency * s, frequency * t, seed) - 1.0f);
  return smoothstep(0.9f, 0.985f, ridge);
}

// Dots of 1.5 to 4 texels in two of three cells of a grid of 14 texels, light
// or dark by a hash.
float specks(float s, float t, std::uint32_t seed) {
  const float cells = 512.0f / 14.0f;
  const float x = s * cells, y = t * cells;
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float cx = 0.2f + 0.6f * lattice(ix, iy, seed), cy = 0.2f + 0.6f * lattice(ix, iy, seed + 1);
  const float radius = (1.5f + 2.5f * lattice(ix, iy, seed + 2)) / 14.0f;
  const float d = std::hypot(x - static_cast<float>(ix) - cx, y - static_cast<float>(iy) - cy) / radius;
  const float dot = lattice(ix, iy, seed + 4) < 0.65f ? 1.0f - smoothstep(0.6f, 1.0f, d) : 0.0f;
  return lattice(ix, iy, seed + 3) < 0.5f ? -dot : dot;
}

}  // namespace

Rgb photoPixel(const Photo& photo, float s, float t) {
  const float y = 1.0f - t;  // picture coordinate, 0 at the top
  const float hill = 0.5f + 0.06f * std::sin(twoPi * (1.3f * s + 0.1f)) +
                     0.12f * (fbm(3.0f * s, 0.5f, photo.seed + 11) - 0.5f);
  Rgb c{};
  if (y < hill) {
    // Sky: light tint of the dominant colour with streaks of cloud.
    const float cloud = smoothstep(0.45f, 0.8f, fbm(4.0f * s, 14.0f * t, photo.seed + 21));
    const Rgb tint = mix(photo.dominant, Rgb{1, 1, 1}, 0.2f);
    c = mix(tint * (0.75f + 0.25f * y / hill), Rgb{0.92f, 0.92f, 0.92f}, 0.45f * cloud);
  } else {
    // Ground: the dominant colour shaded by noise of 3 to 25 texels, patches
    // of the second hue, dark veins and light or dark specks.
    const float coarse = fbm(20.0f * s, 20.0f * t, photo.seed) - 0.5f;
    const float fine = fbm(60.0f * s, 60.0f * t, photo.seed + 61) - 0.5f;
    const float shade = photo.exposure * (0.74f + 1.1f * coarse + 1.0f * fine - 0.25f * (y - hill));
    const float patch = smoothstep(0.5f, 0.62f, fbm(6.0f * s, 6.0f * t, photo.seed + 31));
    c = mix(photo.dominant, photo.second, patch) * shade;
    c = mix(c, c * 0.3f, std::max(veins(s, t, 9.0f, photo.seed + 41), veins(s, t, 23.0f, photo.seed + 71)));
    const float speck = specks(s, t, photo.seed + 51);
    c = speck > 0 ? mix(c, mix(photo.dominant, Rgb{1, 1, 1}, 0.5f), 0.8f * speck) : c * (1.0f + 0.7f * speck);
  }
  if (insideMark(s, t, photo.markS, photo.markT)) return {0.97f, 0.97f, 0.97f};
  const float pad = 0.012f;
  if (insideMark(s - pad, t, photo.markS, photo.markT) || insideMark(s + pad, t, photo.markS, photo.markT) ||
      insideMark(s, t - pad, photo.markS, photo.markT) || insideMark(s, t + pad, photo.markS, photo.markT))
    return mix(c, {0.05f, 0.05f, 0.05f}, 0.85f);
  return c;
}

}  // namespace texgen
