#pragma once
// What the full-screen passes and the additive layers write, as pure functions
// of the scene time and the controller values they sample.
#include <array>

#include "show/support.hpp"
#include "util/vec.hpp"

namespace quill::show {

// "szinezo": a ramp over the first 8 beats, then controllers 8 and 19 of "beta".
struct SzinezoValues {
  float boostSaturation;
  float hueOffset;
};
SzinezoValues szinezoValues(float sceneMs, float c19, float c8);

// "blur16": length 0.009 * c9^2, direction one full turn over c20.
Vec2 blur16Dv(float c9, float c20);

// "lcd": a zoom that breathes with the scene time and a slow turn.
struct LcdValues {
  Vec2 resolution;
  Vec2 halfpixel1, halfpixel2, halfpixel3;
  float margin;                   // k: the window runs from k to 1 - k
  std::array<Vec2, 4> texCoords;  // for the corners (-1,-1), (-1,1), (1,1), (1,-1)
};
inline constexpr std::array<Vec2, 4> lcdCorners{Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}};
LcdValues lcdValues(float sceneMs, float width, float height);
// A point of texture space turned by angle about the centre (0.5, 0.5).
Vec2 lcdTurn(float angle, Vec2 p);

// The additive layers: a window of the layer texture turning and wandering.
struct LayerConstants {
  const char* texture;
  const char* rateRecording;
  TrackSelection shape;  // controllers 12 and 13
  const char* integrator;
  float grey;
};
extern const LayerConstants szinesforgoConstants;
extern const LayerConstants szinesforgo2Constants;

struct LayerValues {
  float rotationDegrees;  // about z, applied to the modelview matrix
  float grey;             // glColor3f(grey, grey, grey)
  float cx, cy, w, h;     // the texture window
};
// angle from the layer's integrator; a, c from controllers 12 and 13.
LayerValues layerValues(const LayerConstants& layer, double angle, float a, float c);

}  // namespace quill::show
