#include "lightmaps/render_pass.hpp"

#include <array>
#include <glm/gtc/type_ptr.hpp>

#include "audio/binding.hpp"
#include "framework/glext.hpp"
#include "framework/screenshot.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "lightmaps/immediate.hpp"
#include "lightmaps/screen_quads.hpp"
#include "lightmaps/shared.hpp"
#include "state/cells.hpp"
#include "state/misc.hpp"

namespace quill::lightmaps {
namespace {

namespace ext = fw::ext;

Cell<GLuint>& targetCell(bool secondTarget) { return state::lightmapTextureVars()[secondTarget ? 1 : 0]; }

// The darkening film's texture offset before its wrap-around.
Vec2 darkeningOffset(float sceneMs) { return {0.0001f * sceneMs, 0.3f - 0.00017f * sceneMs}; }

void noiseFilm(float level, float sceneMs, Immediate& gl) {
  gl.enable(GL_BLEND);
  gl.blendFunc(GL_ONE, GL_ONE);
  drawNoiseQuadAt(Vec3(1.0f), 0.0f, level, sceneMs, gl);
}

// Each pixel becomes destination - source (1 - source): mid-grey darkens by a
// quarter, black and white leave the picture as it is.
void darkeningFilm(const std::string& name, float sceneMs, Immediate& gl) {
  const GLuint texture = fw::findTexture(name).tex_object;
  gl.enable(GL_BLEND);
  gl.color4(1.0f, 1.0f, 1.0f, 1.0f);
  ext::glBlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT_EXT);
  gl.blendFunc(GL_ONE_MINUS_SRC_COLOR, GL_ONE);
  drawScrolledTextureV(texture, darkeningOffset(sceneMs), gl);
  gl.disable(GL_BLEND);
  ext::glBlendEquationEXT(GL_FUNC_ADD_EXT);
}

}  // namespace

void createLightmapTextures() {
  for (Cell<GLuint>& cell : state::lightmapTextureVars())
    if (!cell.filled()) cell.write(fw::createEmptyTexture(lightmapSide, lightmapSide, 4));
}

Vec2 darkeningOrigin(float sceneMs) {
  const Vec2 offset = darkeningOffset(sceneMs);
  return {state::fracPart(offset.x), state::fracPart(offset.y)};
}

void renderLightmapTexture(float noiseLevel, bool secondTarget, const std::optional<std::string>& overlayName,
                           const std::function<void()>& draw) {
  Immediate& gl = immediateGl();
  glDisable(GL_CULL_FACE);
  std::array<GLint, 4> viewport{};
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  glViewport(0, 0, lightmapSide, lightmapSide);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(glm::value_ptr(unitOrthoMatrix()));
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLuint framebuffer = state::framebufferVar().read();
  const GLuint target = targetCell(secondTarget).read();
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, target, 0);
  ext::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
  fw::useNoProgram();
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1.0f, 1.0f, 1.0f);
  draw();
  const float sceneMs = audio::sceneTimeMs();
  fw::useNoProgram();
  if (noiseLevel > 0.0f) noiseFilm(noiseLevel, sceneMs, gl);
  if (overlayName) darkeningFilm(*overlayName, sceneMs, gl);
  glDisable(GL_TEXTURE_2D);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

std::vector<unsigned char> readLightmapPixels(bool secondTarget) {
  return fw::readTexturePixels(targetCell(secondTarget).read(), lightmapSide, lightmapSide);
}

}  // namespace quill::lightmaps
