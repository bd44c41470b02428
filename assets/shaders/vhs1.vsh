#version 120
// Hands on the texture coordinate and the height of the vertex on the screen
// (0 at the bottom, 1 at the top), which picks the row of the line texture.
varying vec2 uv;
varying float row;

void main() {
  uv = gl_MultiTexCoord0.xy;
  gl_Position = ftransform();
  row = 0.5 + 0.5 * gl_Position.y / gl_Position.w;
}
