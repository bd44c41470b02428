#version 120
// Dynamic-range compression: lifts the darks and eases the highlights while
// keeping black at black and white at white.
uniform sampler2D tex;
varying vec2 uv;

void main() {
  vec4 src = texture2D(tex, uv);
  vec3 c = src.rgb * 1.25 / (src.rgb + 0.25);
  gl_FragColor = vec4(c, src.a);
}
