/*
 * Builds seeded test pictures and line textures of the view's size, binds them to texture units,
 * and draws them through a named program. bindOn always returns to unit 0, so later binds and
 * uniform writes are not sent to another unit by mistake. drawThrough resets the matrices and
 * clears the view. It then uses the program, runs the caller's uniform writes while that program
 * is current, draws one quad, releases the program and reads the view back.
 */
#pragma once
// Test pictures drawn straight through a program: a texture of the view's size
// mapped texel for texel onto the view, so a pass that changes nothing gives
// back the source bytes exactly.
#include <GL/gl.h>

#include <cstdint>
#include <functional>

#include "../common/assets_gl_context.hpp"
#include "../common/image.hpp"
#include "framework/glext.hpp"
#include "framework/shader.hpp"

namespace quill::test {

// A busy RGBA picture: gradients and hashed noise, different per seed.
inline Pixels testPicture(std::uint32_t seed) {
  // There are four bytes per pixel: RGBA.
  Pixels p(static_cast<std::size_t>(viewWidth) * viewHeight * 4);
  for (int y = 0; y < viewHeight; ++y)
    for (int x = 0; x < viewWidth; ++x) {
      // The coordinates and the seed are mixed by multiplies and xors, and a shift-xor and one
      // more multiply spread the bits.
      std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u) ^
                        (seed * 83492791u);
      h = (h ^ (h >> 13)) * 0x5bd1e995u;
      const std::size_t at = (static_cast<std::size_t>(y) * viewWidth + static_cast<std::size_t>(x)) * 4;
      // Half a gradient (0..127) plus 7 hash bits peaks at 254, so the byte never wraps. Green
      // does the same vertically with bits 8..14, and blue takes bits 16..23.
      p[at] = static_cast<std::uint8_t>(x * 255 / (viewWidth - 1) / 2 + (h & 127));
      p[at + 1] = static_cast<std::uint8_t>(y * 255 / (viewHeight - 1) / 2 + ((h >> 8) & 127));
      p[at + 2] = static_cast<std::uint8_t>((h >> 16) & 255);
      p[at + 3] = 255;
    }
  return p;
}

inline GLuint uploadPicture(const Pixels& pixels, GLint filter) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Rows are read tightly packed, with no padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewWidth, viewHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Clamping keeps GL_LINEAR from mixing edge texels with the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

inline GLuint uploadLine(std::uint32_t seed) {
  // One RGBA texel per view row. Each byte is bits 24..31 of its index times a constant times seed
  // + 1.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(viewHeight) * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(((i + 1) * 2654435761u * (seed + 1)) >> 24);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_1D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA8, viewHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  // Nearest filtering lets each texel be read as stored.
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return tex;
}

inline void bindOn(GLenum unit, GLenum target, GLuint tex) {
  fw::ext::glActiveTextureARB(unit);
  glBindTexture(target, tex);
  // Leaving unit 0 active keeps plain glBindTexture calls on unit 0.
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
}

// Identity matrices and the quad -1..1 with texture coordinates 0..1.
inline Pixels drawThrough(const std::string& program, const std::function<void()>& setUniforms) {
  // With identity matrices, the −1..1 quad covers the viewport exactly.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With depth testing and blending off, the view holds only the program's output over transparent
  // black.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  fw::useProgramByName(program);
  // Uniform writes reach the program in use, so they must come after useProgramByName.
  setUniforms();
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-1, -1);
  glTexCoord2f(0, 1);
  glVertex2f(-1, 1);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(1, 0);
  glVertex2f(1, -1);
  glEnd();
  fw::useNoProgram();
  return readView();
}

}  // namespace quill::test
