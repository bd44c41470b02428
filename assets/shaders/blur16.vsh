#version 120
#extension GL_EXT_gpu_shader4 : require
// Motion blur along dv, set up once per vertex in texels of the picture: the
// taps walk from -dv to +dv at most one texel apart, so every texel on the
// way is read once and none is skipped. The longest blur the show asks for
// (0.009 of a 1280-texel picture either way) takes 25 taps; dv = (0, 0) takes
// one, the texel itself.
uniform sampler2D tex;
uniform vec2 dv;
varying vec2 texel;            // this fragment's position, in texels
flat varying vec2 firstOffset;  // from the fragment to the first tap
flat varying vec2 step;
flat varying vec2 lastTexel;    // clamps taps to the picture, as GL_CLAMP would
flat varying int taps;
flat varying float weight;      // of each tap

void main() {
  gl_Position = ftransform();
  vec2 size = vec2(textureSize2D(tex, 0));
  texel = gl_MultiTexCoord0.xy * size;
  vec2 span = 2.0 * dv * size;
  taps = int(ceil(max(abs(span.x), abs(span.y)))) + 1;
  step = span / float(max(taps - 1, 1));
  firstOffset = -0.5 * span;
  lastTexel = size - 0.5;
  weight = 1.0 / float(taps);
}
