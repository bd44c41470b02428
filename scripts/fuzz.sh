#!/usr/bin/env bash
# Builds every fuzz target (clang, libFuzzer, address and undefined-behaviour
# sanitizers; cmake/fuzz/) in build-fuzz/ and runs them side by side for a
# bounded time, each first replaying its starting inputs; exits non-zero when
# any of them finds a crash.   scripts/fuzz.sh [seconds each, default 60]
# The test command runs them briefly; long runs are for running by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
dir=build-fuzz

# "<name> <max input length>": bin/<name>_fuzz and bin/<name>_fuzz_seeds,
# which writes starting inputs into the folder it is given.
targets=("archive 16384" "mesh 65536" "textform 65536")

if [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S cmake/fuzz -B "$dir" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" >/dev/null

run() {
  local name=$1 max_len=$2 work="$dir/runs/$1" program="$dir/bin/$1_fuzz"
  mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
  rm -rf "$work/tmp"/*
  "${program}_seeds" "$work/corpus"
  TMPDIR="$(realpath "$work/tmp")" \
  ASAN_OPTIONS="abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$program" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" \
    2> "$work/fuzz.log"
}

pids=()
for target in "${targets[@]}"; do
  read -r name max_len <<<"$target"
  run "$name" "$max_len" & pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  read -r name _ <<<"${targets[$i]}"
  work="$dir/runs/$name"
  status=0
  wait "${pids[$i]}" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/fuzz.log" >&2
    echo "$name fuzzing failed (status $status); inputs in $work/artifacts/" >&2
    failed=1
    continue
  fi
  grep -E "^(Done|stat::number_of_executed_units)" "$work/fuzz.log" >&2 || true
  echo "$name fuzzing: no crash in ${seconds} s" >&2
done
exit $failed
