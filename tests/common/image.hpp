#pragma once
// Pictures in tests: PNG and JPEG made in memory, image files read back, and
// how many pixels two pictures differ in.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quill::test {

// Luminance of an RGB colour, with the weights the shaders use.
inline double lumaOf(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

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

struct Image {
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> pixels;  // top row first, `channels` bytes a pixel

  std::uint8_t at(int x, int y, int k) const {
    return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                      static_cast<std::size_t>(channels) +
                  static_cast<std::size_t>(k)];
  }
  bool operator==(const Image&) const = default;
};

// The picture in an image file, converted to `channels` bytes a pixel; an
// empty one when the file cannot be read or decoded.
inline Image loadImage(const std::string& path, int channels) {
  Image image;
  std::unique_ptr<unsigned char, void (*)(void*)> data(
      stbi_load(path.c_str(), &image.width, &image.height, nullptr, channels), stbi_image_free);
  if (!data) return {};
  image.channels = channels;
  image.pixels.assign(data.get(), data.get() + static_cast<std::size_t>(image.width) *
                                                    static_cast<std::size_t>(image.height) *
                                                    static_cast<std::size_t>(channels));
  return image;
}

// The pixels, `channels` bytes each, whose colour differs between a and b
// (alpha aside), over the pixels both have.
inline std::size_t differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                   int channels) {
  const auto step = static_cast<std::size_t>(channels);
  const std::size_t colour = std::min<std::size_t>(step, 3);
  std::size_t n = 0;
  for (std::size_t i = 0; i + step <= std::min(a.size(), b.size()); i += step)
    n += !std::equal(a.begin() + static_cast<std::ptrdiff_t>(i), a.begin() + static_cast<std::ptrdiff_t>(i + colour),
                     b.begin() + static_cast<std::ptrdiff_t>(i));
  return n;
}

inline std::size_t differingPixels(const Image& a, const Image& b) {
  return differingPixels(a.pixels, b.pixels, a.channels);
}

}  // namespace quill::test
