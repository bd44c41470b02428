#!/usr/bin/env bash
# Plays the generated music for 60 s on audio device 1 and compares the music
# clock with the wall clock elapsed since play, once a millisecond. The clock
# must stay within 5 ms and never step backwards while playing.
# Last line: max_deviation_ms <value> backward_steps <count>
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUILL_BUILD_DIR:-build}"
seconds="${1:-60}"
if [ ! -x "$build/bin/audio_clockbench" ] || [ ! -f "$build/bin/zene.ogg" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j4 --target audio_clockbench zene_ogg >/dev/null
fi
"$build/bin/audio_clockbench" "$build/bin/zene.ogg" "$seconds"
