#pragma once
// The full-screen shader passes. Each runs as a pass step that has already
// bound the previous image on texture unit 0, enabled 2D texturing and set the
// 2D projection; each selects its program, writes its uniforms and draws its
// own quad.
namespace quill::show {

// "szinezo": hue turn and saturation boost, ramped over the first 8 beats and
// then following "beta".
void szinezoPass(float sceneMs);
// "blur16": a blur along "dv", following "gamma".
void blur16Pass();
// "lcd": a coarse sub-pixel display, zooming and turning with the scene time.
// Leaves the source texture's filters at nearest.
void lcdPass(float sceneMs);

}  // namespace quill::show
