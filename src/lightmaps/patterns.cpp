/*
 * Draws noise-coloured cell grids and fills the shared 16 x 16 HSL grid from noise values. Each
 * drawn grid turns consecutive groups of noise floats from index 0 into RGB colours and pairs each
 * colour with a cell size. It then hands the list to drawCellGrid over square bounds of the grid's
 * side. The square groups and the disk and triangle colours are kept in statics, so they are
 * computed once and reused on every frame.
 */
#include "lightmaps/patterns.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "lightmaps/bands.hpp"
#include "lightmaps/cell_grid.hpp"
#include "lightmaps/shared.hpp"
#include "state/grouping.hpp"

namespace quill::lightmaps {
namespace {

constexpr std::int32_t squaresSide = 20;
constexpr std::int32_t disksSide = 16;
constexpr std::int32_t trianglesSide = 25;

template <std::size_t N>
std::vector<std::array<float, N>> noiseGroups(std::size_t count) {
  // Takes the first count groups of N consecutive noise floats. For example, N = 4 and count 400
  // read v[0] through v[1599].
  return takeToVector(state::groupsOf<N>(noiseFloatsFrom(0)), count);
}

const std::vector<std::array<float, 4>>& squareGroups() {
  static const auto groups = noiseGroups<4>(squaresSide * squaresSide);
  return groups;
}

// The noise colours of the first n triples from v[0], in RGB.
std::vector<Rgb> tripleColours(std::size_t n, float hueBase, float lightnessBase) {
  std::vector<Rgb> out;
  out.reserve(n);
  for (const auto& [a, b, c] : noiseGroups<3>(n))
    out.push_back(hslToRgb(noiseHsl(hueBase, lightnessBase, a, b, c)));
  return out;
}

void drawSameSize(const std::vector<Rgb>& colours, std::int32_t side, CellShape shape, float size, Immediate& gl) {
  std::vector<GridCell<Rgb>> cells;
  cells.reserve(colours.size());
  // Every cell gets the same size, so only the colours differ.
  for (const Rgb& c : colours) cells.push_back({c, size});
  drawCellGrid(RgbSpace{}, shape, CellGrid<Rgb>(squareBounds(side), std::move(cells)), gl);
}

}  // namespace

void drawPulsingSquares(float phase, Immediate& gl) {
  std::vector<GridCell<Rgb>> cells;
  cells.reserve(squareGroups().size());
  for (const auto& [a, b, c, d] : squareGroups()) {
    // d only shifts each cell's pulse in time. Sizes stay between 0.6 - 0.38 = 0.22 and 0.6 + 0.38
    // = 0.98.
    cells.push_back({hslToRgb(noiseHsl(0.1f, 0.1f, a, b, c)), 0.6f + 0.38f * std::cos(3.0f * d + phase)});
  }
  drawCellGrid(RgbSpace{}, CellShape::SmallSquare, CellGrid<Rgb>(squareBounds(squaresSide), std::move(cells)), gl);
}

void drawNoiseDisks(float size, Immediate& gl) {
  static const std::vector<Rgb> colours = tripleColours(disksSide * disksSide, 0.3f, 0.0f);
  drawSameSize(colours, disksSide, CellShape::SmallDisk, size, gl);
}

void drawNoiseTriangles(float size, Immediate& gl) {
  static const std::vector<Rgb> colours = tripleColours(trianglesSide * trianglesSide, 0.0f, 0.1f);
  drawSameSize(colours, trianglesSide, CellShape::SmallTriangle, size, gl);
}

void fillNoiseGrid(std::int32_t seed) {
  CellArray<HslTurns>& grid = sharedColorGrid();
  for (std::int32_t i = 0; i < 16; ++i)
    for (std::int32_t j = 0; j < 16; ++j) {
      // i + 16 j runs from 0 to 255, so the offset reaches at most 765. It is added in 64 bits so
      // that a seed near the int32 limit does not wrap.
      const std::int64_t base = std::int64_t{seed} + 3 * (i + 16 * j);
      grid.set(i, j, noiseHsl(0.3f, 0.2f, noiseValue(base + 2), noiseValue(base + 3), noiseValue(base + 4)));
    }
}

void reseedNoiseGrid(std::int32_t seed, float key) {
  // An exact float comparison: only a key different from the stored stamp refills the grid, so
  // repeated calls with one key do nothing.
  if (key == lightmapStampVar().read()) return;
  lightmapStampVar().write(key);
  lightmapBeatVar().write(key);
  fillNoiseGrid(seed);
}

}  // namespace quill::lightmaps
