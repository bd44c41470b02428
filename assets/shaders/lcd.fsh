#version 120
#extension GL_EXT_gpu_shader4 : require
// A fine LCD panel over the picture: each cell shows the colour at its centre
// through three soft-edged sub-pixel stripes (red, green, blue), with slightly
// darker gaps between the stripes and seams between the rows. The stripes
// tint the colour and then give back its brightness, so they show as colour
// structure on any picture (a green stripe does not blacken a magenta one)
// while the picture's light and shade come through.
uniform sampler2D tex;
varying vec2 cellPos;
flat varying vec2 cellSize;
flat varying vec2 soft;
flat varying float detail;

// A stripe keeps its own channel and this much of the other two.
const float otherChannels = 0.4;
const vec3 luma = vec3(0.299, 0.587, 0.114);
const float gapShade = 0.8;
const float seamShade = 0.7;

void main() {
  vec2 index = floor(cellPos);
  vec2 f = cellPos - index;
  vec3 colour = texture2D(tex, (index + 0.5) * cellSize + 0.5).rgb;
  vec3 fromCentre = abs(f.x - vec3(1.0 / 6.0, 0.5, 5.0 / 6.0));
  vec3 stripe = 1.0 - smoothstep(0.14 - soft.x, 0.14 + soft.x, fromCentre);
  float row = smoothstep(0.0, 0.08 + soft.y, f.y) * smoothstep(0.0, 0.08 + soft.y, 1.0 - f.y);
  vec3 tinted = colour * mix(vec3(otherChannels), vec3(1.0), stripe);
  float light = dot(colour, luma) / max(dot(tinted, luma), 1e-4);
  float shade = mix(gapShade, 1.0, stripe.r + stripe.g + stripe.b) * mix(seamShade, 1.0, row);
  gl_FragColor = vec4(mix(colour, tinted * (light * shade), detail), 1.0);
}
