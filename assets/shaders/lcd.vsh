#version 120
#extension GL_EXT_gpu_shader4 : require
// A coarse LCD panel, set up once per vertex from the offsets the pass hands
// over. halfpixel2 and halfpixel3 span half a screen pixel along the texture's
// axes (in texels), so they say how large a cell shows on screen: small cells
// fade to their plain colour instead of aliasing into a grey grid. halfpixel1,
// half a pixel on both axes, sets how soft the stripes' edges are.
uniform vec2 halfpixel1;
uniform vec2 halfpixel2;
uniform vec2 halfpixel3;
varying vec2 uv;
flat varying float detail;
flat varying vec2 soft;

const vec2 cell = vec2(10.0, 6.25);  // texels; square on screen in the show

void main() {
  uv = gl_MultiTexCoord0.xy;
  gl_Position = ftransform();
  vec2 texelsPerPixel = 2.0 * abs(vec2(halfpixel2.x, halfpixel3.y));
  vec2 cellPixels = cell / max(texelsPerPixel, vec2(1e-4));
  // Stripes a third of a cell wide: gone below 2.5 pixels, full from 5.
  detail = smoothstep(7.5, 15.0, min(cellPixels.x, cellPixels.y));
  soft = max(2.0 * abs(halfpixel1) / cell, vec2(0.04));
}
