/*
 * Draws a 47 x 47 grid of noise-coloured squares. Each square's size is a sine of its distance
 * from the centre cell (23, 23), shifted by the phase.
 */
#include "lightmaps/ripple.hpp"

#include <cmath>

#include "lightmaps/bands.hpp"
#include "lightmaps/cell_grid.hpp"
#include "state/grouping.hpp"

namespace quill::lightmaps {
namespace {

constexpr std::int32_t side = 47;
constexpr float centre = 23.0f;
constexpr float waveNumber = 0.82608694f;  // 19 / 23

}  // namespace

Rgb rippleColour(const std::array<float, 3>& triple) {
  const auto [a, b, c] = triple;
  return hslToRgb(noiseHsl(0.15f, 0.1f, a, b, c));
}

const std::vector<Rgb>& ripplePalette() {
  // Computed on the first call and kept: the first 47 x 47 = 2209 noise colours.
  static const std::vector<Rgb> palette = takeNoiseColours(state::struct3(noiseFloatsFrom(0)), side * side);
  return palette;
}

float rippleSize(std::int32_t i, std::int32_t j, float phase) {
  const float dj = static_cast<float>(j) - centre;
  const float di = static_cast<float>(i) - centre;
  const float distance = std::sqrt(dj * dj + di * di);
  // Sizes stay within 0.2 to 1.0. For example, the centre cell has distance 0, so at phase 0 its
  // size is 0.6.
  return 0.6f + 0.4f * std::sin(distance * waveNumber + phase);
}

void drawRippleGrid(float phase, Immediate& gl) {
  const std::vector<Rgb>& palette = ripplePalette();
  std::vector<GridCell<Rgb>> cells;
  cells.reserve(palette.size());
  for (std::int32_t i = 0; i < side; ++i)
    for (std::int32_t j = 0; j < side; ++j)
      cells.push_back({palette[static_cast<std::size_t>(side * i + j)], rippleSize(i, j, phase)});
  drawCellGrid(RgbSpace{}, CellShape::SmallSquare, CellGrid<Rgb>(squareBounds(side), std::move(cells)), gl);
}

}  // namespace quill::lightmaps
