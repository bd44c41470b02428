/*
 * Runs the lcd pass. It forces nearest filtering on the bound source texture and selects the lcd
 * program. It fills the program's resolution and three half-pixel offsets from lcdValues, then
 * draws a quad whose texture coordinates are the zoomed, turned window, corner by corner.
 */
#include <GL/gl.h>

#include <cstddef>

#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/viewport.hpp"
#include "show/parts/pass_values.hpp"
#include "show/parts/passes.hpp"
#include "show/support.hpp"

namespace quill::show {

void lcdPass(float sceneMs) {
  // The uniforms are derived from the design resolution, not from the current window size.
  const auto size = fw::designResolution<float>();
  // The filters belong to the source texture and stay nearest after the pass.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  fw::useProgramByName("lcd");
  const LcdValues v = lcdValues(sceneMs, size.width, size.height);
  fw::ext::glUniform1iARB(fw::uniformLocation("lcd", "tex"), 0);
  fw::ext::glUniform2fARB(fw::uniformLocation("lcd", names::resolution), v.resolution.x, v.resolution.y);
  fw::ext::glUniform2fARB(fw::uniformLocation("lcd", names::halfpixel1), v.halfpixel1.x, v.halfpixel1.y);
  fw::ext::glUniform2fARB(fw::uniformLocation("lcd", names::halfpixel2), v.halfpixel2.x, v.halfpixel2.y);
  fw::ext::glUniform2fARB(fw::uniformLocation("lcd", names::halfpixel3), v.halfpixel3.x, v.halfpixel3.y);
  glBegin(GL_QUADS);
  // texCoords[i] belongs to lcdCorners[i]. lcdValues builds texCoords in the same corner order, so
  // a shared index pairs each texture coordinate with its screen corner.
  for (std::size_t i = 0; i < lcdCorners.size(); ++i) {
    glTexCoord2f(v.texCoords[i].x, v.texCoords[i].y);
    glVertex2f(lcdCorners[i].x, lcdCorners[i].y);
  }
  glEnd();
}

}  // namespace quill::show
