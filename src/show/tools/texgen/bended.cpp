/*
 * Generates a square RGB PNG of a dusk skyline: a graded sky with sparse stars, a striped sun, a
 * row of towers with lit windows, and a neon grid receding below the horizon. writeBended samples
 * each pixel at its centre in [0,1) coordinates. pixel sends rows below the horizon to ground, and
 * paints the others as sky, then stars, sun and towers, each later layer over the earlier ones.
 */
#include "bended.hpp"

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <glm/glm.hpp>

namespace texgen {

namespace {

using glm::vec3;

constexpr int side = 512;
constexpr float horizon = 0.47f;  // rows are y, 0 at the top
constexpr int buildingColumns = 32;  // whole numbers of everything across the width keep it seamless
constexpr int gridColumns = 16;

// An integer pair hashed to [0, 1).
float hash01(int a, int b) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8DA6B343u ^ static_cast<std::uint32_t>(b) * 0xD8163841u;
  h = (h ^ (h >> 16)) * 0x7FEB352Du;
  h = (h ^ (h >> 15)) * 0x846CA68Bu;
  h ^= h >> 16;
  // The top 24 bits over 2^24, so the result never reaches 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

vec3 sky(float y) {
  const vec3 night(0.07f, 0.04f, 0.2f), dusk(0.5f, 0.1f, 0.42f), glow(0.98f, 0.5f, 0.26f);
  // k runs from 0 at the top to 1 at the horizon; e.g. y = 0.235 gives k = 0.5, five sixths of the
  // way from night to dusk.
  const float k = glm::clamp(y / horizon, 0.0f, 1.0f);
  return k < 0.6f ? glm::mix(night, dusk, k / 0.6f) : glm::mix(dusk, glow, (k - 0.6f) / 0.4f);
}

// A sun cut by horizontal gaps that widen towards the horizon.
bool sunCovers(float x, float y, vec3& colour) {
  const float cx = 0.5f, cy = 0.33f, radius = 0.15f;
  if (glm::length(glm::vec2(x - cx, y - cy)) > radius) return false;
  const float below = (y - cy) / radius;  // -1 at the top, 1 at the bottom
  // Only the lower half is cut, in five bands; each band's gap grows from 15% at the centre to 50%
  // at the bottom.
  if (below > 0.0f) {
    const float phase = glm::fract(below * 5.0f);
    if (phase < 0.15f + 0.35f * below) return false;
  }
  // Yellow at the top, pink at the bottom.
  colour = glm::mix(vec3(1.0f, 0.9f, 0.4f), vec3(0.98f, 0.3f, 0.5f), 0.5f + 0.5f * below);
  return true;
}

// Towers on the horizon, one per column, with lit windows.
bool towerCovers(float x, float y, vec3& colour) {
  const int column = static_cast<int>(x * buildingColumns) % buildingColumns;
  const float across = x * buildingColumns - std::floor(x * buildingColumns);
  const float left = 0.05f + 0.2f * hash01(column, 1), right = 0.95f - 0.2f * hash01(column, 2);
  // Towers rise 0.04 to 0.24 above the horizon; the product of two hashes makes short ones more
  // common.
  const float top = horizon - (0.04f + 0.17f * hash01(column, 3) * hash01(column, 4) + 0.03f * hash01(column, 5));
  if (across < left || across > right || y < top || y > horizon) return false;
  colour = vec3(0.05f, 0.04f, 0.12f);
  // Four window columns across each tower and 90 window rows per unit of height.
  const float wx = (across - left) / (right - left) * 4.0f;
  const float wy = (y - top) * 90.0f;
  const bool inWindow = glm::fract(wx) > 0.3f && glm::fract(wx) < 0.75f && glm::fract(wy) > 0.4f;
  // column * 8 keeps neighbouring towers' window hashes apart, since int(wx) stays within 0 to 4.
  const float lit = hash01(column * 8 + static_cast<int>(wx), static_cast<int>(wy));
  if (inWindow && lit > 0.45f)
    colour = lit > 0.85f ? vec3(0.35f, 0.9f, 0.95f) : vec3(1.0f, 0.78f, 0.38f);
  return true;
}

// The ground: a dark plain under a neon grid that runs to the horizon.
vec3 ground(float x, float y) {
  // Never zero, since pixel only calls this for y > horizon.
  const float depth = y - horizon;  // > 0
  const vec3 haze = glm::mix(vec3(0.55f, 0.18f, 0.3f), vec3(0.12f, 0.02f, 0.2f), glm::clamp(depth * 8.0f, 0.0f, 1.0f));
  const vec3 base = glm::mix(haze, vec3(0.2f, 0.05f, 0.32f), glm::clamp(depth * 2.0f - 0.2f, 0.0f, 1.0f));
  // x distance to the nearest multiple of 1/16; e.g. x = 0.5 gives 0, a line.
  const float across = std::fabs(glm::fract(x * gridColumns + 0.5f) - 0.5f) / gridColumns;
  // Rows at equal steps of 0.6 / depth; their distance in y grows with depth^2.
  const float along = (0.5f - std::fabs(glm::fract(0.6f / depth) - 0.5f)) * depth * depth / 0.6f;
  // Nearer lines are drawn thicker.
  const float width = 0.0015f + 0.004f * depth;
  const float lines = std::max(std::exp(-across * across / (width * width)), std::exp(-along * along / (width * width)));
  // Lines fade out near the horizon, reaching full strength at depth 1/12.
  return glm::mix(base, vec3(0.2f, 0.95f, 1.0f), lines * glm::clamp(depth * 12.0f, 0.0f, 1.0f));
}

vec3 pixel(float x, float y) {
  if (y > horizon) return ground(x, y);
  vec3 c = sky(y);
  // Stars only in the top quarter, in about 0.8% of the 1/256 cells.
  if (hash01(static_cast<int>(x * 256.0f), static_cast<int>(y * 256.0f)) > 0.992f && y < 0.25f)
    c = vec3(0.9f, 0.9f, 1.0f);
  vec3 layer;
  if (sunCovers(x, y, layer)) c = layer;
  if (towerCovers(x, y, layer)) c = layer;
  return c;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool writeBended(const std::string& path) {
  // Row-major, top row first, three bytes per pixel, matching the stride given to stbi_write_png.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(side) * side * 3);
  std::size_t at = 0;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      const vec3 c = pixel((static_cast<float>(i) + 0.5f) / side, (static_cast<float>(j) + 0.5f) / side);
      rgb[at++] = toByte(c.r);
      rgb[at++] = toByte(c.g);
      rgb[at++] = toByte(c.b);
    }
  // stbi_write_png returns 0 when it cannot write the file.
  if (stbi_write_png(path.c_str(), side, side, 3, rgb.data(), side * 3) == 0) {
    std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace texgen
