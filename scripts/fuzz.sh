#!/usr/bin/env bash
# Builds each fuzz target (clang, libFuzzer, address and undefined-behaviour
# sanitizers) in build-fuzz/<name>/ and runs them side by side for a bounded
# time, each first replaying its seed inputs; exits non-zero when any of them
# finds a crash.   scripts/fuzz.sh [seconds each, default 60]
# The test command runs it briefly; long runs are for running by hand.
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

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
build() {
  local name=$1 source=$2 dir="build-fuzz/$1"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$dir" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)" >/dev/null
}

run() {
  local name=$1 max_len=$2 dir="build-fuzz/$1"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  rm -rf "$dir/tmp"/*
  "$dir/${name}_fuzz_seeds" "$dir/corpus"
  TMPDIR="$(realpath "$dir/tmp")" \
  ASAN_OPTIONS="abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$dir/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
    -artifact_prefix="$dir/artifacts/" -print_final_stats=1 "$dir/corpus" \
    2> "$dir/fuzz.log"
}

pids=()
for target in "${targets[@]}"; do
  read -r name source _ <<<"$target"
  build "$name" "$source" & pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

pids=()
for target in "${targets[@]}"; do
  read -r name _ max_len <<<"$target"
  run "$name" "$max_len" & pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  read -r name _ _ <<<"${targets[$i]}"
  dir="build-fuzz/$name"
  status=0
  wait "${pids[$i]}" || status=$?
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
