#!/usr/bin/env bash
# Builds the archive fuzz target (clang, libFuzzer, address and undefined-
# behaviour sanitizers) in build-fuzz/ and runs it for a bounded time; exits
# non-zero when it finds a crash.   scripts/fuzz.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
dir=build-fuzz

cmake -S src/files/fuzz -B "$dir" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)" >/dev/null

mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
rm -rf "$dir/tmp"/*
"$dir/archive_fuzz_seeds" "$dir/corpus"

status=0
TMPDIR="$(realpath "$dir/tmp")" \
ASAN_OPTIONS="abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$dir/archive_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=20 \
  -artifact_prefix="$dir/artifacts/" -print_final_stats=1 "$dir/corpus" \
  2> "$dir/fuzz.log" || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$dir/fuzz.log" >&2
  echo "archive fuzzing failed (status $status); inputs in $dir/artifacts/" >&2
  exit 1
fi
grep -E "^(Done|stat::number_of_executed_units)" "$dir/fuzz.log" >&2 || true
echo "archive fuzzing: no crash in ${seconds} s" >&2
