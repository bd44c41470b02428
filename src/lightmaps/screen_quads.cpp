/*
 * Covers the [-1, 1] square with textured quads through the Immediate wrapper; every draw ends in
 * emitTexturedQuad, which varies only the texture window's origin and span. The noise draws take
 * their origin from scene time through the shared noise table, the scrolled draws from a caller's
 * offset cut to its fractional part, and the V and White variants only unpack a Vec2 or Vec3 or
 * pass white.
 */
#include "lightmaps/screen_quads.hpp"

#include <cmath>

#include "audio/binding.hpp"
#include "framework/texture.hpp"
#include "lightmaps/shared.hpp"
#include "state/cells.hpp"
#include "state/misc.hpp"

namespace quill::lightmaps {

// With span 1 the texture appears once; span 4 covers four texture widths each way, since only the
// coordinates scale while the vertices stay at the square's corners.
void emitTexturedQuad(Immediate& gl, Vec2 o, float d) {
  gl.begin(GL_QUADS);
  gl.texCoord2(o.x, o.y + d);
  gl.vertex2(-1.0f, -1.0f);
  gl.texCoord2(o.x, o.y);
  gl.vertex2(-1.0f, 1.0f);
  gl.texCoord2(o.x + d, o.y);
  gl.vertex2(1.0f, 1.0f);
  gl.texCoord2(o.x + d, o.y + d);
  gl.vertex2(1.0f, -1.0f);
  gl.end();
}

Vec2 noiseOrigin(float sceneMs) {
  const float n1 = noiseValue(roundToInt(sceneMs + 333.0f));
  const float n2 = noiseValue(roundToInt(3.7f * sceneMs + 517.0f));
  return {n1, n2};
}

void drawNoiseQuad(Vec3 colour, float zoom, float brightness, Immediate& gl) {
  const float sceneMs = audio::sceneTimeMs();
  const GLuint noise = state::noiseTextureVar().read();
  gl.enable(GL_TEXTURE_2D);
  gl.bindTexture2D(noise);
  gl.color3(colour.x * brightness, colour.y * brightness, colour.z * brightness);
  const Vec2 origin = noiseOrigin(sceneMs);
  // zoom 0 gives span 4, zoom 0.75 gives span 1, and zoom 1 gives span 0, where every corner
  // samples the same texture point.
  emitTexturedQuad(gl, origin, (1.0f - zoom) * 4.0f);
  gl.disable(GL_BLEND);
}

void drawWhiteNoiseQuad(float zoom, float brightness, Immediate& gl) {
  drawNoiseQuad(Vec3(1.0f), zoom, brightness, gl);
}

void drawScrolledTexture(GLuint texture, float u, float v, Immediate& gl) {
  gl.enable(GL_TEXTURE_2D);
  gl.bindTexture2D(texture);
  emitTexturedQuad(gl, {state::fracPart(u), state::fracPart(v)}, 1.0f);
  gl.disable(GL_TEXTURE_2D);
}

void drawScrolledTextureV(GLuint texture, Vec2 offset, Immediate& gl) {
  drawScrolledTexture(texture, offset.x, offset.y, gl);
}

void drawTintedNamedTexture(float r, float g, float b, const std::string& name, float u, float v, Immediate& gl) {
  gl.color3(r, g, b);
  drawScrolledTexture(fw::findTexture(name).tex_object, u, v, gl);
}

void drawTintedNamedTextureV(Vec3 colour, const std::string& name, Vec2 offset, Immediate& gl) {
  drawTintedNamedTexture(colour.x, colour.y, colour.z, name, offset.x, offset.y, gl);
}

void drawWhiteNamedTextureV(const std::string& name, Vec2 offset, Immediate& gl) {
  drawTintedNamedTextureV(Vec3(1.0f), name, offset, gl);
}

}  // namespace quill::lightmaps
