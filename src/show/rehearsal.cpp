/*
 * Runs one step of the rehearsal loop, which checks quitting first and then whether the music has
 * passed the end of the play range.
 */
#include "show/rehearsal.hpp"

#include "audio/clock.hpp"
#include "audio/timebase.hpp"
#include "framework/input.hpp"
#include "state/cells.hpp"
#include "state/params.hpp"
#include "state/recorder.hpp"
#include "util/exit.hpp"

namespace quill::show {

bool loopEndReached(float sceneMs, float toBeat) { return sceneMs >= state::beatToMs(toBeat); }

void controlLoop() {
  if (fw::quitFlagVar().read()) exitProcess(0);
  const float t = audio::audioPositionMs();
  const auto [from, to] = state::playRangeVar().read();
  // The audio position is in music time, so it is converted to scene time before it is compared
  // with the range end.
  if (!loopEndReached(audio::sceneMsOfMusicMs(t), to)) return;
  state::withMusicPaused([&] {
    // The recorder is dumped only while the flag is still set; clearing it comes after.
    if (state::loopFlagVar().read()) state::dumpParamEvents();
    state::loopFlagVar().write(false);
    state::resetParamPlayback(from, to);
    state::seekMusicToBeat(from);
  });
}

}  // namespace quill::show
