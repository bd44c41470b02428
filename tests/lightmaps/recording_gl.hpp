/*
 * Stands in for lightmaps::Immediate. Each override appends one Call, holding an Op and up to four
 * arguments widened to double, to calls in the order the drawer made them. The query helpers then
 * filter or slice that list for assertions. viewport() is the only override that returns anything:
 * it answers reportedViewport and also records the query. Call's defaulted equality and PrintTo
 * let whole call lists be compared with EXPECT_EQ and shown readably on failure. expectVertices
 * and expectSameCalls compare with a tolerance instead.
 */
#pragma once
// Records the generator's GL commands instead of sending them, so that pure
// tests can check what a drawer issues, in order.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "lightmaps/immediate.hpp"

namespace quill::test {

// The name the pure tests put into the noise texture cell; nothing creates it.
inline constexpr GLuint noiseTexture = 77;

// There is one tag per Immediate method, so two recordings can be compared step by step without
// knowing each method's arguments.
enum class Op {
  Begin, End, Color3, Color4, Vertex, TexCoord, Enable, Disable, BlendFunc, BlendEquation, DepthFunc, MatrixMode,
  LoadMatrix, LoadIdentity, Rotate, Scale, Bind, GetViewport, Viewport, Clear, BindFramebuffer, FramebufferTexture,
  FramebufferRenderbuffer, UseNoProgram
};

struct Call {
  Op op;
  // Zero-filled, so calls with fewer than four arguments still compare equal on the unused slots.
  std::array<double, 4> args{};
  bool operator==(const Call&) const = default;
};

// gtest finds PrintTo by argument-dependent lookup and uses it in failure output; the op prints as
// its enum number.
inline void PrintTo(const Call& c, std::ostream* out) {
  *out << "op " << static_cast<int>(c.op) << " (" << c.args[0] << ", " << c.args[1] << ", " << c.args[2] << ", "
       << c.args[3] << ")";
}

class RecordingGl final : public lightmaps::Immediate {
 public:
  std::vector<Call> calls;
  std::vector<Mat4> loadedMatrices;
  // What viewport() answers.
  std::array<GLint, 4> reportedViewport{0, 0, 800, 600};

  // Enums and integers widened to double stay exact, so recorded values compare exactly with the
  // GL constants.
  void begin(GLenum mode) override { add(Op::Begin, {double(mode)}); }
  void end() override { add(Op::End, {}); }
  void color3(float r, float g, float b) override { add(Op::Color3, {r, g, b}); }
  void color4(float r, float g, float b, float a) override { add(Op::Color4, {r, g, b, a}); }
  void vertex2(float x, float y) override { add(Op::Vertex, {x, y}); }
  void texCoord2(float s, float t) override { add(Op::TexCoord, {s, t}); }
  void enable(GLenum cap) override { add(Op::Enable, {double(cap)}); }
  void disable(GLenum cap) override { add(Op::Disable, {double(cap)}); }
  void blendFunc(GLenum s, GLenum d) override { add(Op::BlendFunc, {double(s), double(d)}); }
  void blendEquation(GLenum mode) override { add(Op::BlendEquation, {double(mode)}); }
  void depthFunc(GLenum comparison) override { add(Op::DepthFunc, {double(comparison)}); }
  void matrixMode(GLenum mode) override { add(Op::MatrixMode, {double(mode)}); }
  // The diagonal; the whole matrix goes to loadedMatrices.
  void loadMatrix(const Mat4& m) override {
    loadedMatrices.push_back(m);
    add(Op::LoadMatrix, {m[0][0], m[1][1], m[2][2], m[3][3]});
  }
  void loadIdentity() override { add(Op::LoadIdentity, {}); }
  void rotate(float deg, float x, float y, float z) override { add(Op::Rotate, {deg, x, y, z}); }
  void scale(float x, float y, float z) override { add(Op::Scale, {x, y, z}); }
  void bindTexture2D(GLuint texture) override { add(Op::Bind, {double(texture)}); }
  std::array<GLint, 4> viewport() override {
    // The query is recorded too, so a test can check that the viewport was read before setViewport
    // changed it.
    add(Op::GetViewport, {});
    return reportedViewport;
  }
  void setViewport(GLint x, GLint y, GLsizei w, GLsizei h) override { add(Op::Viewport, {double(x), double(y), double(w), double(h)}); }
  void clear(GLbitfield buffers) override { add(Op::Clear, {double(buffers)}); }
  void bindFramebuffer(GLuint framebuffer) override { add(Op::BindFramebuffer, {double(framebuffer)}); }
  void framebufferTexture2D(GLenum attachment, GLenum target, GLuint texture, GLint level) override {
    add(Op::FramebufferTexture, {double(attachment), double(target), double(texture), double(level)});
  }
  void framebufferRenderbuffer(GLenum attachment, GLenum target, GLuint renderbuffer) override {
    add(Op::FramebufferRenderbuffer, {double(attachment), double(target), double(renderbuffer)});
  }
  void useNoProgram() override { add(Op::UseNoProgram, {}); }

  // Copies the matching calls in their recorded order; count() builds the same copy only to take
  // its size.
  std::vector<Call> only(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  std::size_t count(Op op) const { return only(op).size(); }
  // The ops in order, without their arguments.
  std::vector<Op> ops() const {
    std::vector<Op> out;
    for (const Call& c : calls) out.push_back(c.op);
    return out;
  }
  // Vertices between Begin number k and its End.
  std::vector<std::array<double, 2>> primitive(std::size_t k) const {
    std::vector<std::array<double, 2>> out;
    std::size_t begins = 0;
    bool inside = false;
    for (const Call& c : calls) {
      // begins++ == k compares before it increments, so k is zero-based. Any other Begin, or an
      // End, stops collecting, and a k past the last Begin yields an empty list.
      if (c.op == Op::Begin) inside = begins++ == k;
      else if (c.op == Op::End) inside = false;
      else if (inside && c.op == Op::Vertex) out.push_back({c.args[0], c.args[1]});
    }
    return out;
  }

 private:
  void add(Op op, std::array<double, 4> args) { calls.push_back({op, args}); }
};

inline void expectVertices(const std::vector<std::array<double, 2>>& actual,
                           const std::vector<std::array<double, 2>>& expected, double tolerance,
                           const std::string& what) {
  // On a size mismatch, ASSERT_EQ returns from this helper, so the loop below never indexes past
  // the shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i][0], expected[i][0], tolerance) << what << " vertex " << i << " x";
    EXPECT_NEAR(actual[i][1], expected[i][1], tolerance) << what << " vertex " << i << " y";
  }
}

// The two recordings' calls have the same arguments, one by one: within
// tolerance, or exactly equal (infinities too) for tolerance 0.
inline void expectSameCalls(const RecordingGl& a, const RecordingGl& b, double tolerance) {
  // Only the arguments are compared, call by call, and the ops are not; a length mismatch returns
  // before any indexing.
  ASSERT_EQ(a.calls.size(), b.calls.size());
  for (std::size_t k = 0; k < a.calls.size(); ++k) {
    if (tolerance == 0) {
      // std::array equality compares each double with ==, so equal infinities pass here.
      EXPECT_EQ(a.calls[k].args, b.calls[k].args) << "call " << k;
    } else {
      for (std::size_t m = 0; m < 4; ++m)
        EXPECT_NEAR(a.calls[k].args[m], b.calls[k].args[m], tolerance) << "call " << k << " argument " << m;
    }
  }
}

}  // namespace quill::test
