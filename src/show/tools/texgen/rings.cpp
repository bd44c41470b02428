#include "compositions.hpp"
#include "layers.hpp"

namespace texgen {
namespace {

constexpr float pi = 0.5f * twoPi;

// Cracks or rays along radii, one or none in each of `sectors` equal sectors,
// starting `rMin` or more texels from the centre; each keeps off its sector's
// borders, so no border cuts an edge.
struct RadialLayer {
  int sectors;
  float presence, rMin, rSpread, lengthMin, lengthSpread, width, jitter;
  std::uint32_t salt;
};

// Signed distance in texels to the crack of the sector at angle a, radius r.
float radialDistance(float r, float a, const RadialLayer& layer, std::uint32_t seed) {
  seed += layer.salt;
  const float sector = twoPi / static_cast<float>(layer.sectors);
  const int k = static_cast<int>(std::floor((a + pi) / sector)) % layer.sectors;
  if (lattice(k, 0, seed) >= layer.presence) return 1e9f;
  const float r0 = layer.rMin + layer.rSpread * lattice(k, 1, seed);
  const float r1 = r0 + layer.lengthMin + layer.lengthSpread * lattice(k, 2, seed);
  if (r < r0 - 1.0f || r > r1 + 1.0f) return 1e9f;
  const float centre = (static_cast<float>(k) + 0.5f + layer.jitter * (lattice(k, 3, seed) - 0.5f)) * sector - pi;
  const float across = r * std::sin(a - centre);
  // Wider outwards, pointed at both ends.
  const float half = 0.5f * sector * r;
  const float taper = smoothstep(r0, r0 + 25.0f, r) * (1.0f - smoothstep(r1 - 40.0f, r1, r));
  const float halfWidth = (0.6f + layer.width * lattice(k, 4, seed) * half) * taper - 1.2f * (1.0f - taper);
  return std::fabs(across) - halfWidth;
}

float ringCoordinate(float x, float y, std::uint32_t seed) {
  const float cx = 0.27f * static_cast<float>(photoSize), cy = 0.29f * static_cast<float>(photoSize);
  const float r = std::hypot(x - cx, y - cy);
  const float a = std::atan2(y - cy, x - cx);
  const float wobble = 14.0f * (fbm(2.0f * std::cos(a) + 5.0f, 2.0f * std::sin(a) + 5.0f, seed) - 0.5f);
  return r + wobble * std::min(1.0f, r / 80.0f);
}

}  // namespace

Rgb rings(const Photo& photo, float x, float y) {
  const float cx = 0.27f * static_cast<float>(photoSize), cy = 0.29f * static_cast<float>(photoSize);
  const float r = std::hypot(x - cx, y - cy);
  const float a = std::atan2(y - cy, x - cx);
  const float w = ringCoordinate(x, y, photo.seed + 1);
  const float gradient = std::hypot(ringCoordinate(x + 0.5f, y, photo.seed + 1) - ringCoordinate(x - 0.5f, y, photo.seed + 1),
                                    ringCoordinate(x, y + 0.5f, photo.seed + 1) - ringCoordinate(x, y - 0.5f, photo.seed + 1));
  // Each ring turns from light early wood to dark late wood outwards.
  const Rgb early = mix(photo.dominant, photo.second, 0.6f);
  const Rgb late = photo.dominant * 0.3f;
  const auto colourOf = [&](int id, float f) {
    return mix(early * (0.85f + 0.35f * lattice(id, 1, photo.seed)), late, smoothstep(0.4f, 0.95f, f));
  };
  const Layered ring = layered(w, 1.0f / std::max(gradient, 0.2f), 20.0f, photo.seed, colourOf);
  Rgb c = ring.colour * (0.85f + 0.3f * fbm(x / 6.0f, y / 6.0f, photo.seed + 2, 2));
  const RadialLayer rays{120, 0.5f, 90.0f, 150.0f, 20.0f, 70.0f, 0.0f, 0.0f, 100};
  c = mix(c, mix(photo.second, Rgb{1, 1, 1}, 0.2f) * 0.85f, 0.6f * coverage(radialDistance(r, a, rays, photo.seed)));
  const RadialLayer cracks{48, 0.4f, 70.0f, 200.0f, 50.0f, 250.0f, 0.3f, 0.3f, 200};
  c = mix(c, c * 0.15f, coverage(radialDistance(r, a, cracks, photo.seed)));
  c = mix(c, late * 0.5f, coverage(r - 5.0f));  // the pith
  return c;
}

}  // namespace texgen
