#!/usr/bin/env bash
# Times N plain full-screen copy passes through the post-processing chain
# against the same N passes drawn by a bare loop, under Xvfb at 1280x800.
# Usage: bench/chain.sh [passes] [rounds]. Last line: "ratio <chain/loop>"
# (goal: at most 1.10). BUILD_DIR picks another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target chain_bench -j 4 >/dev/null
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/chain_bench" "${1:-100}" "${2:-15}" 2>&1
