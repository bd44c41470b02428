/*
 * Runs the colouring pass: selects the "szinezo" program, points its "tex" sampler at unit 0,
 * samples controllers 19 and 8 of the "beta" recording, turns the scene time and those two values
 * into the saturation boost and hue offset uniforms, and draws one flipped quad.
 */
#include <GL/gl.h>

#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "show/parts/draw_helpers.hpp"
#include "show/parts/pass_values.hpp"
#include "show/parts/passes.hpp"
#include "show/parts/samples.hpp"
#include "show/support.hpp"

namespace quill::show {

void szinezoPass(float sceneMs) {
  // The program must be current first, because the uniform calls below set values on whichever
  // program is in use.
  fw::useProgramByName("szinezo");
  fw::ext::glUniform1iARB(fw::uniformLocation("szinezo", "tex"), 0);
  // Sampled on every call, also during the ramp, so the cursors keep up.
  const auto beta = sampleExactly(betaTracks, "Pattern match failure in do expression at demo:598:2-18");
  const GLint boost = fw::uniformLocation("szinezo", names::boostSaturation);
  const SzinezoValues v = szinezoValues(sceneMs, beta[0], beta[1]);
  fw::ext::glUniform1fARB(boost, v.boostSaturation);
  fw::ext::glUniform1fARB(fw::uniformLocation("szinezo", names::hueOffset), v.hueOffset);
  glBegin(GL_QUADS);
  flippedQuad();
  glEnd();
}

}  // namespace quill::show
