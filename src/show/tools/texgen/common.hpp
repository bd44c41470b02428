#pragma once
// Colours and noise the texture generators share. Every value is a function
// of its arguments only, so every run writes the same pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace texgen {

inline constexpr float twoPi = 6.28318530718f;

struct Rgb {
  float r, g, b;
};

inline Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

inline float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
inline float smoothstep(float e0, float e1, float x) { return smooth(std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f)); }

// The share of a texel inside a shape whose signed distance at the texel is d
// texels (negative inside). The ramp spans about two texels, so every edge
// has texels in between and shows no stair steps when magnified.
inline float coverage(float d) { return 1.0f - smoothstep(-1.1f, 1.1f, d); }

inline float luminance(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A hash of an integer lattice point to [0, 1).
inline float lattice(int x, int y, std::uint32_t seed) {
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

inline float valueNoise(float x, float y, std::uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = smooth(x - static_cast<float>(ix));
  const float fy = smooth(y - static_cast<float>(iy));
  const float top = lattice(ix, iy, seed) * (1 - fx) + lattice(ix + 1, iy, seed) * fx;
  const float bottom = lattice(ix, iy + 1, seed) * (1 - fx) + lattice(ix + 1, iy + 1, seed) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Octaves of value noise, in [0, 1); each octave is half the size of the one
// before, so the finest detail is 1 / 2^(octaves - 1) of a lattice cell.
inline float fbm(float x, float y, std::uint32_t seed, int octaves = 4) {
  float sum = 0, amplitude = 0.5f, norm = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint32_t>(octave));
    norm += amplitude;
    x *= 2.03f;
    y *= 2.03f;
    amplitude *= 0.5f;
  }
  return sum / norm;
}

inline Rgb hsv(float h, float s, float v) {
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

}  // namespace texgen
