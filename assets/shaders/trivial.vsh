#version 120
// The fixed-function path in shader form: colour and texture coordinate on.
varying vec2 uv;

void main() {
  uv = gl_MultiTexCoord0.xy;
  gl_FrontColor = gl_Color;
  gl_Position = ftransform();
}
