#!/usr/bin/env bash
# Times N plain full-screen copy passes through the post-processing chain
# against the same N passes drawn by a bare loop, under Xvfb at 1280x800.
# Usage: bench/chain.sh [passes] [rounds]. Last line: "ratio <chain/loop>"
# (goal: at most 1.10). BUILD_DIR picks another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/build_targets.sh
bench_build chain_bench
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/chain_bench" "${1:-100}" "${2:-15}" 2>&1
