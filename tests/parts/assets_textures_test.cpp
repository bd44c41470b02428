#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  float at(int x, int y, int k) const {
    return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 +
               static_cast<std::size_t>(k)];
  }
};

std::string stagedTexture(const std::string& name) { return std::string(QUILL_ASSET_STAGE) + "/Data/" + name; }

Image load(const std::string& path) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (data == nullptr) return image;
  image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  stbi_image_free(data);
  return image;
}

std::array<float, 3> mean(const Image& image) {
  std::array<double, 3> sum{};
  for (std::size_t i = 0; i < image.rgb.size(); ++i) sum[i % 3] += image.rgb[i];
  const double n = static_cast<double>(image.rgb.size() / 3);
  return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)};
}

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Mean absolute difference between the image and itself mapped by f.
template <class F>
float differenceUnder(const Image& image, F f) {
  double sum = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto [u, v] = f(x, y);
      for (int k = 0; k < 3; ++k) sum += std::fabs(image.at(x, y, k) - image.at(u, v, k));
    }
  return static_cast<float>(sum / (3.0 * image.width * image.height));
}

// Mean absolute difference between column a and column b (rows likewise).
float columnStep(const Image& im, int a, int b) {
  double sum = 0;
  for (int y = 0; y < im.height; ++y)
    for (int k = 0; k < 3; ++k) sum += std::fabs(im.at(a, y, k) - im.at(b, y, k));
  return static_cast<float>(sum / (3.0 * im.height));
}
float rowStep(const Image& im, int a, int b) {
  double sum = 0;
  for (int x = 0; x < im.width; ++x)
    for (int k = 0; k < 3; ++k) sum += std::fabs(im.at(x, a, k) - im.at(x, b, k));
  return static_cast<float>(sum / (3.0 * im.width));
}

const std::array<const char*, 4> photos{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};

TEST(AssetsTexturesTest, EveryTextureDecodesAtAPowerOfTwoSize) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "szines01.jpg", "moire02.jpg", "bended.png"}) {
    const Image image = load(stagedTexture(name));
    ASSERT_FALSE(image.rgb.empty()) << name;
    EXPECT_EQ(image.width & (image.width - 1), 0) << name;
    EXPECT_EQ(image.height & (image.height - 1), 0) << name;
  }
}

TEST(AssetsTexturesTest, EachPhotoHasItsOwnDominantColour) {
  std::array<std::array<float, 3>, 4> means{};
  for (std::size_t i = 0; i < photos.size(); ++i) means[i] = mean(load(stagedTexture(photos[i])));
  for (std::size_t i = 0; i < means.size(); ++i)
    for (std::size_t j = i + 1; j < means.size(); ++j)
      EXPECT_GT(distance(means[i], means[j]), 80.0f) << photos[i] << " vs " << photos[j];
}

TEST(AssetsTexturesTest, NoFlipOrHalfTurnMapsAPhotoOntoItself) {
  for (const char* name : photos) {
    const Image im = load(stagedTexture(name));
    const int w = im.width, h = im.height;
    EXPECT_GT(differenceUnder(im, [w](int x, int y) { return std::pair{w - 1 - x, y}; }), 8.0f) << name;
    EXPECT_GT(differenceUnder(im, [h](int x, int y) { return std::pair{x, h - 1 - y}; }), 8.0f) << name;
    EXPECT_GT(differenceUnder(im, [w, h](int x, int y) { return std::pair{w - 1 - x, h - 1 - y}; }), 8.0f)
        << name;
  }
}

TEST(AssetsTexturesTest, PatternsTileWithoutSeams) {
  for (const char* name : {"szines01.jpg", "moire02.jpg"}) {
    const Image im = load(stagedTexture(name));
    // The step across the wrap is like the steps inside.
    float inside = 0;
    for (int x = 0; x + 1 < im.width; ++x) inside += columnStep(im, x, x + 1);
    inside /= static_cast<float>(im.width - 1);
    EXPECT_LE(columnStep(im, im.width - 1, 0), inside * 1.5f) << name;
    float insideRows = 0;
    for (int y = 0; y + 1 < im.height; ++y) insideRows += rowStep(im, y, y + 1);
    insideRows /= static_cast<float>(im.height - 1);
    EXPECT_LE(rowStep(im, im.height - 1, 0), insideRows * 1.5f) << name;
  }
}

// It scrolls sideways, so only its left and right edges must meet; and its
// rows are bent sideways, which shows only where there are upright edges.
TEST(AssetsTexturesTest, TheBandPictureTilesSideToSideWithColourAndUprightEdges) {
  const Image im = load(stagedTexture("bended.png"));
  ASSERT_FALSE(im.rgb.empty());
  float inside = 0;
  for (int x = 0; x + 1 < im.width; ++x) inside += columnStep(im, x, x + 1);
  inside /= static_cast<float>(im.width - 1);
  EXPECT_LE(columnStep(im, im.width - 1, 0), inside * 1.5f);
  EXPECT_GT(inside, 4.0f);
  std::size_t colourful = 0;
  for (std::size_t i = 0; i < im.rgb.size(); i += 3) {
    const auto [lo, hi] = std::minmax({im.rgb[i], im.rgb[i + 1], im.rgb[i + 2]});
    if (hi - lo > 60) ++colourful;
  }
  EXPECT_GT(colourful, im.rgb.size() / 3 / 3);  // a third of the pixels or more
  const auto m = mean(im);
  EXPECT_GT(m[0] + m[1] + m[2], 3 * 40.0f);  // neither dark
  EXPECT_LT(m[0] + m[1] + m[2], 3 * 200.0f);  // nor washed out
}

TEST(AssetsTexturesTest, TheGeneratorWritesTheSameBytesEveryRun) {
  const auto folder = std::filesystem::temp_directory_path() / ("texgen_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string command = std::string("\"") + QUILL_TEXGEN + "\" \"" + folder.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "szines01.jpg", "moire02.jpg", "bended.png"}) {
    const auto fresh = bytes((folder / name).string());
    EXPECT_FALSE(fresh.empty()) << name;
    EXPECT_EQ(fresh, bytes(stagedTexture(name))) << name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
