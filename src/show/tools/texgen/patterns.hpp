#pragma once
// The two patterns that the additive layers lay over the picture. Both are
// mostly black, since whatever they hold is added to the picture, and both
// are built from whole periods over the tile, so they repeat without seams.
#include "common.hpp"

namespace texgen {

// Saturated ribbons of several hues winding across black ("szines01.jpg").
Rgb szinesPixel(float x, float y);

// Light lines of two gratings at slightly different pitch and slope, on
// black: where their lines meet, broad moire bands light up ("moire02.jpg").
Rgb moirePixel(float x, float y);

}  // namespace texgen
