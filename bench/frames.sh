#!/usr/bin/env bash
# Times the show's frames in every beat segment of the timeline (three-, four-
# and six-step lists) at 1280x800 under Xvfb with a held music clock; the
# playback state is reset before every round, so every round sees the
# controller values the show sees at those beats.
# Usage: bench/frames.sh [frames per segment] [rounds] (default 30 and 5).
# Per-segment figures (medians over the rounds: wall and CPU milliseconds per
# frame, frames per second) come first; the last line is "min_fps <f>" (goal:
# at least 60). BUILD_DIR picks another build folder than build/;
# LP_NUM_THREADS, when set, fixes llvmpipe's thread count. Wall figures need a
# quiet machine; the CPU column holds up better on a busy one.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/build_targets.sh
bench_build frames_bench
# Standard output holds the start-up status lines, then the result line; the
# table comes on standard error.
out="$(mktemp)"
table="$(mktemp)"
trap 'rm -f "$out" "$table"' EXIT
echo "llvmpipe threads: ${LP_NUM_THREADS:-default}; $(nproc) processors; load $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/frames_bench" "${1:-30}" "${2:-5}" >"$out" 2>"$table" || status=$?
cat "$table"
[ "$status" -eq 0 ] || { echo "frames_bench failed with status $status" >&2; exit 1; }
tail -n 1 "$out"
