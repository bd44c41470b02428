// Writes the show's stand-in textures as JPEG files into one folder:
//   a.jpg .. d.jpg  photo-like pictures, each with its own dominant colour and
//                   a mark that no flip or turn maps onto itself;
//   szines01.jpg    a colourful pattern that tiles without seams;
//   moire02.jpg     a moire pattern from two gratings that tiles without seams.
// Every pixel is a function of its position only, so every run writes the same
// bytes.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bended.hpp"

namespace {

constexpr float twoPi = 6.28318530718f;

struct Rgb {
  float r, g, b;
};

Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// A hash of an integer lattice point to [0, 1).
float lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float valueNoise(float x, float y, std::uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = smooth(x - static_cast<float>(ix));
  const float fy = smooth(y - static_cast<float>(iy));
  const float top = lattice(ix, iy, seed) * (1 - fx) + lattice(ix + 1, iy, seed) * fx;
  const float bottom = lattice(ix, iy + 1, seed) * (1 - fx) + lattice(ix + 1, iy + 1, seed) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Four octaves of value noise, in [0, 1).
float fbm(float x, float y, std::uint32_t seed) {
  float sum = 0, amplitude = 0.5f, norm = 0;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint32_t>(octave));
    norm += amplitude;
    x *= 2.03f;
    y *= 2.03f;
    amplitude *= 0.5f;
  }
  return sum / norm;
}

Rgb hsv(float h, float s, float v) {
  h = (h - std::floor(h)) * 6.0f;
  const int sector = std::min(5, static_cast<int>(h));
  const float f = h - static_cast<float>(sector);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

// The mark: a capital F in image coordinates (x right, y down, both 0..1)
// inside the box [x0, x0 + 0.16] x [y0, y0 + 0.24].
bool insideMark(float x, float y, float x0, float y0) {
  const float u = (x - x0) / 0.16f, v = (y - y0) / 0.24f;
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  const bool stem = u < 0.3f;
  const bool topBar = v < 0.22f;
  const bool middleBar = v > 0.42f && v < 0.6f && u < 0.75f;
  return stem || topBar || middleBar;
}

struct Photo {
  const char* name;
  Rgb dominant;
  std::uint32_t seed;
  float markX, markY;  // top-left corner of the mark
};

// A landscape in one colour: brighter sky, a rolling hill line, textured
// ground, a few soft blobs of light, and the white mark with a dark outline.
Rgb photoPixel(const Photo& photo, float x, float y) {
  const float sky = 1.0f - 0.35f * y;
  const float hill = 0.55f + 0.08f * std::sin(twoPi * (1.3f * x + 0.1f)) +
                     0.1f * (fbm(3.0f * x, 0.5f, photo.seed + 11) - 0.5f);
  const float ground = y > hill ? 0.72f : 1.0f;
  const float texture = 0.75f + 0.5f * fbm(6.0f * x, 6.0f * y, photo.seed);
  float light = 0;
  for (int i = 0; i < 6; ++i) {
    const float bx = lattice(i, 1, photo.seed + 5), by = lattice(i, 2, photo.seed + 5);
    const float radius = 0.04f + 0.05f * lattice(i, 3, photo.seed + 5);
    const float d = std::hypot(x - bx, y - by) / radius;
    light += 0.25f * std::max(0.0f, 1.0f - d * d);
  }
  Rgb c = photo.dominant * (sky * ground * texture) + Rgb{light, light, light};
  if (insideMark(x, y, photo.markX, photo.markY)) return {0.97f, 0.97f, 0.97f};
  const float pad = 0.012f;
  if (insideMark(x - pad, y, photo.markX, photo.markY) || insideMark(x + pad, y, photo.markX, photo.markY) ||
      insideMark(x, y - pad, photo.markX, photo.markY) || insideMark(x, y + pad, photo.markX, photo.markY))
    return mix(c, {0.05f, 0.05f, 0.05f}, 0.85f);
  return c;
}

// Seamless: hue and brightness are built from whole periods over the tile.
Rgb szinesPixel(float x, float y) {
  const float wave = 0.15f * std::sin(twoPi * (2 * x + y)) + 0.12f * std::sin(twoPi * (3 * y - x)) +
                     0.08f * std::cos(twoPi * (5 * x + 4 * y));
  const float hue = x + y + wave;
  const float value = 0.8f + 0.2f * std::sin(twoPi * (x - 2 * y));
  const float saturation = 0.85f + 0.15f * std::cos(twoPi * (4 * x));
  return hsv(hue, saturation, value);
}

// Two gratings of thin dark lines at slightly different pitch and angle: where
// their lines coincide the picture is light, where they interleave it is dark,
// so broad moire bands run across the fine lines. Whole periods over the tile
// make it seamless.
float thinLines(float phase) {
  const float c = 0.5f + 0.5f * std::cos(twoPi * phase);
  const float c4 = c * c * c * c;
  return 1.0f - c4 * c4 * c4;
}

Rgb moirePixel(float x, float y) {
  const float v = thinLines(40 * x + 3 * y) * thinLines(40 * x - 2 * y);
  return {0.92f * v, 0.95f * v, v};
}

std::uint8_t toByte(float v) {
  const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
  return static_cast<std::uint8_t>(scaled);
}

bool writeImage(const std::string& path, int size, const std::function<Rgb(float, float)>& pixel) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      const Rgb c = pixel(static_cast<float>(i) / static_cast<float>(size),
                          static_cast<float>(j) / static_cast<float>(size));
      const std::size_t at = (static_cast<std::size_t>(j) * static_cast<std::size_t>(size) + static_cast<std::size_t>(i)) * 3;
      bytes[at] = toByte(c.r);
      bytes[at + 1] = toByte(c.g);
      bytes[at + 2] = toByte(c.b);
    }
  }
  if (stbi_write_jpg(path.c_str(), size, size, 3, bytes.data(), 92) == 0) {
    std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texgen <output folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::array<Photo, 4> photos{{
      {"a.jpg", {0.86f, 0.22f, 0.16f}, 101, 0.18f, 0.28f},
      {"b.jpg", {0.2f, 0.75f, 0.26f}, 202, 0.62f, 0.3f},
      {"c.jpg", {0.2f, 0.34f, 0.88f}, 303, 0.24f, 0.48f},
      {"d.jpg", {0.9f, 0.78f, 0.14f}, 404, 0.58f, 0.5f},
  }};
  bool ok = true;
  for (const Photo& p : photos)
    ok = writeImage(folder + p.name, 512, [&p](float x, float y) { return photoPixel(p, x, y); }) && ok;
  ok = writeImage(folder + "szines01.jpg", 256, szinesPixel) && ok;
  ok = writeImage(folder + "moire02.jpg", 512, moirePixel) && ok;
  ok = texgen::writeBended(folder + "bended.png") && ok;
  return ok ? 0 : 1;
}
