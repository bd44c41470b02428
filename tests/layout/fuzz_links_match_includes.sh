#!/bin/bash
# links_match_includes.sh for the fuzz build (cmake/fuzz/), which is
# configured here, in a folder of its own, to list its targets.
# Usage: fuzz_links_match_includes.sh SOURCE_ROOT BUILD_DIR
set -u
usage="usage: fuzz_links_match_includes.sh SOURCE_ROOT BUILD_DIR"
root=${1:?$usage}
build=${2:?$usage}
if ! out=$(cmake -S "$root/cmake/fuzz" -B "$build" 2>&1); then
  echo "$out"
  exit 1
fi
exec bash "$(dirname "$0")/links_match_includes.sh" "$root" "$build/quill_targets.txt"
