#pragma once
// The kaleidoscope: a fan of 2 * sectorPairs mirrored triangles cut from a
// photo, filling the 2D view. Its size, spin, wander and turn follow the
// recordings "delta" and "alma" through the integrators "rotspeed" (advanced
// twice per call) and "innerrotspeed".
#include <GL/gl.h>

#include <string>

#include "show/parts/rotor_controls.hpp"
#include "show/parts/rotor_geometry.hpp"

namespace quill::show {

void rotorPart(const std::string& photo, int sectorPairs);

// The render state the fan is drawn with, the photo's texture bound; fails
// before anything is drawn when the photo is not registered.
void setUpRotorDrawing(const std::string& photo);
void emitRotorVertex(const RotorVertex& v);

// rotorPart for a count of any integer type: the same triangles and the same
// failures. rotorPart is this body for int.
template <SectorPairCount I>
void rotorPartB(const std::string& photo, I sectorPairs) {
  setUpRotorDrawing(photo);
  const RotorControls controls = readRotorControls();
  glBegin(GL_TRIANGLES);
  forEachRotorVertex(controls, sectorPairs, emitRotorVertex);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

}  // namespace quill::show
