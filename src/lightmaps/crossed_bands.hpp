#pragma once
// Horizontal warm stripes with vertical cyan stripes added over them, turned
// by an angle; both layers scrolled by one offset.
#include "lightmaps/bands.hpp"
#include "lightmaps/immediate.hpp"

namespace quill::lightmaps {

// Both endless, with the same intervals (widths 0.01 + 0.04 a from the noise
// quadruples at index 1); hues 0.0 to 0.2 and 0.4 to 0.6 of a turn.
const LazySeq<ColorBand>& crossWarmBands();
const LazySeq<ColorBand>& crossCyanBands();

// The cut lists, plain or with every second band at 0.2 of its colour.
const Bands& crossWarmVisible(bool dark);
const Bands& crossCyanVisible(bool dark);

// [s, e) becomes the full-height stripe from x = -1 + 2s to x = -1 + 2e.
void drawVerticalBands(const Bands& bands, Immediate& gl = immediateGl());

// The warm layer under the caller's blending; then additive blending, the
// modelview turned by the angle (radians) and scaled by sqrt 2, the cyan
// layer, blending off. The matrix and the blend function are left as set.
void drawCrossedBands(bool dark, float offset, float angle, Immediate& gl = immediateGl());

}  // namespace quill::lightmaps
