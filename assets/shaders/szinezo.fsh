#version 120
// Colour grading: turn the hue about the grey axis by hue_offset turns and
// scale the distance from grey by boost_saturation. Offset 0 with boost 1
// leaves every colour as it is; boost 0 gives the grey of the pixel.
uniform sampler2D tex;
uniform float hue_offset;
uniform float boost_saturation;
varying vec2 uv;

void main() {
  vec4 src = texture2D(tex, uv);
  float grey = (src.r + src.g + src.b) / 3.0;
  vec3 chroma = src.rgb - vec3(grey);
  float a = 6.28318530718 * hue_offset;
  float c = cos(a);
  float s = sin(a);
  // Rotation about the unit axis (1,1,1)/sqrt(3); chroma is orthogonal to it,
  // so the axis term of Rodrigues' formula vanishes.
  vec3 axis = vec3(0.57735026919);
  vec3 turned = chroma * c + cross(axis, chroma) * s;
  gl_FragColor = vec4(clamp(vec3(grey) + turned * boost_saturation, 0.0, 1.0), src.a);
}
