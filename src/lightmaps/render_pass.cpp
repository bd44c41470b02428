/*
 * Runs one render-to-texture pass into a lightmap texture. It saves the viewport, sets a
 * 1024-square viewport with the unit orthographic projection, and attaches the chosen texture to
 * the shared framebuffer. It then clears the texture, runs the caller's drawing, lays the optional
 * noise and darkening films over the result, and restores the window state. The target texture is
 * read from a state cell that createLightmapTextures fills, so that call must come before a pass.
 */
#include "lightmaps/render_pass.hpp"

#include <array>
#include <GL/glext.h>

#include "audio/binding.hpp"
#include "framework/screenshot.hpp"
#include "framework/texture.hpp"
#include "lightmaps/screen_quads.hpp"
#include "lightmaps/shared.hpp"
#include "state/cells.hpp"
#include "state/misc.hpp"

namespace quill::lightmaps {
namespace {

// Index 0 holds the first lightmap texture and index 1 the second.
Cell<GLuint>& targetCell(bool secondTarget) { return state::lightmapTextureVars()[secondTarget ? 1 : 0]; }

// The darkening film's texture offset before its wrap-around.
Vec2 darkeningOffset(float sceneMs) { return {0.0001f * sceneMs, 0.3f - 0.00017f * sceneMs}; }

// The films bind their texture before they blend, and leave texturing on for
// the pass to turn off once at the end.
void noiseFilm(float level, float sceneMs, Immediate& gl) {
  const GLuint noise = state::noiseTextureVar().read();
  gl.enable(GL_TEXTURE_2D);
  gl.bindTexture2D(noise);
  gl.enable(GL_BLEND);
  // GL_ONE, GL_ONE adds the textured quad onto the picture, whose colour is grey at the given
  // level.
  gl.blendFunc(GL_ONE, GL_ONE);
  gl.color3(level, level, level);
  emitTexturedQuad(gl, noiseOrigin(sceneMs), 4.0f);
  gl.disable(GL_BLEND);
}

// Each pixel becomes destination - source (1 - source): mid-grey darkens by a
// quarter, black and white leave the picture as it is.
void darkeningFilm(const std::string& name, float sceneMs, Immediate& gl) {
  const GLuint texture = fw::findTexture(name).tex_object;
  gl.enable(GL_TEXTURE_2D);
  gl.bindTexture2D(texture);
  gl.enable(GL_BLEND);
  gl.color4(1.0f, 1.0f, 1.0f, 1.0f);
  gl.blendEquation(GL_FUNC_REVERSE_SUBTRACT_EXT);
  // The blend equation stays in effect for every later blend, including the drawers' additive
  // ones. It is therefore set back to add once the quad is drawn.
  gl.blendFunc(GL_ONE_MINUS_SRC_COLOR, GL_ONE);
  emitTexturedQuad(gl, darkeningOrigin(sceneMs), 1.0f);
  gl.disable(GL_BLEND);
  gl.blendEquation(GL_FUNC_ADD_EXT);
}

}  // namespace

void createLightmapTextures() {
  // Only empty cells get a texture, so calling this before every pass creates each texture once.
  for (Cell<GLuint>& cell : state::lightmapTextureVars())
    if (!cell.filled()) cell.write(fw::createEmptyTexture(lightmapSide, lightmapSide, 4));
}

Vec2 darkeningOrigin(float sceneMs) {
  const Vec2 offset = darkeningOffset(sceneMs);
  return {state::fracPart(offset.x), state::fracPart(offset.y)};
}

void renderLightmapTexture(float noiseLevel, bool secondTarget, const std::optional<std::string>& overlayName,
                           const std::function<void()>& draw, Immediate& gl) {
  gl.disable(GL_CULL_FACE);
  const std::array<GLint, 4> viewport = gl.viewport();
  gl.setViewport(0, 0, lightmapSide, lightmapSide);
  gl.disable(GL_DEPTH_TEST);
  gl.matrixMode(GL_PROJECTION);
  gl.loadMatrix(unitOrthoMatrix());
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  const GLuint framebuffer = state::framebufferVar().read();
  const GLuint target = targetCell(secondTarget).read();
  gl.bindFramebuffer(framebuffer);
  // The chosen texture becomes colour attachment 0. Renderbuffer 0 leaves no depth attachment,
  // which matches the depth test being off.
  gl.framebufferTexture2D(GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, target, 0);
  gl.framebufferRenderbuffer(GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
  gl.useNoProgram();
  gl.clear(GL_COLOR_BUFFER_BIT);
  gl.color3(1.0f, 1.0f, 1.0f);
  draw();
  // Both films share this one reading, so their offsets are taken at the same moment.
  const float sceneMs = audio::sceneTimeMs();
  // Reset after draw, whatever program the drawing left in use, before the films are drawn.
  gl.useNoProgram();
  if (noiseLevel > 0.0f) noiseFilm(noiseLevel, sceneMs, gl);
  if (overlayName) darkeningFilm(*overlayName, sceneMs, gl);
  gl.disable(GL_TEXTURE_2D);
  gl.setViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // Binding 0 returns drawing to the window. The depth test is switched on with GL_LESS for
  // whatever draws next.
  gl.bindFramebuffer(0);
  gl.enable(GL_DEPTH_TEST);
  gl.depthFunc(GL_LESS);
}

std::vector<unsigned char> readLightmapPixels(bool secondTarget) {
  return fw::readTexturePixels(targetCell(secondTarget).read(), lightmapSide, lightmapSide);
}

}  // namespace quill::lightmaps
