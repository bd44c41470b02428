/*
 * Creates and configures GL texture objects: names are generated, bound, given filtering and wrap
 * modes, and allocated with no pixel data. Each creator leaves its texture bound to its target,
 * and UnpackAlignment scopes the unpack row alignment for uploads made elsewhere.
 */
#include "framework/texture_create.hpp"

#include "framework/pixel_format.hpp"

namespace quill::fw {
namespace {

GLuint generateTextureName() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}

void setClampST(GLenum target) {
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP);
}

}  // namespace

void setTextureFilter(GLenum target, bool linear) {
  // One filter for both minification and magnification; neither is a mipmap mode, so level 0 alone
  // makes the texture usable.
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
}

GLuint bindNewTexture(GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  // Linear is the default; callers wanting nearest override it after this.
  setTextureFilter(GL_TEXTURE_2D, true);
  return name;
}

GLuint newTexture() { return bindNewTexture(generateTextureName()); }

GLuint createEmptyTexture(std::int32_t width, std::int32_t height, int channels) {
  const GLuint name = newTexture();
  setClampST(GL_TEXTURE_2D);
  const auto formats = formatsForChannels(channels);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(formats.internalFormat), width, height, 0, formats.pixelFormat,
               GL_UNSIGNED_BYTE, nullptr);
  return name;
}

GLuint createEmptyBorderTexture(Vec4 borderColor, std::int32_t width, std::int32_t height, int channels) {
  const GLuint name = newTexture();
  const auto formats = formatsForChannels(channels);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(formats.internalFormat), width, height, 1, formats.pixelFormat,
               GL_UNSIGNED_BYTE, nullptr);
  const GLfloat color[4] = {borderColor.x, borderColor.y, borderColor.z, borderColor.w};
  // With clamp-to-border wrapping on both axes, samples outside [0, 1] return this colour.
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, color);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  return name;
}

GLuint createDepthTexture(std::int32_t width, std::int32_t height) {
  const GLuint name = newTexture();
  setClampST(GL_TEXTURE_2D);
  // 32-bit depth storage, allocated with no data for later rendering into.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  return name;
}

GLuint createEmpty1DTexture(std::int32_t length, int channels) {
  const GLuint name = generateTextureName();
  glBindTexture(GL_TEXTURE_1D, name);
  setTextureFilter(GL_TEXTURE_1D, true);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  const auto formats = formatsForChannels(channels);
  glTexImage1D(GL_TEXTURE_1D, 0, static_cast<GLint>(formats.internalFormat), length, 0, formats.pixelFormat,
               GL_UNSIGNED_BYTE, nullptr);
  return name;
}

UnpackAlignment::UnpackAlignment(GLint alignment) {
  // The current value is saved before the new one is set; copying is deleted so the destructor
  // restores it exactly once.
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

UnpackAlignment::~UnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, previous_); }

GLint rowAlignmentFor(std::int64_t rowBytes) {
  // Tries 8 first: 12 gives 4, 6 gives 2, 9 gives 1, and 0 gives 8 since 0 % 8 is 0.
  for (GLint a : {8, 4, 2}) {
    if (rowBytes % a == 0) return a;
  }
  return 1;
}

}  // namespace quill::fw
