#version 120
// A fine LCD look in window pixels: every third column carries one colour
// channel and every third row is dimmed.
uniform sampler2D tex;
varying vec2 uv;

void main() {
  vec4 src = texture2D(tex, uv);
  float column = mod(floor(gl_FragCoord.x), 3.0);
  float row = mod(floor(gl_FragCoord.y), 3.0);
  vec3 mask = vec3(0.35) + 0.65 * vec3(column == 0.0, column == 1.0, column == 2.0);
  float dim = row == 2.0 ? 0.6 : 1.0;
  gl_FragColor = vec4(clamp(src.rgb * mask * dim * 1.8, 0.0, 1.0), src.a);
}
