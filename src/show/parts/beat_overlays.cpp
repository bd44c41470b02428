/*
 * Lays flat full-screen colours over the picture. Each public function chooses an RGB and an alpha
 * and passes them to flatOverlay. flatOverlay sets the 2D state, blends one untextured quad by
 * source alpha and switches blending off again. 2D texturing stays disabled after any overlay.
 */
#include "show/parts/beat_overlays.hpp"

#include <GL/gl.h>

#include "show/draw_state.hpp"
#include "show/parts/draw_helpers.hpp"

namespace quill::show {

namespace {

// Values outside 0..1 go to GL unchanged; the fixed-function pipeline clamps.
void flatOverlay(float r, float g, float b, float alpha) {
  overlay2D();
  glEnable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(r, g, b, alpha);
  drawPlainQuad();
  glDisable(GL_BLEND);
}

}  // namespace

// The envelope is applied twice. Strength 1.25 with envelope 0.5 gives 1.25 * 0.5 * 0.5 = 0.3125,
// so the overlay fades faster than the envelope does.
float pulseAlpha(float strength, float envelope) { return (strength * envelope) * envelope; }

void darkOverlay(float alpha) { flatOverlay(0.0f, 0.0f, 0.0f, alpha); }

void colorOverlay(float r, float g, float b, float strength, float envelope) {
  flatOverlay(r, g, b, pulseAlpha(strength, envelope));
}

void colorOverlay(const Rgb& colour, float strength, float envelope) {
  colorOverlay(colour.red, colour.green, colour.blue, strength, envelope);
}

void whiteOverlay(float alpha) { flatOverlay(1.0f, 1.0f, 1.0f, alpha); }

void whitePulseOverlay(float strength, float envelope) {
  whiteOverlay(pulseAlpha(strength, envelope));
}

void darkOverlaySquare(float x) { darkOverlay(x * x); }

void darkOverlayOneMinusSquare(float x) { darkOverlay(1.0f - x * x); }

}  // namespace quill::show
