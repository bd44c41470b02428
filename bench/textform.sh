#!/usr/bin/env bash
# Reading and printing large texts: a store of 20 000 scenes and an event list
# of 500 000 events. Times the whole-text read, the print, and converting the
# same texts' numerals with std::from_chars alone (the floor of any reader);
# measures the peak memory of a process that reads each text. Times are the
# thread's CPU time, best of nine rounds in which the three alternate.
# Goals: ratio at most 3, print at least 100 MB/s, peak memory of a read at
# most three times the text size plus 20 MB.
# Last line: read_mb_s <x> print_mb_s <y> ratio_to_numbers <z>
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/build_targets.sh
bench_build textform_bench
tool="$build/bin/textform_bench"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tool" generate "$work"

for kind in store params; do
  read -r _ text_bytes _ peak_kb _ start_kb _ count < <("$tool" peak "$kind" "$work/$kind.txt")
  awk -v k="$kind" -v t="$text_bytes" -v p="$peak_kb" -v s="$start_kb" -v n="$count" 'BEGIN {
    printf "%s: %d values, text %.1f MB, peak memory %.1f MB (%.1f MB before reading; goal %.1f MB)\n",
      k, n, t / 1e6, p * 1024 / 1e6, s * 1024 / 1e6, 3 * t / 1e6 + 20 }' >&2
done
"$tool" time "$work"
