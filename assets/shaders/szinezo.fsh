#version 120
#extension GL_EXT_gpu_shader4 : require
// Colour grading: the hue turned about the luminance axis (every pixel keeps
// its luminance) and the chroma scaled by boost_saturation. A boost up to 1
// scales as it is; beyond, the gain eases towards the gamut edge of the pixel
// instead of clipping channels, so strong boosts keep hue and shading. A
// chroma that the turn carries out of the gamut is pulled back to its edge.
// Offset 0 with boost 1 leaves every colour as it is; boost 0 gives grey.
uniform sampler2D tex;
uniform float boost_saturation;
varying vec2 uv;
flat varying mat3 turn;

const vec3 luma = vec3(0.299, 0.587, 0.114);

void main() {
  // Read through the texture's filter: the chain draws 500 texel rows over
  // 800 pixel rows, so a whole-texel read would repeat rows.
  vec4 src = texture2D(tex, uv);
  float y = dot(luma, src.rgb);
  vec3 chroma = turn * (src.rgb - y);
  // The largest gain that keeps every channel within 0..1: the channel that
  // rises most meets 1 first, the one that falls most meets 0 first.
  float up = max(chroma.r, max(chroma.g, chroma.b));
  float down = -min(chroma.r, min(chroma.g, chroma.b));
  float edge = min((1.0 - y) / max(up, 1e-5), y / max(down, 1e-5));
  float plain = min(edge, 1.0);
  // Linear up to halfway between 1 and the edge, then easing towards the edge.
  float soft = 0.5 * max(edge - plain, 1e-5);
  float knee = plain + soft;
  float over = max(boost_saturation - knee, 0.0);
  float gain = min(boost_saturation, knee) + soft * over / (soft + over);
  gl_FragColor = vec4(y + gain * chroma, src.a);
}
