#version 120
#extension GL_EXT_gpu_shader4 : require
// A fine LCD panel laid over the picture, set up once per vertex from the
// offsets the pass hands over. halfpixel2 and halfpixel3 span half a screen
// pixel along the texture's axes (in texels): they say how large a cell would
// show on screen. Zoomed in, the cells shrink in texels so that they keep a
// fine pitch on screen; zoomed out far, they are too small for stripes and
// fade to their plain colour. halfpixel1, half a pixel on both axes, sets how
// soft the stripes' edges are.
uniform vec2 resolution;
uniform vec2 halfpixel1;
uniform vec2 halfpixel2;
uniform vec2 halfpixel3;
varying vec2 cellPos;
flat varying vec2 cellSize;
flat varying vec2 soft;
flat varying float detail;

const vec2 cell = vec2(10.0, 6.25);  // texels; square on screen in the show
const float largestCell = 12.0;      // pixels across, however far zoomed in

void main() {
  gl_Position = ftransform();
  vec2 texelsPerPixel = max(2.0 * abs(vec2(halfpixel2.x, halfpixel3.y)), vec2(1e-4));
  vec2 cellTexels = min(cell, largestCell * texelsPerPixel);
  vec2 cellPixels = cellTexels / texelsPerPixel;
  // Counted from the picture's centre, where the pass zooms and turns, so the
  // panel stays put on screen while the zoom breathes.
  cellSize = cellTexels / resolution;
  cellPos = (gl_MultiTexCoord0.xy - 0.5) / cellSize;
  // Stripes a third of a cell wide: gone below 1.5 pixels, full from 2.5.
  detail = smoothstep(4.5, 7.5, min(cellPixels.x, cellPixels.y));
  soft = max(2.0 * abs(halfpixel1) / cellTexels, vec2(0.04));
}
