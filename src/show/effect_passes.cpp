/*
 * Makes a named shader program current and sets its uniforms, so that a full-screen quad drawn
 * afterwards shows the effect; also works out letterbox margins for windows whose aspect differs
 * from the design's. Each effect selects its program first, then binds sampler unit 0 and its
 * parameters. Offset vectors pass through aspectScaled, so a distance given in widths comes out
 * the same length on screen in x and y.
 */
#include "show/effect_passes.hpp"

#include <GL/gl.h>

#include <cmath>
#include <utility>

#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/viewport.hpp"
#include "show/postprocess_geometry.hpp"
#include "state/text/values.hpp"
#include "util/output.hpp"

namespace quill::show {

namespace {

namespace ext = fw::ext;

// Uniforms are looked up by name on every call, in the order they are set.
void setInt(const char* program, const char* uniform, GLint value) {
  ext::glUniform1iARB(fw::uniformLocation(program, uniform), value);
}

void setFloat(const char* program, const char* uniform, float value) {
  ext::glUniform1fARB(fw::uniformLocation(program, uniform), value);
}

void setVec2(const char* program, const char* uniform, Vec2 value) {
  ext::glUniform2fARB(fw::uniformLocation(program, uniform), value.x, value.y);
}

// Programs whose only settings are the source unit and an offset vector.
void texAndOffset(const char* program, Vec2 dv) {
  // The program has to be current first, because glUniform writes into the program in use.
  fw::useProgramByName(program);
  setInt(program, "tex", 0);
  setVec2(program, "dv", aspectScaled(dv));
}

}  // namespace

void copyEffect() {
  fw::useProgramByName("copy");
  setInt("copy", "tex", 0);
}

void alphaMultiplyEffect() {
  fw::useProgramByName("alpha_multiply");
  setInt("alpha_multiply", "tex", 0);
}

void offsetSampleEffect(float factor, float offset) {
  fw::useProgramByName("vorel");
  setInt("vorel", "tex", 0);
  setFloat("vorel", "factor", factor);
  // With offset 1, dx is 0.004 and dy is 0.004 times the design aspect, the same stretch that
  // aspectScaled applies.
  setFloat("vorel", "dx", offset * offsetScale);
  setFloat("vorel", "dy", offset * offsetScale * fw::designAspect<float>());
}

void blur16bMixEffect(float dry, float wet, Vec2 dv) {
  fw::useProgramByName("blur16b_mix");
  setInt("blur16b_mix", "tex", 0);
  // mixwith samples texture unit 1, so the picture to mix with has to be bound there.
  setInt("blur16b_mix", "mixwith", 1);
  setVec2("blur16b_mix", "dv", aspectScaled(dv));
  setFloat("blur16b_mix", "dry", dry);
  setFloat("blur16b_mix", "wet", wet);
}

void blur16bEffect(float fade, Vec2 dv) {
  fw::useProgramByName("blur16b");
  setInt("blur16b", "tex", 0);
  setVec2("blur16b", "dv", aspectScaled(dv));
  setFloat("blur16b", "fade", fade);
}

void blur16bPlainEffect(Vec2 dv) { blur16bEffect(1.0f, dv); }

void blur8Effect(Vec2 dv) { texAndOffset("blur8", dv); }

void rgbEffect(Vec2 dv) { texAndOffset("rgb", dv); }

void rainbowPowerEffect(Vec2 center, float power) {
  fw::useProgramByName("rainbow_power");
  setInt("rainbow_power", "tex", 0);
  setVec2("rainbow_power", "center", center);
  setFloat("rainbow_power", "power", power);
}

Vec2 aspectScaled(Vec2 dv) { return {dv.x, dv.y * fw::designAspect<float>()}; }

Vec2 letterboxMargins(float windowAspect) {
  const float design = fw::designAspect<float>();
  // For a wider window, with design 1.6 and window 2.0, mx = 0.5 * (1 - 0.8) = 0.1, which crops a
  // tenth of the width from each side.
  if (windowAspect > design) return {0.5f * (1.0f - design / windowAspect), 0.0f};
  if (windowAspect < design) return {0.0f, 0.5f * (1.0f - windowAspect / design)};
  return {0.0f, 0.0f};  // equal, or not a number
}

std::string showMargins(Vec2 margins) {
  return text::printText(std::pair(margins.x, margins.y));
}

void letterboxQuad() {
  const Vec2 margins = letterboxMargins(fw::windowAspect<float>());
  printLine(showMargins(margins));
  glBegin(GL_QUADS);
  emitTexturedVertices(letterboxQuadVertices(margins));
  glEnd();
}

}  // namespace quill::show
