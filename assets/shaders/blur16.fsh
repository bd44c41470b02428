#version 120
#extension GL_EXT_gpu_shader4 : require
// Motion blur: equally weighted pairs of taps at +-(j + 1/2) * step around
// the texel, the outermost pair at +-dv. The trip count comes from the vertex
// stage, so the loop runs only the pairs this blur needs. With dv = (0, 0)
// both taps of the one pair read the texel itself: the image is unchanged.
uniform sampler2D tex;
varying vec2 uv;
flat varying vec2 step;
flat varying int pairs;
flat varying float weight;

void main() {
  vec2 offset = 0.5 * step;
  vec4 sum = vec4(0.0);
  int j = 0;
  do {
    sum += texture2D(tex, uv + offset) + texture2D(tex, uv - offset);
    offset += step;
    ++j;
  } while (j < pairs);
  gl_FragColor = sum * weight;
}
