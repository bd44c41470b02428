#!/usr/bin/env bash
# Writes a mesh file of 2 million vertices with texture coordinates (64 MB)
# with writeVertexArrays, loads it with loadMeshFile while it is in the page
# cache and interleaves the loaded parts.
# Usage: bench/mesh.sh [vertices] [rounds]. Last line:
# "load_ratio_to_cat <x> interleave_ratio_to_memcpy <y>": the load time over
# `cat FILE > /dev/null` on the same file (goal: at most 1.3) and the
# interleave time over a memcpy of as many bytes (goal: at most 2).
# BUILD_DIR picks another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/build_targets.sh
bench_build mesh_bench
"$build/bin/mesh_bench" "${1:-2000000}" "${2:-7}"
