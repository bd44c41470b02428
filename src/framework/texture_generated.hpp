#pragma once
// Textures filled from functions: a one-dimensional strip from an index ->
// colour generator, and a cube map from a direction -> colour function.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/pixel_format.hpp"
#include "framework/texture_create.hpp"
#include "framework/texture_image.hpp"
#include "util/layout.hpp"
#include "util/vec.hpp"

namespace quill::fw {

enum class AxisSwap { Identity, SwapXZ, SwapYZ };

struct CubeFace {
  GLenum target;
  float s0, s1, s2;
  AxisSwap swap;
};

// +X, -X, +Y, -Y, +Z, -Z, oriented as GL samples cube faces.
inline constexpr std::array<CubeFace, 6> cubeMapFaceTable = {{
    {GL_TEXTURE_CUBE_MAP_POSITIVE_X, +1, -1, -1, AxisSwap::SwapXZ},
    {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, -1, +1, -1, AxisSwap::SwapXZ},
    {GL_TEXTURE_CUBE_MAP_POSITIVE_Y, +1, +1, +1, AxisSwap::SwapYZ},
    {GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, -1, +1, -1, AxisSwap::SwapYZ},
    {GL_TEXTURE_CUBE_MAP_POSITIVE_Z, +1, +1, -1, AxisSwap::Identity},
    {GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, -1, -1, -1, AxisSwap::Identity},
}};

inline Vec3 applySwap(AxisSwap swap, Vec3 d) {
  switch (swap) {
    case AxisSwap::SwapXZ: return {d.z, d.y, d.x};
    case AxisSwap::SwapYZ: return {d.x, d.z, d.y};
    case AxisSwap::Identity: break;
  }
  return d;
}

// The unit direction through texel (row i, column j) of a face of size n,
// with corner texels at the face's corners (no half-texel inset). A face of
// size 1 has no spread: its texel looks along the face's own axis.
inline Vec3 cubeTexelDirection(const CubeFace& face, std::int32_t n, std::int32_t i, std::int32_t j) {
  const float h = 0.5f * (static_cast<float>(n) - 1.0f);
  const float u = face.s1 * (static_cast<float>(j) - h);
  const float v = face.s2 * (static_cast<float>(i) - h);
  const float w = face.s0 * h;
  const float lengthSquared = u * u + v * v + w * w;
  if (!(lengthSquared > 0.0f)) return applySwap(face.swap, Vec3(0.0f, 0.0f, face.s0));
  const float r = 1.0f / std::sqrt(lengthSquared);
  return applySwap(face.swap, Vec3(u * r, v * r, w * r));
}

// The packed stored pixels of one face, element i * n + j.
template <HasPixelFormat P, class F>
std::vector<std::byte> cubeFacePixels(const CubeFace& face, std::int32_t n, F&& f) {
  using Stored = typename P::Stored;
  const std::int32_t side = n > 0 ? n : 0;
  std::vector<std::byte> buffer(checkedImageBytes(side, side, static_cast<std::int64_t>(layoutSize<Stored>())));
  for (std::int32_t i = 0; i < side; ++i) {
    for (std::int32_t j = 0; j < side; ++j) {
      writeElement(buffer.data(), static_cast<std::size_t>(i) * static_cast<std::size_t>(side) + j,
                   pixelFromColor<P>(f(cubeTexelDirection(face, side, i, j))));
    }
  }
  return buffer;
}

// The packed stored pixels g(0) .. g(n - 1).
template <HasPixelFormat P, class G>
std::vector<std::byte> generatedPixels(std::int32_t n, G&& g) {
  using Stored = typename P::Stored;
  const std::int32_t length = n > 0 ? n : 0;
  std::vector<std::byte> buffer(checkedImageBytes(length, 1, static_cast<std::int64_t>(layoutSize<Stored>())));
  for (std::int32_t i = 0; i < length; ++i) writeElement(buffer.data(), static_cast<std::size_t>(i), pixelFromColor<P>(g(i)));
  return buffer;
}

template <HasPixelFormat P, class G>
GLuint createGenerated1DTexture(G&& generator, std::int32_t length, bool linear) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_1D, name);
  setTextureFilter(GL_TEXTURE_1D, linear);
  const std::vector<std::byte> pixels = generatedPixels<P>(length, generator);
  // A single row: no row stride to get wrong, but keep the unpack state known.
  UnpackAlignment alignment(1);
  glTexImage1D(GL_TEXTURE_1D, 0, static_cast<GLint>(pixelInternalFormat<P>()), length, 0, pixelFormat<P>(),
               pixelDataType<P>(), pixels.data());
  return name;
}

template <HasPixelFormat P, class F>
GLuint createGeneratedCubeMap(std::int32_t faceSize, F&& function, bool linear) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_CUBE_MAP, name);
  setTextureFilter(GL_TEXTURE_CUBE_MAP, linear);
  // Rows are packed; 3-byte pixels give rows GL's default alignment would pad.
  UnpackAlignment alignment(
      rowAlignmentFor(static_cast<std::int64_t>(faceSize) * static_cast<std::int64_t>(layoutSize<typename P::Stored>())));
  for (const CubeFace& face : cubeMapFaceTable) {
    const std::vector<std::byte> pixels = cubeFacePixels<P>(face, faceSize, function);
    glTexImage2D(face.target, 0, static_cast<GLint>(pixelInternalFormat<P>()), faceSize, faceSize, 0,
                 pixelFormat<P>(), pixelDataType<P>(), pixels.data());
  }
  return name;
}

}  // namespace quill::fw
