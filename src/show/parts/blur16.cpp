/*
 * Runs the blur16 pass. It samples "gamma" controllers 9 and 20, turns them into the blur step dv
 * and draws the flipped full-screen quad over the source on unit 0.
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

void blur16Pass() {
  fw::useProgramByName("blur16");
  fw::ext::glUniform1iARB(fw::uniformLocation("blur16", "tex"), 0);
  // Any count other than two throws IoError with this text after tex is set but before dv is
  // written or anything is drawn.
  const auto gamma = sampleExactly("gamma", {9, 20}, "Pattern match failure in do expression at demo:804:2-12");
  const GLint dvLocation = fw::uniformLocation("blur16", names::dv);
  const Vec2 dv = blur16Dv(gamma[0], gamma[1]);
  fw::ext::glUniform2fARB(dvLocation, dv.x, dv.y);
  glBegin(GL_QUADS);
  flippedQuad();
  glEnd();
}

}  // namespace quill::show
