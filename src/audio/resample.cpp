/*
 * Each destination pixel maps to a fractional source position, k*(srcHeight-1)/dstHeight for rows
 * and likewise for columns. It blends the four surrounding source pixels per channel. For source
 * width 3 and destination width 2, pixel 1 maps to 1.0, so the last source column is never fully
 * reached.
 */
#include "audio/resample.hpp"

#include <cmath>
#include <cstddef>

namespace quill::audio {

void resampleBilinear(const std::uint8_t* src, int srcWidth, int srcHeight,
                      std::uint8_t* dst, int dstWidth, int dstHeight, int channels) {
  // The output buffer is left untouched in this case.
  if (dstWidth <= 0 || dstHeight <= 0 || channels <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
  const auto stride = static_cast<std::size_t>(srcWidth) * static_cast<std::size_t>(channels);
  const auto ch = static_cast<std::size_t>(channels);
  std::size_t out = 0;
  for (int k = 0; k < dstHeight; ++k) {
    float sy = static_cast<float>(k) * (static_cast<float>(srcHeight) - 1.0f) / static_cast<float>(dstHeight);
    float y0f = std::floor(sy);
    float fy = sy - y0f;
    auto y0 = static_cast<std::size_t>(y0f);
    // The neighbour below is clamped to the last row.
    std::size_t y1 = y0 + 1 < static_cast<std::size_t>(srcHeight) ? y0 + 1 : y0;
    const std::uint8_t* top = src + y0 * stride;
    const std::uint8_t* bottom = src + y1 * stride;
    for (int j = 0; j < dstWidth; ++j) {
      float sx = static_cast<float>(j) * (static_cast<float>(srcWidth) - 1.0f) / static_cast<float>(dstWidth);
      float x0f = std::floor(sx);
      float fx = sx - x0f;
      auto x0 = static_cast<std::size_t>(x0f);
      std::size_t x1 = x0 + 1 < static_cast<std::size_t>(srcWidth) ? x0 + 1 : x0;
      for (std::size_t c = 0; c < ch; ++c) {
        float a = top[x0 * ch + c];
        float b = top[x1 * ch + c];
        float d = bottom[x0 * ch + c];
        float e = bottom[x1 * ch + c];
        float value = (a * (1.0f - fx) + b * fx) * (1.0f - fy) + (d * (1.0f - fx) + e * fx) * fy;
        // The value is a weighted mean of bytes, so it stays within 0..255; lround rounds halves
        // away from zero, so 127.5 becomes 128.
        dst[out++] = static_cast<std::uint8_t>(std::lround(value) & 0xff);
      }
    }
  }
}

}  // namespace quill::audio
