#pragma once
// Rendering a lightmap drawing into one of the two lightmap textures through
// the shared framebuffer, with an optional additive noise film and an
// optional scrolling darkening film over it.
#include <GL/gl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lightmaps/immediate.hpp"
#include "util/vec.hpp"

namespace quill::lightmaps {

inline constexpr int lightmapSide = 1024;

// Fills each lightmap texture cell that is still empty with a new 1024 x 1024
// RGBA8 texture (the texture binding of unit 0 changes). Whoever renders a
// lightmap calls it first; the show's start-up does not.
void createLightmapTextures();

// The darkening film's texture origin at scene time s in ms:
// (fracPart(0.0001 s), fracPart(0.3 - 0.00017 s)).
Vec2 darkeningOrigin(float sceneMs);

// Clears the target (the second lightmap texture when secondTarget is set)
// and runs draw under a 1024 x 1024 viewport, the unit orthographic
// projection, white, no depth test, culling or program; then the noise film
// (when noiseLevel > 0) and the overlay texture's darkening film (when named),
// both at the scene time read after draw. The viewport is restored and the
// window bound again; the depth test is left on with GL_LESS and texturing
// off. A lightmap cell that is still empty is a fatal error naming it; an
// overlay name that is not registered fails with its lookup's error. The
// pass's own GL calls go through gl; draw issues its own.
void renderLightmapTexture(float noiseLevel, bool secondTarget, const std::optional<std::string>& overlayName,
                           const std::function<void()>& draw, Immediate& gl = immediateGl());

// The lightmap texture's pixels, RGB, top row (y = 1) first.
std::vector<unsigned char> readLightmapPixels(bool secondTarget);

}  // namespace quill::lightmaps
