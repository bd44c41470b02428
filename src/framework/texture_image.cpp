/*
 * Size checks and resampling for decoded 8-bit images. checkedImageBytes bounds width times height
 * times channels before any buffer is sized, and nextPowerOfTwo picks target sizes.
 * resampleCentreAligned does per-channel bilinear resampling from axisTaps' per-axis indices and
 * weights, and powerOfTwoImage joins these.
 */
#include "framework/texture_image.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "util/errors.hpp"

namespace quill::fw {
namespace {

// One axis of the resampling: for every destination index the two source
// indices and the weight of the second.
struct AxisTap {
  std::int32_t lo;
  std::int32_t hi;
  float weight;
};

std::vector<AxisTap> axisTaps(std::int32_t oldSize, std::int32_t newSize) {
  std::vector<AxisTap> taps(static_cast<std::size_t>(newSize));
  const double scale = static_cast<double>(oldSize) / static_cast<double>(newSize);
  const double last = static_cast<double>(oldSize - 1);
  for (std::int32_t i = 0; i < newSize; ++i) {
    // Centre alignment maps destination centre i + 0.5 into source texels, clamped to the edges.
    // With old 3 and new 4 the scale is 0.75: i = 1 gives 0.625 (lo 0, hi 1, weight 0.625), and i
    // = 3 gives 2.125, clamped to 2 (lo 2, hi 2).
    const double pos = std::clamp((i + 0.5) * scale - 0.5, 0.0, last);
    const auto lo = static_cast<std::int32_t>(std::floor(pos));
    const std::int32_t hi = std::min(lo + 1, oldSize - 1);
    taps[static_cast<std::size_t>(i)] = {lo, hi, static_cast<float>(pos - lo)};
  }
  return taps;
}

}  // namespace

std::size_t checkedImageBytes(std::int64_t width, std::int64_t height, std::int64_t channels) {
  // Each factor and partial product is checked by division, so no int64 product overflows; 65536 x
  // 65536 x 1 exceeds the int32 limit and throws.
  constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
  if (width < 0 || height < 0 || channels < 0 || width > limit || height > limit || channels > limit ||
      (width != 0 && height > limit / width) ||
      (width * height != 0 && channels > limit / (width * height))) {
    throw IoError("image too large: " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                  std::to_string(channels));
  }
  return static_cast<std::size_t>(width * height * channels);
}

std::int32_t nextPowerOfTwo(std::int32_t n) {
  // 2^30 is the largest int32 power of two: 5 gives 8, and 8 stays 8.
  if (n < 1 || n > (std::int32_t{1} << 30)) {
    throw InternalError("nextPowerOfTwo: " + std::to_string(n) + " is out of range");
  }
  std::int32_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

DecodedImage resampleCentreAligned(const DecodedImage& source, std::int32_t newWidth, std::int32_t newHeight) {
  const std::size_t sourceBytes = checkedImageBytes(source.width, source.height, source.channels);
  if (source.pixels.size() < sourceBytes) throw InternalError("resampleCentreAligned: pixel buffer too short");
  DecodedImage out;
  out.width = newWidth;
  out.height = newHeight;
  out.channels = source.channels;
  out.pixels.resize(checkedImageBytes(newWidth, newHeight, source.channels));
  // With nothing to sample, or nothing to fill, the output is returned all zero.
  if (out.pixels.empty() || sourceBytes == 0) {
    std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
    return out;
  }

  const auto xs = axisTaps(source.width, newWidth);
  const auto ys = axisTaps(source.height, newHeight);
  const std::size_t c = static_cast<std::size_t>(source.channels);
  const std::size_t sourceStride = static_cast<std::size_t>(source.width) * c;
  const std::uint8_t* src = source.pixels.data();
  std::uint8_t* dst = out.pixels.data();
  for (const AxisTap& y : ys) {
    const std::uint8_t* top = src + static_cast<std::size_t>(y.lo) * sourceStride;
    const std::uint8_t* bottom = src + static_cast<std::size_t>(y.hi) * sourceStride;
    for (const AxisTap& x : xs) {
      const std::size_t left = static_cast<std::size_t>(x.lo) * c;
      const std::size_t right = static_cast<std::size_t>(x.hi) * c;
      for (std::size_t k = 0; k < c; ++k) {
        // Horizontal blends on the two source rows, then a vertical blend, rounded and clamped to
        // 0..255.
        const float upper = top[left + k] + (top[right + k] - top[left + k]) * x.weight;
        const float lower = bottom[left + k] + (bottom[right + k] - bottom[left + k]) * x.weight;
        const float value = upper + (lower - upper) * y.weight;
        *dst++ = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      }
    }
  }
  return out;
}

DecodedImage powerOfTwoImage(const DecodedImage& image) {
  return resampleCentreAligned(image, nextPowerOfTwo(image.width), nextPowerOfTwo(image.height));
}

}  // namespace quill::fw
