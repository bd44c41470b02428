#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configuration
# and runs every test: pure tests in both, display tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh normal
bash scripts/build.sh asan

jobs="$(nproc)"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One server for all display tests, which come and go in parallel: without
# -noreset it resets whenever its last client leaves, and a test that connects
# during the reset fails.
xvfb=(xvfb-run -a -s "-screen 0 1280x800x24 -noreset")

# A test that hangs fails after 300 s instead of holding up the whole run
# (tests that set their own timeout keep it).
status=0
(cd build && ctest -L pure -j "$jobs" --timeout 300 --output-on-failure) || status=1
(cd build && "${xvfb[@]}" ctest -L gl -j "$jobs" --timeout 300 --output-on-failure) || status=1
(cd build-asan && ctest -L pure -j "$jobs" --timeout 300 --output-on-failure) || status=1
if [ -f scripts/fuzz.sh ]; then bash scripts/fuzz.sh || status=1; fi
exit $status
