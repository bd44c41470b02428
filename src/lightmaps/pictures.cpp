/*
 * Maps picture names to drawing actions and renders a chosen picture into a lightmap texture at a
 * music time. One table feeds both the name list and the lookup. renderPicture makes the clock
 * read a time through the caller's holdClock, then runs the render pass with a callback that draws
 * the picture, so each drawer reads the clock as held. The sparks picture is first rendered at
 * every 60-per-second step over the two beats before the target time, then at the target itself.
 */
#include "lightmaps/pictures.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "audio/binding.hpp"
#include "audio/timebase.hpp"
#include "lightmaps/crossed_bands.hpp"
#include "lightmaps/patterns.hpp"
#include "lightmaps/render_pass.hpp"
#include "lightmaps/ripple.hpp"
#include "lightmaps/shared.hpp"
#include "lightmaps/sparks.hpp"
#include "lightmaps/square_rings.hpp"
#include "lightmaps/stripes.hpp"

namespace quill::lightmaps {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr double stepsPerSecond = 60.0;
constexpr float warmUpBeats = 2.0f;

const std::array<std::pair<const char*, Picture>, 11>& pictureTable() {
  static const std::array<std::pair<const char*, Picture>, 11> table{{
      {"ripple", Picture::Ripple},
      {"squarerings", Picture::SquareRings},
      {"squarerings-dark", Picture::SquareRingsDark},
      {"sparks", Picture::Sparks},
      {"squares", Picture::Squares},
      {"disks", Picture::Disks},
      {"triangles", Picture::Triangles},
      {"crossedbands", Picture::CrossedBands},
      {"bands", Picture::Bands},
      {"rings", Picture::Rings},
      {"scrolledbands", Picture::ScrolledBands},
  }};
  return table;
}

// The drawing action of a picture; it reads the music clock when it runs.
void draw(Picture picture) {
  switch (picture) {
    // A quarter turn of phase per beat gives one full cycle every four beats.
    case Picture::Ripple: return drawRippleGrid(pi / 2.0f * audio::clockBeat());
    case Picture::SquareRings: return drawSquareRingPattern(false, 0.1f * audio::clockBeat());
    case Picture::SquareRingsDark: return drawSquareRingPattern(true, 0.1f * audio::clockBeat());
    case Picture::Sparks: return stepSparkGrid();
    case Picture::Squares: return drawPulsingSquares(pi / 2.0f * audio::clockBeat());
    case Picture::Disks: return drawNoiseDisks(0.9f);
    case Picture::Triangles: return drawNoiseTriangles(1.0f);
    case Picture::CrossedBands: {
      // The cyan stripes swing up to 30 degrees either side of upright over
      // 64 beats; every second stripe of each layer is dark, so that the sum
      // of the two layers keeps its contrast.
      const float b = audio::clockBeat();
      return drawCrossedBands(true, b / 16.0f, pi / 6.0f * std::sin(pi * b / 32.0f));
    }
    case Picture::Bands: return drawBands(plainWarmRings());
    case Picture::Rings: return drawRings(true, audio::clockBeat() / 16.0f, 1.0f);
    case Picture::ScrolledBands: return drawScrolledBands(false, audio::clockBeat() / 8.0f);
  }
}

}  // namespace

const std::vector<std::string>& pictureNames() {
  // Built on the first call from the table, in table order, and kept.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, picture] : pictureTable()) out.emplace_back(name);
    return out;
  }();
  return names;
}

std::optional<Picture> pictureNamed(std::string_view name) {
  for (const auto& [n, picture] : pictureTable())
    if (name == n) return picture;
  return std::nullopt;
}

void renderPicture(Picture picture, float musicMs, const Films& films,
                   const std::function<void(float musicMs)>& holdClock) {
  auto renderAt = [&](float ms) {
    holdClock(ms);
    renderLightmapTexture(films.noiseLevel, films.secondTarget, films.overlay, [picture] { draw(picture); });
  };
  if (picture == Picture::Sparks) {
    // The steps a show running at 60 frames per second would have taken.
    const double start = static_cast<double>(musicMs) - static_cast<double>(audio::sceneMsOfBeat(warmUpBeats));
    for (int k = 0;; ++k) {
      // Each time is computed afresh from k rather than accumulated, so rounding does not build
      // up. For example, if two beats are 1000 ms, the steps fall about 16.67 ms apart, about 60
      // of them before musicMs.
      const double ms = start + k * 1000.0 / stepsPerSecond;
      // Written as !(ms < musicMs) so that a NaN time also ends the loop instead of running it
      // forever.
      if (!(ms < musicMs)) break;
      renderAt(static_cast<float>(ms));
    }
  }
  // Every picture, sparks included, ends with a render at musicMs itself.
  renderAt(musicMs);
}

}  // namespace quill::lightmaps
