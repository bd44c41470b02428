#version 120
// A coarse LCD panel. The source is an image of the design resolution, so
// every source texel becomes one cell of three vertical sub-pixel stripes
// (red, green, blue) with a dark gap between cell rows; zooming in makes the
// cells large. The three channels are read at their own sub-pixel offsets,
// given in pixels and turned into texture units through the resolution.
uniform sampler2D tex;
uniform vec2 resolution;
uniform vec2 halfpixel1;
uniform vec2 halfpixel2;
uniform vec2 halfpixel3;
varying vec2 uv;

void main() {
  vec2 f = fract(uv * resolution);
  float r = texture2D(tex, uv + halfpixel1 / resolution).r;
  float g = texture2D(tex, uv + halfpixel2 / resolution).g;
  float b = texture2D(tex, uv + halfpixel3 / resolution).b;
  float stripe = floor(f.x * 3.0);
  vec3 mask = vec3(0.25) + 0.75 * vec3(stripe == 0.0, stripe == 1.0, stripe == 2.0);
  float gap = smoothstep(0.0, 0.12, f.y) * smoothstep(1.0, 0.88, f.y);
  gl_FragColor = vec4(clamp(vec3(r, g, b) * mask * gap * 2.0, 0.0, 1.0), 1.0);
}
