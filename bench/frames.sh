#!/usr/bin/env bash
# Times the show's frames in every beat segment of the timeline (three-, four-
# and six-step lists) at 1280x800 under Xvfb with a held music clock, next to
# the same number of bare full-screen textured quads per frame (copy program).
# Usage: bench/frames.sh [frames per segment] [rounds]. Per-segment figures
# (medians over the rounds) first; the
# last line is "min_fps <f> worst_ratio <r>" (goals: at least 60 and at most
# 1.25). BUILD_DIR picks another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/build_targets.sh
bench_build frames_bench
# Standard output holds the start-up status lines, then the result line; the
# table comes on standard error.
out="$(mktemp)"
table="$(mktemp)"
trap 'rm -f "$out" "$table"' EXIT
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/frames_bench" "${1:-30}" "${2:-5}" >"$out" 2>"$table"
cat "$table"
tail -n 1 "$out"
