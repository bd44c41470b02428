#pragma once
// The show's GL context (assets_gl_context.hpp) with what the band layer needs
// beyond it: the line texture that start-up creates and, while a test asks for
// it, "bended.png" from the real archive in the texture registry (start-up
// itself never registers it, and other tests rely on that).
#include <gtest/gtest.h>

#include "../common/assets_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "framework/texture.hpp"
#include "show/draw_state.hpp"
#include "show/support.hpp"
#include "state/cells.hpp"

namespace quill::test {

inline GLuint lineTexture() {
  static const GLuint texture = fw::createEmpty1DTexture(viewHeight, 4);
  return texture;
}

inline fw::Tex bendedPicture() {
  static const fw::Tex picture = fw::loadTexture(fw::dataMemberName(show::names::bendedTexture));
  return picture;
}

inline void setBendedRegistered(bool registered) {
  fw::textureRegistry().modify([&](fw::TextureMap map) {
    if (registered) {
      map[show::names::bendedTexture] = bendedPicture();
    } else {
      map.erase(show::names::bendedTexture);
    }
    return map;
  });
}

// The per-frame state, the 2D box over the whole view, cleared to black.
class BandGlTest : public ShowGlTest {
 protected:
  void SetUp() override {
    ShowGlTest::SetUp();
    state::lineTextureVar().write(lineTexture());
    fw::resetGLState();
    glViewport(0, 0, viewWidth, viewHeight);
    show::overlay2D();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void TearDown() override { setBendedRegistered(false); }
};

// The bytes of the line texture as GL holds them.
inline std::vector<std::uint8_t> lineTextureBytes() {
  GLint width = 0;
  fw::ext::glActiveTextureARB(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, state::lineTextureVar().read());
  glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
  return bytes;
}

}  // namespace quill::test
