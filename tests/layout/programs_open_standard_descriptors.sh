#!/bin/bash
# Every program under src/*/tools/ makes descriptors 0-2 open before it opens
# anything: the first statement of its main is quill::openStandardDescriptors().
# A new program that forgets it fails here.
# Usage: programs_open_standard_descriptors.sh SOURCE_ROOT
set -u
root=${1:?usage: programs_open_standard_descriptors.sh SOURCE_ROOT}
status=0
programs=0
for dir in "$root"/src/*/tools/*/; do
  programs=$((programs + 1))
  name=${dir#"$root"/}
  mains=$(grep -l '^int main(' "$dir"*.cpp 2>/dev/null)
  if [ "$(wc -w <<<"$mains")" -ne 1 ]; then
    echo "${name}: expected one file with 'int main(' at the start of a line"
    status=1
    continue
  fi
  # The line after the head of main, which must end with its opening brace.
  first=$(awk '/^int main\(.*\) \{$/ { getline; print; exit }' "$mains")
  if [ "$first" != "  quill::openStandardDescriptors();" ]; then
    echo "${mains#"$root"/}: main does not begin with quill::openStandardDescriptors();"
    status=1
  fi
done
if [ "$programs" -eq 0 ]; then
  echo "no programs found under $root/src/*/tools/"
  status=1
fi
exit $status
