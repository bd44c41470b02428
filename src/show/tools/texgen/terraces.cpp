#include "compositions.hpp"
#include "layers.hpp"

namespace texgen {
namespace {

// The height along the layers: they rise gently to the right and wave.
float warp(float x, std::uint32_t seed) {
  return 0.1f * x + 9.0f * std::sin(twoPi * (1.5f * x / static_cast<float>(photoSize) + 0.2f)) +
         30.0f * (fbm(x / 70.0f, 3.7f, seed) - 0.5f);
}

}  // namespace

Rgb terraces(const Photo& photo, float x, float y) {
  const float w = y + warp(x, photo.seed + 1);
  const float slope = warp(x + 0.5f, photo.seed + 1) - warp(x - 0.5f, photo.seed + 1);
  const auto colourOf = [&photo](int id, float f) {
    // Neighbouring layers share a slowly changing lightness; each layer is
    // lit along its upper lip.
    const float group = valueNoise(static_cast<float>(id) / 5.0f, 0.5f, photo.seed + 2);
    const float tone = (0.5f + 0.4f * group) * (0.45f + 0.9f * lattice(id, 1, photo.seed));
    const Rgb hue = mix(photo.dominant, photo.second, lattice(id, 2, photo.seed));
    return hue * (tone * (0.7f + 0.5f * f));
  };
  const Layered layer = layered(w, 1.0f / std::hypot(1.0f, slope), 26.0f, photo.seed, colourOf);
  // Fine grain along the layers, and pits.
  const float grain = fbm(x / 45.0f, w / 5.0f, photo.seed + 5, 2);
  const float pits = fbm(x / 6.0f, y / 6.0f, photo.seed + 6, 2);
  Rgb c = layer.colour * ((0.8f + 0.4f * grain) * (0.9f + 0.2f * pits));
  // Dark seams along some of the edges.
  if (lattice(layer.edgeId, 3, photo.seed) < 0.45f) {
    const float halfWidth = 0.5f + 0.9f * lattice(layer.edgeId, 4, photo.seed);
    c = mix(c, c * 0.25f, coverage(layer.edge - halfWidth));
  }
  return c;
}

}  // namespace texgen
