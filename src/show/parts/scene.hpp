#pragma once
// The scene layer of every frame: the intro photo flicker, the kaleidoscope
// between beats 8 and 160, and the beat overlay that ends the layer. Drawn
// into the current target after the scene step has cleared it.
namespace quill::show {

// Scene time in ms (music clock minus the lead-in).
void renderScene(float sceneMs);
// The kaleidoscope with the beat's photo and sector count; nothing outside [8, 160).
void slideLayer(float beat);
// The white flash below beat 144, the darkening from there on.
void beatOverlay(float beat);

}  // namespace quill::show
