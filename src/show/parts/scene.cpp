/*
 * Draws one frame's scene layer in order: the photo flicker before flickerEndBeat, then the
 * kaleidoscope slide, then one beat overlay on top. Every step works from the same beat, computed
 * once from the scene time.
 */
#include "show/parts/scene.hpp"

#include <type_traits>
#include <variant>

#include "audio/timebase.hpp"
#include "show/draw_state.hpp"
#include "show/parts/beat_overlays.hpp"
#include "show/parts/rotor.hpp"
#include "show/parts/scene_timeline.hpp"
#include "show/parts/window_quad.hpp"

namespace quill::show {

void renderScene(float sceneMs) {
  const float b = audio::beatOfSceneMs(sceneMs);
  if (b < flickerEndBeat) {
    // Drawn in the frame's default state: opaque white, modulate, no blending.
    overlay2D();
    drawTexturedQuad(flickerPhoto(b), 0.0f, 0.0f, 1.0f, -1.0f);
  }
  slideLayer(b);
  beatOverlay(b);
}

void slideLayer(float beat) {
  if (slideVisible(beat)) rotorPart(slidePhoto(beat), slideSectorPairs(beat));
}

void beatOverlay(float beat) {
  std::visit(
      [](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        // overlayAt yields FlashOverlay before the fade and DarkOverlay after it. The flash colour
        // is fixed to white here.
        if constexpr (std::is_same_v<T, FlashOverlay>)
          colorOverlay(1.0f, 1.0f, 1.0f, o.strength, o.envelope);
        else
          darkOverlay(o.alpha);
      },
      overlayAt(beat));
}

}  // namespace quill::show
