#version 120
#extension GL_EXT_gpu_shader4 : require
// Motion blur: the mean of the picture read through its texture's filter
// (linear on the chain's textures, nearest once the lcd pass has set it) at
// the reads the vertex stage set up. Each read is clamped to the edge texels'
// centres, since GL_CLAMP alone would blend in the border colour. One loop
// for every fragment: llvmpipe runs both sides of a branch, and the clamp
// itself costs nothing measurable.
uniform sampler2D tex;
varying vec2 first;
flat varying vec2 step;
flat varying vec2 lowest;
flat varying vec2 highest;
flat varying int taps;
flat varying float weight;

void main() {
  vec2 at = first;
  vec4 sum = vec4(0.0);
  int i = 0;
  do {
    sum += texture2D(tex, clamp(at, lowest, highest));
    at += step;
    ++i;
  } while (i < taps);
  gl_FragColor = sum * weight;
}
