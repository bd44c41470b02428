#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configuration
# and runs every test: pure tests in both, display tests under Xvfb, and a
# short run of every fuzz target.
#
# Once the normal build stands, its tests run while the sanitizer and fuzz
# builds compile: the display tests spend most of their time waiting for the
# whole show's music, not computing. Each part's output is shown when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh normal

jobs="$(nproc)"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One server for all display tests, which come and go in parallel: without
# -noreset it resets whenever its last client leaves, and a test that connects
# during the reset fails.
xvfb=(xvfb-run -a -s "-screen 0 1280x800x24 -noreset")
# A test that hangs fails after 300 s instead of holding up the whole run
# (tests that set their own timeout keep it).
ctest=(ctest -j "$jobs" --timeout 300 --output-on-failure)

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
names=() pids=()
part() {  # part NAME COMMAND...: runs in the background, output to its log
  local name=$1
  shift
  "$@" >"$logs/$name" 2>&1 &
  names+=("$name") pids+=($!)
}

normal_tests() { cd build && "${ctest[@]}" -L pure && "${xvfb[@]}" "${ctest[@]}" -L gl; }
sanitizer_tests() { bash scripts/build.sh asan && cd build-asan && "${ctest[@]}" -L pure; }
part tests normal_tests
part sanitizers sanitizer_tests
part fuzzing bash scripts/fuzz.sh 10

status=0
for i in "${!pids[@]}"; do
  part_status=0
  wait "${pids[$i]}" || part_status=$?
  echo "=== ${names[$i]}: $([ "$part_status" -eq 0 ] && echo passed || echo "FAILED (status $part_status)")"
  cat "$logs/${names[$i]}"
  [ "$part_status" -eq 0 ] || status=1
done
exit $status
