#!/usr/bin/env bash
# Configures and builds one configuration:  scripts/build.sh KIND [TARGET...]
#   show:   build/, without the tests: the show, its tools and its assets
#   normal: build/, everything (the tests included)
#   asan:   build-asan/, with the address and undefined-behaviour sanitizers:
#           the tests that need no display
# TARGETs, when given, are built instead of the kind's own.
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-normal}"
shift || true
case "$kind" in
  show) dir=build; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=OFF); targets=(show_and_tools) ;;
  normal) dir=build; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_TESTS=ON); targets=(all) ;;
  asan) dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_TESTS=ON); targets=(pure_tests) ;;
  *) echo "unknown configuration: $kind" >&2; exit 2 ;;
esac
[ $# -gt 0 ] && targets=("$@")
# A new build folder uses Ninja; one made earlier keeps its generator.
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=Ninja
fi
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
