#pragma once
// Images encoded in memory for tests: PNG (lossless) and JPEG.
#include <stb_image_write.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace quill::test {

inline void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

inline std::vector<std::uint8_t> encodePng(int w, int h, int channels, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> out;
  stbi_write_png_to_func(appendBytes, &out, w, h, channels, pixels.data(), w * channels);
  return out;
}

inline std::vector<std::uint8_t> encodeJpg(int w, int h, int channels, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> out;
  stbi_write_jpg_to_func(appendBytes, &out, w, h, channels, pixels.data(), 95);
  return out;
}

// w x h pixels whose channel k at (x, y) is f(x, y, k).
inline std::vector<std::uint8_t> makePixels(int w, int h, int channels,
                                            const std::function<std::uint8_t(int, int, int)>& f) {
  std::vector<std::uint8_t> p;
  p.reserve(static_cast<std::size_t>(w) * h * channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < channels; ++k) p.push_back(f(x, y, k));
  return p;
}

}  // namespace quill::test
