#version 120
#extension GL_EXT_gpu_shader4 : require
// Motion blur along dv, set up once per vertex: the span from -dv to +dv cut
// into equal pieces at most one texel long on either axis, each read at its
// middle, so no texel on the way is skipped. The longest blur the show asks
// for (0.009 of a 1280-texel picture either way) takes 24 reads; dv = (0, 0)
// takes one, at the pixel itself.
uniform sampler2D tex;
uniform vec2 dv;
varying vec2 first;         // this fragment's first read
flat varying vec2 step;
flat varying vec2 lowest;   // the centres of the edge texels, which stand in
flat varying vec2 highest;  // for what lies beyond the picture
flat varying int taps;
flat varying float weight;  // of each read

void main() {
  gl_Position = ftransform();
  vec2 size = vec2(textureSize2D(tex, 0));
  vec2 texels = 2.0 * dv * size;
  taps = max(int(ceil(max(abs(texels.x), abs(texels.y)))), 1);
  step = 2.0 * dv / float(taps);
  first = gl_MultiTexCoord0.xy - dv + 0.5 * step;
  lowest = 0.5 / size;
  highest = 1.0 - lowest;
  weight = 1.0 / float(taps);
}
