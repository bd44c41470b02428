/*
 * Creates each shared cell and the ortho matrix as a function-local static on its first call, and
 * passes rounding and noise lookup on to the utility and audio layers.
 */
#include "lightmaps/shared.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "audio/noise.hpp"
#include "util/float_to_int.hpp"

namespace quill::lightmaps {

Cell<float>& lightmapStampVar() {
  static Cell<float> c{"lightmapStampVar", 0.0f};
  return c;
}

Cell<float>& lightmapBeatVar() {
  static Cell<float> c{"lightmapBeatVar", 0.0f};
  return c;
}

const Mat4& unitOrthoMatrix() {
  static const Mat4 m = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
  return m;
}

std::int32_t roundToInt(float x) { return roundHalfEvenToInt32(x); }

// The mask works on the 64-bit two's-complement value, so n = -1 reads entry 65535 and n = 65536
// reads entry 0.
float noiseValue(std::int64_t n) { return audio::noiseFloatAt(static_cast<int>(n & 0xffff)); }

}  // namespace quill::lightmaps
