#!/usr/bin/env bash
# Reading and printing large texts: a store of 20 000 scenes and an event list
# of 500 000 events. Times the whole-text read, the print, and converting the
# same texts' numerals with std::from_chars alone (the floor of any reader);
# measures the peak memory of a process that reads each text, and of one that
# reads 2 000 events whose times sit in 5 000 parentheses each (the shape that
# tries the tuple look-ahead hardest). Times are the thread's CPU time, best of
# nine rounds in which the three alternate; the peak runs time one read.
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

for run in store:store params:params deep:params; do
  file="${run%%:*}" kind="${run#*:}"
  read -r _ text_bytes _ peak_kb _ start_kb _ count _ seconds < <("$tool" peak "$kind" "$work/$file.txt")
  awk -v f="$file" -v t="$text_bytes" -v p="$peak_kb" -v s="$start_kb" -v n="$count" -v r="$seconds" 'BEGIN {
    printf "%s: %d values, text %.1f MB, read %.0f ms, peak memory %.1f MB (%.1f MB before reading; goal %.1f MB)\n",
      f, n, t / 1e6, r * 1e3, p * 1024 / 1e6, s * 1024 / 1e6, 3 * t / 1e6 + 20 }' >&2
done
"$tool" time "$work"
