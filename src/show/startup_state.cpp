/*
 * Puts back the start-up state so that frames of different beats can be drawn in one process,
 * optionally replaying the last lcd frame first so the texture filters match.
 */
#include "show/startup_state.hpp"

#include <GL/gl.h>

#include <optional>

#include "audio/fake_audio.hpp"
#include "framework/gl_state.hpp"
#include "framework/texture_create.hpp"
#include "framework/viewport.hpp"
#include "recordings/integrators.hpp"
#include "recordings/sampling.hpp"
#include "show/frame.hpp"
#include "show/timeline.hpp"
#include "state/cells.hpp"
#include "state/params.hpp"

namespace quill::show {

namespace {

// As the framework's display callback begins every frame.
void beginDisplayCallback() {
  fw::disableScissor();
  fw::resetGLState();
  glClear(clearMask());
}

}  // namespace

void restartPlayback() {
  rec::resetPlaybackCursors();
  rec::resetRateIntegrals();
  state::resetParamPlayback(0.0f, state::initialPlayRangeEnd());
}

void restoreStartupState() {
  restartPlayback();
  // Start-up creates both render textures with linear filters.
  for (const GLuint texture : state::renderTexturesVar().read()) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // true selects linear filtering.
    fw::setTextureFilter(GL_TEXTURE_2D, true);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  beginDisplayCallback();
}

void restoreStateAtBeat(float beat, audio::FakeAudio& clock) {
  restoreStartupState();
  // With no lcd beat before `beat`, start-up state alone matches the played show.
  if (const std::optional<float> lcdBeat = lastLcdBeatBefore(beat)) {
    clock.holdAtBeat(*lcdBeat);
    displayFrame();
    // Drawing that frame moved the cursors and integrals, so playback is restarted and the display
    // state is reset again.
    restartPlayback();
    beginDisplayCallback();
  }
  // The clock ends at `beat` in both cases.
  clock.holdAtBeat(beat);
}

}  // namespace quill::show
