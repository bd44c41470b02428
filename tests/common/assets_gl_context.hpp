#pragma once
// The GL context of the chain's tests (one window per process, shared by every
// GL test of the program), completed as the show's start-up leaves things: the
// real archive loaded, the show's textures registered and its shader programs
// linked. Drawing goes to the window's back buffer and is read back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "clock_fixture.hpp"
#include "files/packed.hpp"
#include "framework/capabilities.hpp"
#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "framework/viewport.hpp"
#include "postprocess_gl_context.hpp"
#include "show/tables.hpp"

namespace quill::test {

inline constexpr int viewWidth = pictureWidth;
inline constexpr int viewHeight = pictureHeight;

inline void ensureShowContext() {
  static const bool ready = [] {
    renderTargets();
    fw::npotAllowedVar().write(true);
    files::initPackedFilesFrom(std::string(QUILL_ARCHIVE_DIR) + "/");
    fw::registerTextures(show::textureList());
    fw::loadShaders(show::tableVertexShaders(show::shaderTable()), show::tableFragmentShaders(show::shaderTable()));
    fw::linkShaderPrograms(show::shaderTable());
    return true;
  }();
  (void)ready;
  renderTargets();  // refills the cells a test may have emptied
  fw::ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

class ShowGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureShowContext();
    glViewport(0, 0, viewWidth, viewHeight);
  }
};

// With the music clock in the test's hands and fresh cursors and integrators.
class ShowClockGlTest : public ShowGlTest {
 protected:
  void SetUp() override {
    ShowGlTest::SetUp();
    fake_ = &freshSceneClock();
  }
  void atScene(float sceneMs) { fake_->setSceneMs(sceneMs); }
  audio::FakeAudio* fake_ = nullptr;
};

using Pixels = std::vector<std::uint8_t>;  // RGBA rows, bottom row first

inline Pixels readView() {
  Pixels out(static_cast<std::size_t>(viewWidth) * viewHeight * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

inline std::array<double, 3> meanColour(const Pixels& p) {
  std::array<double, 3> sum{};
  for (std::size_t i = 0; i < p.size(); i += 4)
    for (std::size_t k = 0; k < 3; ++k) sum[k] += p[i + k];
  const double n = static_cast<double>(p.size() / 4);
  return {sum[0] / n, sum[1] / n, sum[2] / n};
}

}  // namespace quill::test
