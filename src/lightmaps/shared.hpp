#pragma once
// Values the generator's patterns share: the two animation cells, the unit
// orthographic projection, the rounding of positions to indices and the
// noise value v[n].
#include <cstdint>

#include "util/cell.hpp"
#include "util/vec.hpp"

namespace quill::lightmaps {

// The key of the last noise-grid reseed; 0.0 at start.
Cell<float>& lightmapStampVar();
// The beat of the last spark step (a reseed sets it to its key); 0.0 at start.
Cell<float>& lightmapBeatVar();

// glOrtho(-1, 1, -1, 1, -1, 1): the diagonal (1, 1, -1, 1).
const Mat4& unitOrthoMatrix();

// The nearest integer, an exact half to the even neighbour (2.5 gives 2,
// -2.5 gives -2); NaN gives 0 and values beyond the 32-bit range its ends.
std::int32_t roundToInt(float x);

// Entry n of the float noise table, n taken modulo 65536 (its low 16 bits,
// so negative and large indices wrap). Needs the filled table.
float noiseValue(std::int64_t n);

}  // namespace quill::lightmaps
