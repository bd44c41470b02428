#version 120
// Motion blur: sixteen equally weighted taps spread evenly from -dv to +dv.
// With dv = (0, 0) every tap reads the same texel, so the image is unchanged.
uniform sampler2D tex;
uniform vec2 dv;
varying vec2 uv;

void main() {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 16; ++i) {
    float k = (float(i) - 7.5) / 7.5;
    sum += texture2D(tex, uv + dv * k);
  }
  gl_FragColor = sum * (1.0 / 16.0);
}
