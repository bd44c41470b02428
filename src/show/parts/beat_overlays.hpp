#pragma once
// Flat translucent colours laid over the whole picture drawn so far: the white
// beat flash and the darkening, and their variants. Each sets the 2D state,
// blends one untextured quad with the source alpha and switches blending off.
#include "show/overlay_colour.hpp"

namespace quill::show {

// Alpha of a pulse of strength k and envelope p: (k * p) * p.
float pulseAlpha(float strength, float envelope);

void darkOverlay(float alpha);                                      // (0, 0, 0, a)
void colorOverlay(float r, float g, float b, float strength, float envelope);
void colorOverlay(const Rgb& colour, float strength, float envelope);
void whiteOverlay(float alpha);                                     // (1, 1, 1, a)
void whitePulseOverlay(float strength, float envelope);
void darkOverlaySquare(float x);                                    // alpha x * x
void darkOverlayOneMinusSquare(float x);                            // alpha 1 - x * x

}  // namespace quill::show
