/*
 * Runs one frame of the spark animation: stepSparkGrid swaps the stored beat for the clock's,
 * lights one cell for each 1/64-beat tick crossed, fades all 256 cells by the decay of that span
 * and draws them. The grid persists between steps, so a cell dims on every later step until a new
 * tick lights it again.
 */
#include "lightmaps/sparks.hpp"

#include <cmath>
#include <vector>

#include "audio/binding.hpp"
#include "lightmaps/cell_grid.hpp"
#include "lightmaps/shared.hpp"
#include "util/float_to_int.hpp"

namespace quill::lightmaps {
namespace {

constexpr float fadeRate = 0.01f;
constexpr float diskSize = 0.97f;

// 5 i without overflow; the noise reads keep its low 16 bits.
std::int64_t noiseBase(std::int32_t tick) { return std::int64_t{tick} * 5; }

}  // namespace

std::pair<std::int32_t, std::int32_t> sparkTicks(float bOld, float b) {
  const float from = 64.0f * bOld;
  const float to = 64.0f * b;
  return {ceilToInt32(from), floorToInt32(to)};
}

std::pair<std::int32_t, std::int32_t> sparkCell(std::int32_t tick) {
  const std::int64_t n = noiseBase(tick);
  return {floorToInt32(16.0f * noiseValue(n)), floorToInt32(16.0f * noiseValue(n + 1))};
}

HslTurns sparkColour(std::int32_t tick, float bOld) {
  const std::int64_t n = noiseBase(tick);
  HslTurns colour = noiseHsl(0.3f, 0.0f, noiseValue(n + 2), noiseValue(n + 3), 0.0f);
  // age is never positive because ticks start at ceiling(64 bOld). With bOld 1.0 and b 1.05, tick
  // 67 gets lightness 1.05 e^0.03, and this step's decay e^-0.032 leaves 1.05 e^-0.002, faded only
  // from the tick to 67.2.
  const float age = 64.0f * bOld - static_cast<float>(tick);
  colour.l = 1.05f * std::exp(-age * fadeRate);
  return colour;
}

float sparkDecay(float bOld, float b) { return std::exp(-(64.0f * b - 64.0f * bOld) * fadeRate); }

void stepSparkGrid(Immediate& gl) {
  const float bOld = lightmapBeatVar().read();
  const float b = audio::clockBeat();
  // If 64 b lands exactly on a whole tick, this step lights it and the next step's ceiling lights
  // it again.
  lightmapBeatVar().write(b);

  CellArray<HslTurns>& grid = sharedColorGrid();
  const auto [first, last] = sparkTicks(bOld, b);
  // The counter is 64-bit, so ++i cannot overflow when last is the largest 32-bit value.
  for (std::int64_t i = first; i <= last; ++i) {
    const auto tick = static_cast<std::int32_t>(i);
    const auto [x, y] = sparkCell(tick);
    grid.set(x, y, sparkColour(tick, bOld));
  }

  const float decay = sparkDecay(bOld, b);
  std::vector<GridCell<HslTurns>> cells;
  cells.reserve(grid.elements().size());
  for (std::int32_t i = 0; i < 16; ++i)
    for (std::int32_t j = 0; j < 16; ++j) {
      HslTurns c = grid.at(i, j);
      c.l *= decay;
      grid.set(i, j, c);
      cells.push_back({c, diskSize});
    }
  drawCellGrid(HslSpace{}, CellShape::SmallDisk, CellGrid<HslTurns>(grid.bounds(), std::move(cells)), gl);
}

}  // namespace quill::lightmaps
