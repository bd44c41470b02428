// Writes the show's stand-in textures as JPEG files into one folder:
//   a.jpg .. d.jpg  photo-like pictures, each with its own composition and
//                   dominant colour and a mark that no flip or turn maps onto
//                   itself;
//   szines01.jpg    saturated ribbons on black that tile without seams;
//   moire02.jpg     a moire of light lines on black that tiles without seams.
// Every pixel is a function of its position only, so every run writes the same
// bytes.
#include <stb_image_write.h>

// The pictures themselves, and the colours and noise they are made of.
#include "common.hpp"
#include "patterns.hpp"
#include "photos.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bended.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace texgen;

std::uint8_t toByte(float v) {
  const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
  return static_cast<std::uint8_t>(scaled);
}

bool writeImage(const std::string& path, int size, const std::function<Rgb(float, float)>& pixel) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      const Rgb c = pixel(static_cast<float>(i) / static_cast<float>(size),
                          static_cast<float>(j) / static_cast<float>(size));
      const std::size_t at = (static_cast<std::size_t>(j) * static_cast<std::size_t>(size) + static_cast<std::size_t>(i)) * 3;
      bytes[at] = toByte(c.r);
      bytes[at + 1] = toByte(c.g);
      bytes[at + 2] = toByte(c.b);
    }
  }
  if (stbi_write_jpg(path.c_str(), size, size, 3, bytes.data(), 92) == 0) {
    std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  if (argc != 2) {
    std::fprintf(stderr, "usage: texgen <output folder>\n");
    return 1;
  }
  const std::string folder = std::string(argv[1]) + "/";
  // The marks lie where the intro shows the photo (t 0.378 to 0.622, every s)
  // and the kaleidoscope never reads it (its s and t stay within -0.11 to
  // 0.61, and the photo repeats beyond its edges).
  const std::array<Photo, 4> photos{{
      {"a.jpg", Composition::Streaks, {0.95f, 0.2f, 0.22f}, {0.85f, 0.1f, 0.5f}, 1.45f, 2.1f, 101, 0.68f, 0.43f},
      {"b.jpg", Composition::Stones, {0.15f, 0.72f, 0.3f}, {0.04f, 0.45f, 0.5f}, 2.0f, 1.0f, 202, 0.69f, 0.45f},
      {"c.jpg", Composition::Terraces, {0.3f, 0.45f, 0.95f}, {0.55f, 0.2f, 0.9f}, 1.7f, 1.0f, 303, 0.66f, 0.44f},
      {"d.jpg", Composition::Rings, {0.62f, 0.68f, 0.04f}, {0.85f, 0.8f, 0.25f}, 0.85f, 1.0f, 404, 0.7f, 0.46f},
  }};
  bool ok = true;
  for (const Photo& p : photos)
    ok = writeImage(folder + p.name, photoSize, [&p](float x, float y) { return photoPixel(p, x, y); }) && ok;
  ok = writeImage(folder + "szines01.jpg", 256, szinesPixel) && ok;
  ok = writeImage(folder + "moire02.jpg", 512, moirePixel) && ok;
  ok = texgen::writeBended(folder + "bended.png") && ok;
  return ok ? 0 : 1;
}
