#!/usr/bin/env bash
# The start-up check digests the whole archive before any window opens. This
# compares the lister's keyed digest of a 256 MiB file with md5sum on the same
# file, each timed as a whole process (best of several warm runs).
#   bench/digest.sh [build folder, default build]
# Last line: "ratio <listdigests time / md5sum time>".
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -x "$build/bin/listdigests" ]; then
  if [ "$build" = build ]; then bash scripts/build.sh normal >&2; else
    echo "no $build/bin/listdigests" >&2; exit 1
  fi
fi
lister="$(realpath "$build/bin/listdigests")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data.bin"
head -c $((256 * 1024 * 1024)) /dev/urandom > "$data"
cat "$data" > /dev/null

# Wall time of one run of a command, in nanoseconds.
elapsed() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  echo $((end - start))
}

# The two alternate, so a change in machine load hits both alike; the best
# run of each counts.
lister_ns=""
md5sum_ns=""
for _ in $(seq 9); do
  ns=$(elapsed "$lister" "$data")
  if [ -z "$lister_ns" ] || [ "$ns" -lt "$lister_ns" ]; then lister_ns=$ns; fi
  ns=$(elapsed md5sum "$data")
  if [ -z "$md5sum_ns" ] || [ "$ns" -lt "$md5sum_ns" ]; then md5sum_ns=$ns; fi
done
echo "listdigests: $((lister_ns / 1000000)) ms" >&2
echo "md5sum:      $((md5sum_ns / 1000000)) ms" >&2
awk -v a="$lister_ns" -v b="$md5sum_ns" 'BEGIN { printf "ratio %.3f\n", a / b }'
