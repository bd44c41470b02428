#version 120
#extension GL_EXT_gpu_shader4 : require
// Colour grading, set up once per vertex: the turn of the hue by hue_offset
// turns, as a matrix on the chroma (a colour minus its luminance). It rotates
// the plane of zero luminance so that a third of a turn carries red's chroma
// onto green's and green's onto blue's, so luminance stays as it was.
uniform float hue_offset;
varying vec2 uv;
flat varying mat3 turn;

// The quarter turn on that plane, columns for red, green and blue.
const mat3 quarterTurn = mat3(-0.2730867, 0.3042636, -0.8504369,
                              -0.4705405, 0.1068098, 0.6841601,
                              0.7436271, -0.4110734, 0.1662769);

void main() {
  uv = gl_MultiTexCoord0.xy;
  gl_Position = ftransform();
  float a = 6.28318530718 * hue_offset;
  turn = mat3(cos(a)) + sin(a) * quarterTurn;
}
