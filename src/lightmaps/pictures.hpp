#pragma once
// The generator's pictures by name, each one drawing action rendered into a
// lightmap texture at a music position: what the lightmapshot tool shows.
// Phases and offsets come from the music clock, so the animated pictures
// move as the music plays.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::lightmaps {

enum class Picture {
  Ripple,          // the ripple grid, its waves one wavelength inward per bar
  SquareRings,     // the square frames, outward one frame per beat
  SquareRingsDark, // the same with every second frame dark
  Sparks,          // the spark grid after two beats of steps at 60 per second
  Squares,         // the pulsing squares, one pulse per bar
  Disks,           // the noise disks
  Triangles,       // the noise triangles
  CrossedBands,    // the crossed stripes, scrolling, their angle swinging
  Bands,           // the warm bands as stripes, at rest
  Rings,           // the warm rings, every second one black, moving outward
  ScrolledBands,   // the cool stripes scrolling upward
};

// The names in the order above.
const std::vector<std::string>& pictureNames();
std::optional<Picture> pictureNamed(std::string_view name);

struct Films {
  float noiseLevel = 0.0f;
  std::optional<std::string> overlay;
  bool secondTarget = false;
};

// Renders the picture as it is at the given music time into its lightmap
// texture. holdClock(ms) must make the music clock read ms; the sparks move it
// frame by frame from two beats earlier, the others hold it at musicMs.
void renderPicture(Picture picture, float musicMs, const Films& films,
                   const std::function<void(float musicMs)>& holdClock);

}  // namespace quill::lightmaps
