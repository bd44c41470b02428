#version 120
// Full-screen passes: hand the texture coordinate on, fixed-function transform.
varying vec2 uv;

void main() {
  uv = gl_MultiTexCoord0.xy;
  gl_Position = ftransform();
}
