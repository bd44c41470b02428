#pragma once
// The render-to-texture pass's whole call sequence as a RecordingGl writes it:
// the set-up, the drawing action's marker, each film in its order, and the
// restoring steps. The pure test holds the calls the pass makes through
// Immediate to it, the display test the calls that reach GL.
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "audio/noise.hpp"
#include "recording_gl.hpp"

namespace quill::test {

// The GL names the pass works with.
struct PassNames {
  GLuint framebuffer;
  GLuint firstTarget;
  GLuint secondTarget;
  GLuint noise;
  GLuint overlay;
};

struct PassCase {
  const char* what;
  float noiseLevel;
  std::optional<std::string> overlay;
  bool second;
};

// Each film alone and both together, on either target.
inline const std::vector<PassCase>& passCases() {
  static const std::vector<PassCase> cases{
      {"no film", 0.0f, std::nullopt, false},
      {"noise film", 0.5f, std::nullopt, false},
      {"darkening film", 0.0f, "halfgrey", false},
      {"both films, second target", 0.25f, "halfgrey", true},
  };
  return cases;
}

inline void appendQuad(std::vector<Call>& calls, float s0, float t0, float span) {
  calls.push_back({Op::Begin, {GL_QUADS}});
  const float corners[4][4] = {{s0, t0 + span, -1, -1}, {s0, t0, -1, 1}, {s0 + span, t0, 1, 1}, {s0 + span, t0 + span, 1, -1}};
  for (const auto& c : corners) {
    calls.push_back({Op::TexCoord, {c[0], c[1]}});
    calls.push_back({Op::Vertex, {c[2], c[3]}});
  }
  calls.push_back({Op::End, {}});
}

// The set-up: no culling, the caller's viewport saved and the texture's side
// set, no depth test, the square -1..1 projected flat, the target texture
// attached to the shared framebuffer without a depth buffer, no program and the
// target cleared; then the drawing action, marked by an empty GL_POINTS batch,
// and no program again.
inline std::vector<Call> setUpAndDraw(const PassNames& names, bool second) {
  return {
      {Op::Disable, {GL_CULL_FACE}},
      {Op::GetViewport, {}},
      {Op::Viewport, {0, 0, 1024, 1024}},
      {Op::Disable, {GL_DEPTH_TEST}},
      {Op::MatrixMode, {GL_PROJECTION}},
      {Op::LoadMatrix, {1, 1, -1, 1}},
      {Op::MatrixMode, {GL_MODELVIEW}},
      {Op::LoadIdentity, {}},
      {Op::BindFramebuffer, {double(names.framebuffer)}},
      {Op::FramebufferTexture,
       {GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, double(second ? names.secondTarget : names.firstTarget), 0}},
      {Op::FramebufferRenderbuffer, {GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0}},
      {Op::UseNoProgram, {}},
      {Op::Clear, {GL_COLOR_BUFFER_BIT}},
      {Op::Color3, {1, 1, 1}},
      {Op::Begin, {GL_POINTS}},
      {Op::End, {}},
      {Op::UseNoProgram, {}},
  };
}

// The noise film: texture first, then additive blending, four repeats at the
// noise origin of the scene time (from the noise tables as the caller filled
// them).
inline void appendNoiseFilm(std::vector<Call>& calls, GLuint noise, float level, float s) {
  calls.push_back({Op::Enable, {GL_TEXTURE_2D}});
  calls.push_back({Op::Bind, {double(noise)}});
  calls.push_back({Op::Enable, {GL_BLEND}});
  calls.push_back({Op::BlendFunc, {GL_ONE, GL_ONE}});
  calls.push_back({Op::Color3, {level, level, level}});
  appendQuad(calls, audio::noiseFloatAt(int(std::lrint(s + 333.0f))),
             audio::noiseFloatAt(int(std::lrint(3.7f * s + 517.0f))), 4.0f);
  calls.push_back({Op::Disable, {GL_BLEND}});
}

// The darkening film: texture first, then the reverse-subtract blend; one
// repeat at the drifting origin; blending off and the equation back to add at
// the end.
inline void appendDarkeningFilm(std::vector<Call>& calls, GLuint overlay, float s) {
  const float u = 0.0001f * s, w = 0.3f - 0.00017f * s;
  calls.push_back({Op::Enable, {GL_TEXTURE_2D}});
  calls.push_back({Op::Bind, {double(overlay)}});
  calls.push_back({Op::Enable, {GL_BLEND}});
  calls.push_back({Op::Color4, {1, 1, 1, 1}});
  calls.push_back({Op::BlendEquation, {GL_FUNC_REVERSE_SUBTRACT_EXT}});
  calls.push_back({Op::BlendFunc, {GL_ONE_MINUS_SRC_COLOR, GL_ONE}});
  appendQuad(calls, u - std::floor(u), w - std::floor(w), 1.0f);
  calls.push_back({Op::Disable, {GL_BLEND}});
  calls.push_back({Op::BlendEquation, {GL_FUNC_ADD_EXT}});
}

// The restoring calls: texturing off once, the caller's viewport and the window
// back, the depth test on again with its usual comparison.
inline void appendRestore(std::vector<Call>& calls, const std::array<GLint, 4>& viewport) {
  calls.push_back({Op::Disable, {GL_TEXTURE_2D}});
  calls.push_back({Op::Viewport, {double(viewport[0]), double(viewport[1]), double(viewport[2]), double(viewport[3])}});
  calls.push_back({Op::BindFramebuffer, {0}});
  calls.push_back({Op::Enable, {GL_DEPTH_TEST}});
  calls.push_back({Op::DepthFunc, {GL_LESS}});
}

// The whole sequence of a case whose drawing action moved the clock to s.
inline std::vector<Call> passCalls(const PassNames& names, const PassCase& c, float s,
                                   const std::array<GLint, 4>& viewport) {
  std::vector<Call> calls = setUpAndDraw(names, c.second);
  if (c.noiseLevel > 0.0f) appendNoiseFilm(calls, names.noise, c.noiseLevel, s);
  if (c.overlay) appendDarkeningFilm(calls, names.overlay, s);
  appendRestore(calls, viewport);
  return calls;
}

}  // namespace quill::test
