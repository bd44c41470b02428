#version 120
// Colour fringes: red taken one offset ahead, blue one offset behind.
uniform sampler2D tex;
uniform vec2 dv;
varying vec2 uv;

void main() {
  vec4 centre = texture2D(tex, uv);
  float r = texture2D(tex, uv + dv).r;
  float b = texture2D(tex, uv - dv).b;
  gl_FragColor = vec4(r, centre.g, b, centre.a);
}
