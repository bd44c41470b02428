#pragma once
// Ten concentric square frames in noise colours, scrolled outward with
// wrap-around while their hues turn; optionally every second frame dark.
#include "lightmaps/bands.hpp"
#include "lightmaps/immediate.hpp"

namespace quill::lightmaps {

// Each band [a, b] as a square frame of four trapezoids: the unit range runs
// from the centre to the corners, inset by 0.01 of corner radius at both
// edges so that neighbouring frames leave a gap.
void drawSquareRings(const Bands& bands, Immediate& gl = immediateGl());

// The pattern's bands before the scroll: ten of width 0.1 (starts 0.0 ...
// 0.9), hues shifted by 0.15 per unit of offset, every second band at 0.15 of
// its colour when alternate is set.
Bands squareRingBands(bool alternate, float offset);

// squareRingBands scrolled by the offset, drawn with drawSquareRings.
void drawSquareRingPattern(bool alternate, float offset, Immediate& gl = immediateGl());

}  // namespace quill::lightmaps
