#version 120
#extension GL_EXT_gpu_shader4 : require
// Motion blur: the mean of the picture read through its texture's filter
// (linear on the chain's textures, nearest once the lcd pass has set it) at
// the reads the vertex stage set up. Reads are clamped to the edge texels'
// centres only where the span leaves the picture: the clamp costs a twentieth
// of the pass, and GL_CLAMP alone would blend in the border colour.
uniform sampler2D tex;
varying vec2 first;
flat varying vec2 step;
flat varying vec2 span;
flat varying vec2 lowest;
flat varying vec2 highest;
flat varying int taps;
flat varying float weight;

void main() {
  vec2 at = first;
  vec2 last = first + span;
  vec4 sum = vec4(0.0);
  int i = 0;
  if (all(greaterThanEqual(min(at, last), lowest)) && all(lessThanEqual(max(at, last), highest))) {
    do {
      sum += texture2D(tex, at);
      at += step;
      ++i;
    } while (i < taps);
  } else {
    do {
      sum += texture2D(tex, clamp(at, lowest, highest));
      at += step;
      ++i;
    } while (i < taps);
  }
  gl_FragColor = sum * weight;
}
