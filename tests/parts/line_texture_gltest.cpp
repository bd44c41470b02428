/*
 * Tests the upload of per-row colours into the 1D line texture on unit 1. Helpers read or set that
 * texture's filters and read program uniforms, and each one switches back to unit 0 afterwards so
 * the state being checked stays as the code under test left it. rowsOf builds rows that step by
 * 0.013 per row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "band_gl_context.hpp"
#include "show/parts/line_texture.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

// Leaves unit 0 active afterwards, so reading a filter never alters the active-unit check.
GLint unitOneFilter(GLenum which) {
  GLint value = 0;
  fw::ext::glActiveTextureARB(GL_TEXTURE1);
  glGetTexParameteriv(GL_TEXTURE_1D, which, &value);
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
  return value;
}

// Makes the filter linear beforehand, so a later nearest filter can only come from the upload.
void setUnitOneFilter(GLint filter) {
  fw::ext::glActiveTextureARB(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, state::lineTextureVar().read());
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, filter);
  glBindTexture(GL_TEXTURE_1D, 0);
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
}

GLint uniformValue(const char* program, const char* uniform) {
  GLint value = -1;
  fw::ext::glGetUniformivARB(fw::programObject(program), fw::uniformLocation(program, uniform), &value);
  return value;
}

std::vector<Vec4> rowsOf(std::size_t n, float first) {
  std::vector<Vec4> rows;
  for (std::size_t i = 0; i < n; ++i) {
    const float v = first + 0.013f * static_cast<float>(i);
    rows.emplace_back(v, -v, 2.0f * v, 0.5f - v);
  }
  return rows;
}

class LineTextureGlTest : public BandGlTest {};

TEST_F(LineTextureGlTest, UploadsOneTexelPerRowOnUnitOneAndSelectsVhs1) {
  // Values the upload must replace: other uniforms, linear filtering, no program.
  fw::useProgramByName("vhs1");
  fw::ext::glUniform1iARB(fw::uniformLocation("vhs1", "tex"), 3);
  fw::ext::glUniform1iARB(fw::uniformLocation("vhs1", "deform"), 2);
  fw::useNoProgram();
  setUnitOneFilter(GL_LINEAR);

  // The list runs 50 rows past the view height, and the byte size check shows that only viewHeight
  // rows are kept.
  std::vector<Vec4> colours = rowsOf(viewHeight + 50, 0.1f);  // longer than the height
  // The first row tests how out-of-range values are stored. The expected bytes match the
  // fractional part of each value times 255: 1.0 gives 0, 1.25 gives 0.25·255 = 63.75 → 64, -0.25
  // gives 0.75·255 → 191, and 0.5 gives 127.5 → 128.
  colours[0] = {1.0f, 1.25f, -0.25f, 0.5f};
  fillLineTexture(colours);

  GLint active = 0, bound = 0, program = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE0);
  EXPECT_EQ(unitOneFilter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(unitOneFilter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  fw::ext::glActiveTextureARB(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_1D, &bound);
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
  EXPECT_EQ(static_cast<GLuint>(bound), state::lineTextureVar().read());
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(static_cast<GLuint>(program), fw::programObject("vhs1"));
  EXPECT_EQ(fw::currentProgramName(), "vhs1");
  EXPECT_EQ(uniformValue("vhs1", "tex"), 0);
  // The upload overwrote the 3 and 2 set above: tex now reads unit 0 and deform reads unit 1.
  EXPECT_EQ(uniformValue("vhs1", "deform"), 1);

  const std::vector<std::uint8_t> bytes = lineTextureBytes();
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(viewHeight) * 4);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{0, 64, 191, 128}));
  EXPECT_EQ(bytes, lineTexels(colours, viewHeight));
}

TEST_F(LineTextureGlTest, AShorterListLeavesTheRemainingTexelsZero) {
  // A full fill first, so any stale rows would show up as non-zero bytes after the shorter upload.
  fillLineTexture(rowsOf(viewHeight, 0.3f));
  const std::vector<Vec4> shorter = rowsOf(10, 0.2f);
  fillLineTexture(shorter);
  const std::vector<std::uint8_t> bytes = lineTextureBytes();
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(viewHeight) * 4);
  // Ten rows of four bytes each make 40.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40), lineTexels(shorter, 10));
  for (std::size_t i = 40; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST_F(LineTextureGlTest, TheFunctionFormUploadsThenStopsAtTheMissingProgram) {
  setUnitOneFilter(GL_LINEAR);
  const auto ramp = [](float v) { return Vec4(v, 0.25f, 1.0f - v, 0.75f); };
  ::testing::internal::CaptureStdout();
  // The upload happens before the missing program throws, which is why the texture bytes still
  // match the ramp below. The not-found message is printed twice.
  EXPECT_THROW(fillLineTextureFn(ramp), InternalError);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "shader program \"videofilter\" not found!\nshader program \"videofilter\" not found!\n");
  EXPECT_EQ(lineTextureBytes(), lineTexelsFrom(ramp, viewHeight));
  EXPECT_EQ(unitOneFilter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);  // left as it was
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  // Zero means the throw left no program bound.
  EXPECT_EQ(program, 0);
}

}  // namespace
}  // namespace quill::show
