#version 120
#extension GL_EXT_gpu_shader4 : require
// Motion blur along dv, set up once per vertex: how many pairs of taps the
// blur needs and how far apart they lie. Taps sit at most 1.55 texels apart,
// so a short blur costs few reads; the longest the show asks for (0.009 of a
// 1280-texel picture) gets sixteen taps spread evenly from -dv to +dv.
uniform sampler2D tex;
uniform vec2 dv;
varying vec2 uv;
flat varying vec2 step;
flat varying int pairs;
flat varying float weight;  // of each tap

void main() {
  uv = gl_MultiTexCoord0.xy;
  gl_Position = ftransform();
  float texels = length(dv * vec2(textureSize2D(tex, 0)));  // centre to either end
  pairs = int(ceil(texels / 1.55 + 0.5));
  step = dv * (2.0 / float(2 * pairs - 1));
  weight = 0.5 / float(pairs);
}
