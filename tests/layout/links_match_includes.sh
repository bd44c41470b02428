#!/bin/bash
# Each library under src/ links exactly the libraries of the other subsystems
# that its sources include (programs in tools/ and fuzz targets aside), so the
# dependency graph that CMake sees is the one the code has.
# Usage: links_match_includes.sh SOURCE_ROOT
set -u
root=${1:?usage: links_match_includes.sh SOURCE_ROOT}
status=0
for lists in "$root"/src/*/CMakeLists.txt; do
  dir=$(dirname "$lists")
  sub=$(basename "$dir")
  # The library's call, joined onto one line; util is a plain add_library.
  call=$(tr '\n' ' ' <"$lists" | grep -o "quill_add_library(quill_$sub [^)]*)\|target_link_libraries(quill_$sub [^)]*)")
  if [ -z "$call" ]; then
    echo "$sub: no library call found in $lists"
    status=1
    continue
  fi
  links=$(grep -o 'quill_[a-z_]*' <<<"$call" | grep -vx "quill_add_library\|quill_$sub" | sed 's/^quill_//' | sort -u)
  includes=$(grep -rho --include='*.[ch]pp' --exclude-dir=tools --exclude-dir=fuzz '^#include "[a-z_]*/' "$dir" |
    sed 's/^#include "//; s#/$##' | grep -vx "$sub" | sort -u)
  for name in $(comm -23 <(echo "$includes") <(echo "$links")); do
    echo "$sub: includes $name/ but does not link quill_$name"
    status=1
  done
  for name in $(comm -13 <(echo "$includes") <(echo "$links")); do
    echo "$sub: links quill_$name but includes nothing of $name/"
    status=1
  done
done
exit $status
