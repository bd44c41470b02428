#pragma once
// Fixed values the show parts share: the names they look things up by, the
// texture state they write, and three small operations of the scrolling line
// layer (which the show itself does not draw).
#include <GL/gl.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "util/vec.hpp"

namespace quill::show {

// --- Name literals ---
namespace names {
inline constexpr const char* bendedTexture = "bended.png";  // not loaded at start-up
// Uniforms of "lcd", "blur16" and "szinezo".
inline constexpr const char* halfpixel1 = "halfpixel1";
inline constexpr const char* halfpixel2 = "halfpixel2";
inline constexpr const char* halfpixel3 = "halfpixel3";
inline constexpr const char* resolution = "resolution";
inline constexpr const char* dv = "dv";
inline constexpr const char* hueOffset = "hue_offset";
inline constexpr const char* boostSaturation = "boost_saturation";
// Rate integrators.
inline constexpr const char* rotspeed = "rotspeed";
inline constexpr const char* innerrotspeed = "innerrotspeed";
inline constexpr const char* szinesforgo = "szinesforgo";
inline constexpr const char* szinesforgo2 = "szinesforgo2";
}  // namespace names

// A recording and the controllers sampled from it, in the order given.
struct TrackSelection {
  const char* recording;
  std::array<int, 2> controllers;
  int count;  // 1 or 2 of the controllers above
  std::vector<int> controllerList() const;
};
inline constexpr TrackSelection almaTracks{"alma", {22, 21}, 2};
inline constexpr TrackSelection deltaTracks{"delta", {13, 0}, 1};
inline constexpr TrackSelection betaTracks{"beta", {19, 8}, 2};
inline constexpr TrackSelection muTracks{"mu", {12, 13}, 2};
inline constexpr TrackSelection chiTracks{"chi", {12, 13}, 2};

// --- Texture-state accessors: write-only, on the active texture unit ---
struct TextureFilter {
  GLint minification;
  GLint magnification;
};
void setBinding2D(std::optional<GLuint> texture);  // none binds texture 0
void setFilter2D(TextureFilter filter);
void setBinding1D(std::optional<GLuint> texture);
void setFilter1D(TextureFilter filter);

// --- The line layer's operations ---
// The wrap-around offset in [0, 1] of phase c moving at v cycles per 8000 ms
// at time t (ms): frac(c + (t / 8000) * v), in that order of operations.
float scrollOffset(float t, float v, float c);

// A first-order lag front to back: y = 0.3 x + 0.7 previous, per component.
// The initial value is consulted only for a non-empty list.
std::vector<Vec4> smoothColors(Vec4 initial, const std::vector<Vec4>& colours);

// Five draws, each uniform in [-0.003, 0.003] from the general-purpose generator.
using JitterDraw = std::function<float()>;
const std::array<JitterDraw, 5>& jitterDraws();
// Runs the five draws in order.
std::array<float, 5> runJitterDraws();

}  // namespace quill::show
