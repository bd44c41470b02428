#!/usr/bin/env bash
# Builds each fuzz target (clang, libFuzzer, address and undefined-behaviour
# sanitizers) in build-fuzz/<name>/ and runs it for a bounded time; exits
# non-zero when any of them finds a crash.   scripts/fuzz.sh [seconds each, default 60]
#
# A target is "<name> <source folder> <max input length>": the folder is a CMake
# project of its own that builds <name>_fuzz and <name>_fuzz_seeds (which writes
# starting inputs into the folder it is given).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

targets=(
  "archive src/files/fuzz 16384"
  "mesh src/state/geometry/fuzz 65536"
  "textform src/state/text/fuzz 65536"
)

failed=0
for target in "${targets[@]}"; do
  read -r name source max_len <<<"$target"
  dir="build-fuzz/$name"
  cmake -S "$source" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$dir" -j "$(nproc)" >/dev/null

  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  rm -rf "$dir/tmp"/*
  "$dir/${name}_fuzz_seeds" "$dir/corpus"

  status=0
  TMPDIR="$(realpath "$dir/tmp")" \
  ASAN_OPTIONS="abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$dir/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
    -artifact_prefix="$dir/artifacts/" -print_final_stats=1 "$dir/corpus" \
    2> "$dir/fuzz.log" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$dir/fuzz.log" >&2
    echo "$name fuzzing failed (status $status); inputs in $dir/artifacts/" >&2
    failed=1
    continue
  fi
  grep -E "^(Done|stat::number_of_executed_units)" "$dir/fuzz.log" >&2 || true
  echo "$name fuzzing: no crash in ${seconds} s" >&2
done
exit $failed
