#pragma once
// The GL formats textures are stored in: the channel-count table for images,
// and the pixel types of generated textures with their colour conversion.
#include <GL/gl.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>
#include <tuple>

#include "util/layout.hpp"
#include "util/vec.hpp"

namespace quill::fw {

struct FormatPair {
  GLenum pixelFormat;
  GLenum internalFormat;
  bool operator==(const FormatPair&) const = default;
};

[[noreturn]] void failChannelCount(const char* count);

// (pixel format, internal format) for 1 to 4 channels, compared in the
// argument's own number type (2.5 matches nothing). Any other count is an
// UnmatchedCaseError.
template <class N>
FormatPair formatsForChannels(N n) {
  if (n == N(1)) return {GL_LUMINANCE, GL_LUMINANCE8};
  if (n == N(2)) return {GL_LUMINANCE_ALPHA, GL_LUMINANCE8_ALPHA8};
  if (n == N(3)) return {GL_RGB, GL_RGB8};
  if (n == N(4)) return {GL_RGBA, GL_RGBA8};
  failChannelCount(std::to_string(n).c_str());
}

namespace pixel_detail {

// scale * c + offset in single precision, rounded to nearest (ties to even)
// and reduced modulo 2^Bits. Out-of-range and non-finite colours wrap (or
// give 0) instead of converting out of range.
template <class U>
U wrapToUnsigned(float offset, float scale, float c) {
  const float x = static_cast<float>(static_cast<double>(offset) +
                                     static_cast<double>(scale) * static_cast<double>(c));
  const double r = std::nearbyint(static_cast<double>(x));
  if (!std::isfinite(r)) return 0;
  constexpr double modulus = static_cast<double>(std::uintmax_t{1} << (8 * sizeof(U)));
  double m = std::fmod(r, modulus);
  if (m < 0) m += modulus;
  return static_cast<U>(m);
}

inline std::uint8_t unsignedByte(float c) { return wrapToUnsigned<std::uint8_t>(0.0f, 255.45f, c); }
inline std::uint8_t signedByte(float c) { return wrapToUnsigned<std::uint8_t>(127.5f, 127.4f, c); }

}  // namespace pixel_detail

using Byte3 = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>;
using Byte4 = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>;
using Float4 = std::tuple<float, float, float, float>;

// Each pixel type: its stored value, the colour it is made from, its GL
// formats and the conversion.
struct RGBAFloatPixel {
  using Stored = Float4;
  using Color = Vec4;
  static constexpr GLenum format = GL_RGBA, internalFormat = GL_RGBA, dataType = GL_FLOAT;
  static Stored fromColor(Vec4 c) { return {c.x, c.y, c.z, c.w}; }
};

struct AlphaPixel {
  using Stored = std::uint8_t;
  using Color = float;
  static constexpr GLenum format = GL_ALPHA, internalFormat = GL_ALPHA8, dataType = GL_UNSIGNED_BYTE;
  static Stored fromColor(float c) { return pixel_detail::unsignedByte(c); }
};

struct RGBPixel {
  using Stored = Byte3;
  using Color = Vec3;
  static constexpr GLenum format = GL_RGB, internalFormat = GL_RGB8, dataType = GL_UNSIGNED_BYTE;
  static Stored fromColor(Vec3 c) {
    using pixel_detail::unsignedByte;
    return {unsignedByte(c.x), unsignedByte(c.y), unsignedByte(c.z)};
  }
};

struct RGBAPixel {
  using Stored = Byte4;
  using Color = Vec4;
  static constexpr GLenum format = GL_RGBA, internalFormat = GL_RGBA8, dataType = GL_UNSIGNED_BYTE;
  static Stored fromColor(Vec4 c) {
    using pixel_detail::unsignedByte;
    return {unsignedByte(c.x), unsignedByte(c.y), unsignedByte(c.z), unsignedByte(c.w)};
  }
};

struct SignedAlphaPixel {
  using Stored = std::uint8_t;
  using Color = float;
  static constexpr GLenum format = GL_ALPHA, internalFormat = GL_ALPHA8, dataType = GL_UNSIGNED_BYTE;
  static Stored fromColor(float c) { return pixel_detail::signedByte(c); }
};

struct SignedRGBPixel {
  using Stored = Byte3;
  using Color = Vec3;
  static constexpr GLenum format = GL_RGB, internalFormat = GL_RGB8, dataType = GL_UNSIGNED_BYTE;
  static Stored fromColor(Vec3 c) {
    using pixel_detail::signedByte;
    return {signedByte(c.x), signedByte(c.y), signedByte(c.z)};
  }
};

struct SignedRGBAPixel {
  using Stored = Byte4;
  using Color = Vec4;
  static constexpr GLenum format = GL_RGBA, internalFormat = GL_RGBA8, dataType = GL_UNSIGNED_BYTE;
  static Stored fromColor(Vec4 c) {
    using pixel_detail::signedByte;
    return {signedByte(c.x), signedByte(c.y), signedByte(c.z), signedByte(c.w)};
  }
};

struct SignedAlpha16Pixel {
  using Stored = std::uint16_t;
  using Color = float;
  static constexpr GLenum format = GL_ALPHA, internalFormat = GL_ALPHA16, dataType = GL_UNSIGNED_SHORT;
  static Stored fromColor(float c) {
    return pixel_detail::wrapToUnsigned<std::uint16_t>(32767.5f, 32767.45f, c);
  }
};

template <class P>
concept HasPixelFormat = HasFixedLayout<typename P::Stored> && requires(typename P::Color c) {
  { P::format } -> std::convertible_to<GLenum>;
  { P::internalFormat } -> std::convertible_to<GLenum>;
  { P::dataType } -> std::convertible_to<GLenum>;
  { P::fromColor(c) } -> std::same_as<typename P::Stored>;
};

template <HasPixelFormat P>
constexpr GLenum pixelFormat() { return P::format; }
template <HasPixelFormat P>
constexpr GLenum pixelInternalFormat() { return P::internalFormat; }
template <HasPixelFormat P>
constexpr GLenum pixelDataType() { return P::dataType; }
template <HasPixelFormat P>
typename P::Stored pixelFromColor(typename P::Color c) { return P::fromColor(c); }

}  // namespace quill::fw
