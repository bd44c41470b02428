#version 120
#extension GL_EXT_gpu_shader4 : require
// Motion blur: the mean of whole texels read along the span the vertex stage
// set up. Whole-texel reads cost a third of filtered ones here, and the trip
// count comes from the vertex stage, so the loop runs only the taps this blur
// needs.
uniform sampler2D tex;
varying vec2 texel;
flat varying vec2 firstOffset;
flat varying vec2 step;
flat varying vec2 lastTexel;
flat varying int taps;
flat varying float weight;

void main() {
  vec2 at = texel + firstOffset;
  vec4 sum = vec4(0.0);
  int i = 0;
  do {
    // Clamped first, so truncation is flooring.
    sum += texelFetch2D(tex, ivec2(clamp(at, vec2(0.0), lastTexel)), 0);
    at += step;
    ++i;
  } while (i < taps);
  gl_FragColor = sum * weight;
}
