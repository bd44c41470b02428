#pragma once
// A GL context for the chain's tests: one small GLUT window per process
// (400x300, so the 16:10 picture is letterboxed to 400x250 at y = 25), the
// shared framebuffer, two RGBA render textures and a depth renderbuffer, all
// put into the cells the chain reads.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "framework/viewport.hpp"
#include "state/cells.hpp"
#include "gl_window.hpp"

namespace quill::test {

inline constexpr int windowWidth = 400;
inline constexpr int windowHeight = 300;
inline constexpr int pictureWidth = 400;   // design resolution of the window
inline constexpr int pictureHeight = 250;
inline constexpr int pictureBottom = 25;   // (300 - 250) / 2

using Rgb8 = std::array<int, 3>;

struct RenderTargets {
  GLuint framebuffer = 0;
  GLuint textureA = 0;
  GLuint textureB = 0;
  GLuint depth = 0;
};

inline GLuint newRenderTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pictureWidth, pictureHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  return texture;
}

// Creates the window and the targets once and fills the cells (again) on
// every call, so a test that emptied them gets them back.
inline const RenderTargets& renderTargets() {
  static const RenderTargets targets = [] {
    quill::test::openTestWindow(windowWidth, windowHeight, "postprocess");
    RenderTargets t;
    t.textureA = newRenderTexture();
    t.textureB = newRenderTexture();
    fw::ext::glGenFramebuffersEXT(1, &t.framebuffer);
    fw::ext::glGenRenderbuffersEXT(1, &t.depth);
    fw::ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, t.depth);
    fw::ext::glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT32, pictureWidth,
                                      pictureHeight);
    fw::ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    return t;
  }();
  state::renderTextureAVar().write(targets.textureA);
  state::renderTextureBVar().write(targets.textureB);
  state::framebufferVar().write(targets.framebuffer);
  state::depthBufferVar().write(targets.depth);
  fw::windowSizeVar().write({windowWidth, windowHeight});
  return targets;
}

inline void fillTexture(GLuint texture, Rgb8 c) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pictureWidth * pictureHeight) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>(c[0]);
    pixels[i + 1] = static_cast<std::uint8_t>(c[1]);
    pixels[i + 2] = static_cast<std::uint8_t>(c[2]);
    pixels[i + 3] = 255;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pictureWidth, pictureHeight, GL_RGBA,
                  GL_UNSIGNED_BYTE, pixels.data());
}

// The colour at the middle of a render texture.
inline Rgb8 textureCentre(GLuint texture) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pictureWidth * pictureHeight) * 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const std::size_t i =
      (static_cast<std::size_t>(pictureHeight / 2) * pictureWidth + pictureWidth / 2) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

// A pixel of the window's back buffer; (0, 0) is the lower left.
inline Rgb8 windowPixel(int x, int y) {
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
  fw::ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glReadBuffer(GL_BACK);
  std::array<std::uint8_t, 4> p{};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
  fw::ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(framebuffer));
  return {p[0], p[1], p[2]};
}

inline void clearWindow() {
  fw::ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The window of a fresh frame: targets made, window cleared, the per-frame GL
// state, the whole window as viewport.
inline void freshWindowFrame() {
  renderTargets();
  clearWindow();
  fw::resetGLState();
  glViewport(0, 0, windowWidth, windowHeight);
}

// Byte colours may be off by one after filtering or modulation.
inline void expectColour(Rgb8 actual, Rgb8 expected, const char* where) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(actual[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)], 1)
        << where << " channel " << k << ": got (" << actual[0] << "," << actual[1] << ","
        << actual[2] << ") want (" << expected[0] << "," << expected[1] << "," << expected[2]
        << ")";
  }
}

}  // namespace quill::test
