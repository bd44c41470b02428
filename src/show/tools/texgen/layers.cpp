/*
 * Splits each cell along w into one to three layers by hashing the cell index, and locates w among
 * them.
 */
#include "layers.hpp"

namespace texgen {

Layer layerAt(float w, float cell, std::uint32_t seed) {
  const int j = static_cast<int>(std::floor(w / cell));
  const float local = w - static_cast<float>(j) * cell;
  float edges[4] = {0.0f, cell, cell, cell};
  int count = 1;
  const float split = lattice(j, 0, seed);
  if (split >= 0.7f) {
    edges[count++] = cell * (0.25f + 0.15f * lattice(j, 1, seed));
    edges[count++] = cell * (0.6f + 0.15f * lattice(j, 2, seed));
  } else if (split >= 0.3f) {
    edges[count++] = cell * (0.35f + 0.3f * lattice(j, 1, seed));
  }
  edges[count] = cell;
  int i = count - 1;
  while (i > 0 && edges[i] > local) --i;
  // Three ids per cell keep ids unique; i is the last edge at or below local.
  return {j * 3 + i, local - edges[i], edges[i + 1] - local};
}

}  // namespace texgen
