#pragma once
// The noise-coloured cell grids: 20 x 20 squares pulsing with a phase, 16 x 16
// disks and 25 x 25 triangles of one size, and the fill of the shared grid
// from a seed.
#include <cstdint>

#include "lightmaps/colour.hpp"
#include "lightmaps/immediate.hpp"

namespace quill::lightmaps {

// Red to yellow squares, cell k from v[4k] ... v[4k + 3], sized
// 0.6 + 0.38 cos(3 d + phase).
void drawPulsingSquares(float phase, Immediate& gl = immediateGl());
// Yellow-green to green disks, cell k from v[3k] ... v[3k + 2].
void drawNoiseDisks(float size, Immediate& gl = immediateGl());
// Magenta-red to orange triangles, cell k from v[3k] ... v[3k + 2].
void drawNoiseTriangles(float size, Immediate& gl = immediateGl());

// Cell (i, j) of the shared grid gets the HSL triple of v[base + 2] ...
// v[base + 4] with base = seed + 3 (i + 16 j).
void fillNoiseGrid(std::int32_t seed);
// fillNoiseGrid once per new key: a key equal to lightmapStampVar does
// nothing; another is stored there and in lightmapBeatVar first.
void reseedNoiseGrid(std::int32_t seed, float key);

}  // namespace quill::lightmaps
