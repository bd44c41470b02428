#pragma once
// What the lightmap display tests draw with, set up once per process: the
// test window, the noise tables and a noise texture made from them, the
// shared framebuffer, an overlay texture "halfgrey" (black on the left, half
// grey on the right) and the two lightmap textures.
#include <GL/gl.h>

#include "../common/gl_window.hpp"
#include "audio/noise.hpp"
#include "framework/glext.hpp"
#include "framework/texture.hpp"
#include "lightmaps/render_pass.hpp"
#include "state/cells.hpp"

namespace quill::test {

inline GLuint nearestTexture(int width, int height, GLenum format, const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_LUMINANCE ? GL_LUMINANCE8 : GL_RGB8, width, height, 0, format,
               GL_UNSIGNED_BYTE, pixels);
  return texture;
}

inline void useLightmapContext() {
  static const bool ready = [] {
    openTestWindow(320, 200, "lightmaps");
    audio::initNoiseTables();
    GLuint framebuffer = 0;
    fw::ext::glGenFramebuffersEXT(1, &framebuffer);
    state::framebufferVar().write(framebuffer);
    state::noiseTextureVar().write(nearestTexture(256, 256, GL_LUMINANCE, audio::noiseByteTable()));
    const unsigned char halfGrey[] = {0, 0, 0, 128, 128, 128};
    fw::textureRegistry().write({{"halfgrey", fw::Tex{nearestTexture(2, 1, GL_RGB, halfGrey), {2, 1}}}});
    lightmaps::createLightmapTextures();
    return true;
  }();
  (void)ready;
}

}  // namespace quill::test
