#version 120
// Worn video tape: each screen row reads one texel of the line texture. Its
// red byte bends the row sideways (a phase, so values wrap smoothly), green
// sets the row's gain, blue tints it between warm and cool, and alpha says how
// much of the graded row replaces the clean one.
uniform sampler2D tex;
uniform sampler1D deform;
varying vec2 uv;
varying float row;

void main() {
  vec4 line = texture1D(deform, row);
  float shift = 0.04 * sin(6.28318530718 * line.r);
  vec4 src = texture2D(tex, vec2(uv.x + shift, uv.y));
  float tint = 0.2 * sin(6.28318530718 * line.b);
  vec3 graded = src.rgb * (0.5 + line.g) + vec3(tint, 0.0, -tint);
  gl_FragColor = vec4(clamp(mix(src.rgb, graded, line.a), 0.0, 1.0), src.a);
}
