#pragma once
// What each photo shows, before its mark, at texel coordinates (x, y) of the
// photo (y up). Shapes are confined to the cells that place them, with room
// for their soft edges, so that no cell border cuts an edge hard.
#include "photos.hpp"

namespace texgen {

Rgb streaks(const Photo& photo, float x, float y);
Rgb stones(const Photo& photo, float x, float y);
Rgb terraces(const Photo& photo, float x, float y);
Rgb rings(const Photo& photo, float x, float y);

}  // namespace texgen
