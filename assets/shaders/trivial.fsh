#version 120
// Flat colour, as the fixed-function pipeline draws an untextured primitive.
varying vec2 uv;

void main() {
  gl_FragColor = gl_Color;
}
