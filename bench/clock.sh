#!/usr/bin/env bash
# Plays the generated music for 60 s on audio device 1 and compares the music
# clock with the wall clock elapsed since play, once a millisecond. The clock
# must stay within 5 ms and never step backwards while playing. Every clock
# read is timed (twenty a millisecond, as a frame reads it): the 99.9th
# percentile must stay under 50 us and the worst read under 1 ms.
# Last line: max_deviation_ms <d> backward_steps <n> read_p999_us <p> read_max_us <m>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
source bench/build_targets.sh
bench_build audio_clockbench zene_ogg
"$build/bin/audio_clockbench" "$build/bin/zene.ogg" "$seconds"
