#pragma once
// Layered material along one coordinate, such as strata or growth rings, with
// every edge between layers drawn with coverage.
#include <cmath>
#include <cstdint>

#include "common.hpp"

namespace texgen {

// The layer at w: cells of `cell` units each split into one to three layers,
// so a layer is a fifth of a cell to a whole cell thick.
struct Layer {
  int id;       // unique along w
  float below;  // from the layer's lower edge to w
  float above;  // from w to its upper edge
};

Layer layerAt(float w, float cell, std::uint32_t seed);

struct Layered {
  Rgb colour;
  float edge;  // texels to the nearer edge
  int edgeId;  // one number per edge
};

// colourOf(id, f) is the colour of layer id at f, 0 at its lower edge and 1 at
// its upper edge; `texelsPerUnit` turns distances along w into texels.
template <class ColourOf>
Layered layered(float w, float texelsPerUnit, float cell, std::uint32_t seed, ColourOf colourOf) {
  const Layer here = layerAt(w, cell, seed);
  const Rgb own = colourOf(here.id, here.below / (here.below + here.above));
  // Across the nearer edge the neighbour's colour at that edge blends in, half
  // and half on the edge itself, so both sides meet without a step.
  constexpr float past = 1e-3f;
  if (here.below < here.above) {
    const Layer under = layerAt(w - here.below - past, cell, seed);
    const float d = here.below * texelsPerUnit;
    return {mix(own, colourOf(under.id, 1.0f), coverage(d)), d, here.id};
  }
  const Layer over = layerAt(w + here.above + past, cell, seed);
  const float d = here.above * texelsPerUnit;
  return {mix(own, colourOf(over.id, 0.0f), coverage(d)), d, over.id};
}

}  // namespace texgen
