#!/usr/bin/env bash
# Times the lcd pass against a plain copy pass of the same size (1280x800,
# under Xvfb), over the zooms of every beat that runs it.
# Usage: bench/lcd.sh [passes] [rounds] (default 48 and 15). Per-pass
# milliseconds come first; the last line is "lcd_over_copy <r>". BUILD_DIR
# picks another build folder than build/; LP_NUM_THREADS, when set, fixes
# llvmpipe's thread count.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/build_targets.sh
bench_build lcd_bench
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/lcd_bench" "${1:-48}" "${2:-15}" 2>&1
