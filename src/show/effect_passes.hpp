#pragma once
// Ready-made full-screen effects: each makes its program current and sets its
// uniforms, so that it can be the action of a PostProcess step (the chain then
// draws the full-screen quad). Also the letterbox quad. The show calls none of
// them; of their programs only "copy" and "rgb" are built at start-up.
#include <string>

#include "util/vec.hpp"

namespace quill::show {

inline constexpr float offsetScale = 0.004f;

void copyEffect();
void alphaMultiplyEffect();
void offsetSampleEffect(float factor, float offset);
void blur16bMixEffect(float dry, float wet, Vec2 dv);
void blur16bEffect(float fade, Vec2 dv);
void blur16bPlainEffect(Vec2 dv);
void blur8Effect(Vec2 dv);
void rgbEffect(Vec2 dv);
void rainbowPowerEffect(Vec2 center, float power);

// The offset vectors are given in units of the width: y is stretched by 1.6.
Vec2 aspectScaled(Vec2 dv);

// Texture-coordinate margins (mx, my) that crop a picture of aspect 1.6 to a
// window of the given aspect: mx for wider windows, my for narrower ones.
Vec2 letterboxMargins(float windowAspect);

// The margins as printed: "(mx,my)" with each float in its shortest form.
std::string showMargins(Vec2 margins);

// Prints the margins of the current window and draws the full-screen quad with
// its texture coordinates inset by them.
void letterboxQuad();

}  // namespace quill::show
