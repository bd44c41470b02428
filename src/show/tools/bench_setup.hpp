#pragma once
// How the benchmark programs start: their two count arguments, a window of
// the show's test size with the GL extensions loaded, and render textures
// that sample as the post-processing chain samples its sources.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "framework/viewport.hpp"
#include "util/output.hpp"

namespace quill::bench {

inline constexpr int width = 1280;
inline constexpr int height = 800;

// A whole number from 1 to 100000, or nothing.
inline bool parseCount(const char* text, int& out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(text, &used);
    if (used != std::string(text).size() || v < 1 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Up to two counts from the command line in place of their defaults; false,
// after the usage line "usage: <program> [<first>] [<second>] ...", when the
// arguments are not that.
inline bool readCounts(int argc, char** argv, const char* program, const char* firstName, int& first,
                       const char* secondName, int& second) {
  if (argc <= 3 && (argc < 2 || parseCount(argv[1], first)) && (argc < 3 || parseCount(argv[2], second)))
    return true;
  printErrorLine(std::string("usage: ") + program + " [" + firstName + "] [" + secondName +
                 "] (whole numbers from 1 to 100000)");
  return false;
}

inline void openWindow(int& argc, char** argv, const char* title) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_ALPHA | GLUT_DEPTH | GLUT_DOUBLE);
  glutInitWindowSize(width, height);
  glutCreateWindow(title);
  fw::loadExtensions();
  fw::windowSizeVar().write({width, height});
}

// An RGBA texture of the window's size, filled from `pixels` when given,
// linear and clamped like the chain's sources; left bound.
inline GLuint newRenderTexture(const std::vector<std::uint8_t>* pixels = nullptr) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  fw::setTextureWrap(GL_TEXTURE_2D, GL_CLAMP);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels ? pixels->data() : nullptr);
  return texture;
}

}  // namespace quill::bench
