#!/usr/bin/env bash
# Writes a mesh file of 2 million vertices with texture coordinates (64 MB)
# with writeVertexArrays, loads it with loadMeshFile while it is in the page
# cache and interleaves the loaded parts.
# First, on standard error, the load time and peak memory of three files of
# many small parts, about 40 MB each: 5 million parts of no vertex, 1.25
# million of one vertex, 1 million of one vertex with texture coordinates
# (goal: the peak at most 8 times the file plus the memory before the load).
# Usage: bench/mesh.sh [vertices] [rounds]. Last line:
# "load_ratio_to_cat <x> interleave_ratio_to_memcpy <y>": the load time over
# `cat FILE > /dev/null` on the same file (goal: at most 1.3) and the
# interleave time over a memcpy of as many bytes (goal: at most 2).
# BUILD_DIR picks another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/build_targets.sh
bench_build mesh_bench

for run in empty:5000000 vertex:1250000 textured:1000000; do
  kind="${run%%:*}" parts="${run#*:}"
  read -r _ bytes _ seconds _ peak_kb _ start_kb < <("$build/bin/mesh_bench" shape "$kind" "$parts")
  awk -v k="$kind" -v n="$parts" -v b="$bytes" -v t="$seconds" -v p="$peak_kb" -v s="$start_kb" 'BEGIN {
    printf "%s parts: %d, file %.1f MB, load %.0f ms, peak memory %.1f MB (%.1f MB before loading; goal %.1f MB)\n",
      k, n, b / 1e6, t * 1e3, p * 1024 / 1e6, s * 1024 / 1e6, (8 * b + s * 1024) / 1e6 }' >&2
done
"$build/bin/mesh_bench" "${1:-2000000}" "${2:-7}"
