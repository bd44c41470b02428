#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "lightmaps/bands.hpp"
#include "lightmaps/crossed_bands.hpp"
#include "noise_fixture.hpp"

namespace quill::lightmaps {
namespace {

using test::fillNoiseOnce;
using test::v;

// HSL to RGB the other common way, by chroma and hue sextant, in double: equal
// to the CSS algorithm for saturation and lightness in [0, 1].
std::array<double, 3> hslReference(double h, double s, double l) {
  const double c = (1.0 - std::abs(2.0 * l - 1.0)) * s;
  const double hp = 6.0 * (h - std::floor(h));
  const double x = c * (1.0 - std::abs(std::fmod(hp, 2.0) - 1.0));
  const double m = l - c / 2.0;
  const std::array<std::array<double, 3>, 6> sextants{{{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
  const auto& rgb = sextants[static_cast<std::size_t>(hp)];
  return {rgb[0] + m, rgb[1] + m, rgb[2] + m};
}

TEST(BandColourReference, IsTheHslCircle) {
  const auto yellow = hslReference(1.0 / 6.0, 1.0, 0.5);
  EXPECT_NEAR(yellow[0], 1.0, 1e-12);
  EXPECT_NEAR(yellow[1], 1.0, 1e-12);
  EXPECT_NEAR(yellow[2], 0.0, 1e-12);
  const auto pale = hslReference(0.0833333333, 0.5, 0.75);
  EXPECT_NEAR(pale[0], 0.875, 1e-9);
  EXPECT_NEAR(pale[1], 0.75, 1e-9);
  EXPECT_NEAR(pale[2], 0.625, 1e-9);
}

// Band k of a list from the noise quadruple (a, b, c, d) = v[4k + 1 .. 4k + 4]:
// width w0 + w1 a, colour HSL(frac(h0 + 0.2 (b - 0.5)), 0.6 + 0.4 c, l1 d).
struct ListCase {
  const char* name;
  const LazySeq<ColorBand>& (*bands)();
  float w0, w1, h0, l1;
};

TEST(BandColours, BandsOfEveryListHaveTheFormulasWidthAndColour) {
  fillNoiseOnce();
  const ListCase lists[] = {{"cool", coolBands, 0.007f, 0.03f, 0.6f, 0.8f},
                            {"warm", warmBands, 0.01f, 0.05f, 0.1f, 0.8f},
                            {"crossed warm", crossWarmBands, 0.01f, 0.04f, 0.1f, 0.6f},
                            {"crossed cyan", crossCyanBands, 0.01f, 0.04f, 0.5f, 0.6f}};
  // Lightness on both sides of 0.5 and hues on both sides of a sextant edge
  // (1/6 for the warm lists, 2/3 for cool, 1/2 for crossed cyan).
  const std::size_t bands[] = {0, 1, 8, 10, 11, 16};
  for (const ListCase& list : lists) {
    for (std::size_t k : bands) {
      const std::int64_t n = 4 * static_cast<std::int64_t>(k);
      const double a = v(n + 1), b = v(n + 2), c = v(n + 3), d = v(n + 4);
      const double hue = double(list.h0) + 0.2 * (b - 0.5);
      const auto rgb = hslReference(hue - std::floor(hue), 0.6 + 0.4 * c, double(list.l1) * d);
      const ColorBand band = list.bands()[k];
      EXPECT_NEAR(band.end - band.start, double(list.w0) + double(list.w1) * a, 2e-7) << list.name << " band " << k;
      EXPECT_NEAR(band.colour.r, rgb[0], 5e-7) << list.name << " band " << k;
      EXPECT_NEAR(band.colour.g, rgb[1], 5e-7) << list.name << " band " << k;
      EXPECT_NEAR(band.colour.b, rgb[2], 5e-7) << list.name << " band " << k;
    }
  }
}

}  // namespace
}  // namespace quill::lightmaps
