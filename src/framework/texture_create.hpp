#pragma once
// Creation of texture objects: fresh names, empty render targets, border,
// depth and one-dimensional textures. Each leaves its texture bound.
#include <GL/gl.h>

#include <cstdint>

#include "util/vec.hpp"

namespace quill::fw {

// Binds a freshly generated name to GL_TEXTURE_2D with linear filtering.
GLuint bindNewTexture(GLuint name);
GLuint newTexture();

// Unsigned-byte storage of the channel table's formats, no data.
GLuint createEmptyTexture(std::int32_t width, std::int32_t height, int channels);
GLuint createEmptyBorderTexture(Vec4 borderColor, std::int32_t width, std::int32_t height, int channels);
GLuint createDepthTexture(std::int32_t width, std::int32_t height);
GLuint createEmpty1DTexture(std::int32_t length, int channels);

// Linear or nearest filtering, both filters, on the bound texture of target.
void setTextureFilter(GLenum target, bool linear);

// Sets GL_UNPACK_ALIGNMENT for its lifetime and restores the old value.
class UnpackAlignment {
 public:
  explicit UnpackAlignment(GLint alignment);
  ~UnpackAlignment();
  UnpackAlignment(const UnpackAlignment&) = delete;
  UnpackAlignment& operator=(const UnpackAlignment&) = delete;

 private:
  GLint previous_ = 4;
};

// The largest unpack alignment (8, 4, 2 or 1) that divides a row length.
GLint rowAlignmentFor(std::int64_t rowBytes);

}  // namespace quill::fw
