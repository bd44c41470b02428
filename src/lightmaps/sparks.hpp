#pragma once
// The spark grid: on every step one noise-placed, noise-coloured cell of the
// shared 16 x 16 grid lights up for each 1/64 of a beat of music since the
// previous step, every cell fades with the music time passed, and the grid is
// drawn as disks.
#include <cstdint>
#include <utility>

#include "lightmaps/colour.hpp"
#include "lightmaps/immediate.hpp"

namespace quill::lightmaps {

// The ticks lit by a step from beat bOld to beat b: (ceiling(64 bOld),
// floor(64 b)); none when first > last.
std::pair<std::int32_t, std::int32_t> sparkTicks(float bOld, float b);

// Where tick i lights its spark, (floor(16 v[5i]), floor(16 v[5i + 1])), and
// the HSL colour it writes there in a step that started at bOld.
std::pair<std::int32_t, std::int32_t> sparkCell(std::int32_t tick);
HslTurns sparkColour(std::int32_t tick, float bOld);

// exp(-(64 b - 64 bOld) * 0.01).
float sparkDecay(float bOld, float b);

// One step at the music clock's beat: lights, fades, remembers the beat in
// lightmapBeatVar and draws the grid (disks of 0.97 of a cell).
void stepSparkGrid(Immediate& gl = immediateGl());

}  // namespace quill::lightmaps
