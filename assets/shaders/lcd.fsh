#version 120
#extension GL_EXT_gpu_shader4 : require
// A coarse LCD panel: the picture falls into cells of 10 x 6.25 texels, each
// showing the colour at its centre through three soft-edged sub-pixel stripes
// (red, green, blue) with a dark seam between rows. Stripes are brightened on
// a curve that saturates instead of clipping, so the panel keeps most of the
// picture's light without blowing out.
uniform sampler2D tex;
uniform vec2 resolution;
varying vec2 uv;
flat varying float detail;
flat varying vec2 soft;

const vec2 cell = vec2(10.0, 6.25);

void main() {
  vec2 inCells = uv * resolution / cell;
  vec2 index = floor(inCells);
  vec2 f = inCells - index;
  vec3 colour = texture2D(tex, (index + 0.5) * cell / resolution).rgb;
  vec3 fromCentre = abs(f.x - vec3(1.0 / 6.0, 0.5, 5.0 / 6.0));
  vec3 stripe = 1.0 - smoothstep(0.14 - soft.x, 0.14 + soft.x, fromCentre);
  float row = smoothstep(0.0, 0.08 + soft.y, f.y) * smoothstep(0.0, 0.08 + soft.y, 1.0 - f.y);
  vec3 lit = colour * (0.3 + 0.7 * stripe) * row;
  lit = 2.4 * lit / (1.0 + 1.4 * lit);
  gl_FragColor = vec4(mix(colour, lit, detail), 1.0);
}
