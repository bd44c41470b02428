#!/bin/bash
# Every library and program built from src/ links what its code includes, so
# that the dependency graph CMake sees is the one the code has.
# - A header belongs to the targets that compile its .cpp, else to those that
#   compile a .cpp in its folder; a header that belongs to nobody (a header-only
#   helper beside programs) counts as code of whoever includes it.
# - A target reaches, through what it links, an owner of every header it
#   includes (its sources' and its own headers'); a library links one directly.
#   A package header (<glm/...>) needs the package's target the same way.
# - A target links no library of the build and no such package whose headers
#   it never includes.
# Usage: links_match_includes.sh SOURCE_ROOT TARGETS_FILE
#   TARGETS_FILE lists the build's targets as cmake/QuillTargets.cmake writes it.
set -u
usage="usage: links_match_includes.sh SOURCE_ROOT TARGETS_FILE"
src=${1:?$usage}/src
targets_file=${2:?$usage}

declare -A type sources links cpp_owners dir_owners includes owned
# The packages whose headers are checked, by their folder.
declare -A packages=([glm]=glm::glm)
names=()
while IFS='|' read -r name kind srcs libs; do
  names+=("$name")
  type[$name]=$kind
  sources[$name]=${srcs//;/ }
  links[$name]=${libs//;/ }
  for s in ${sources[$name]}; do
    [[ $s == *.cpp ]] || continue
    cpp_owners[$s]+=" $name"
    [[ " ${dir_owners[${s%/*}]:-} " == *" $name "* ]] || dir_owners[${s%/*}]+=" $name"
  done
done <"$targets_file"
if [ ${#names[@]} -eq 0 ]; then
  echo "no targets in $targets_file"
  exit 1
fi

# What each file includes of the project, beside it or under src/ (generated
# sources outside src/ included).
extra=()
for t in "${names[@]}"; do
  for s in ${sources[$t]}; do [[ $s != "$src"/* && -f $s ]] && extra+=("$s"); done
done
while IFS=: read -r file line; do
  if [[ $line == *'<'* ]]; then
    name=${line#*<}
    package=${packages[${name%%/*}]:-}
    [ -n "$package" ] && includes[$file]+=" $package"
    continue
  fi
  name=${line#*\"}
  name=${name%%\"*}
  dir=${file%/*}
  if [ -f "$dir/$name" ]; then includes[$file]+=" $dir/$name"
  elif [ -f "$src/$name" ]; then includes[$file]+=" $src/$name"
  fi
done < <(grep -rH '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$src" "${extra[@]}")

owners() { # header: sets o to the targets it belongs to
  o=${cpp_owners[${1%.*}.cpp]:-${dir_owners[${1%/*}]:-}}
  o=${o# }
}
while read -r h; do
  owners "$h"
  for t in $o; do owned[$t]+=" $h"; done
done < <(find "$src" -name '*.hpp')

meets() { # "a b" "c a": true when they share a word
  local w
  for w in $1; do [[ " $2 " == *" $w "* ]] && return 0; done
  return 1
}

status=0
fail() {
  echo "$1"
  status=1
}
for t in "${names[@]}"; do
  [[ " ${sources[$t]}" == *" $src/"* ]] || continue
  # The owners of what the target includes, each with the first header that
  # needs it; headers of its own and of nobody are followed.
  declare -A needs=() seen=()
  todo=(${owned[$t]:-})
  for s in ${sources[$t]}; do [[ $s == *.cpp ]] && todo+=("$s"); done
  for ((i = 0; i < ${#todo[@]}; i++)); do
    for h in ${includes[${todo[$i]}]:-}; do
      if [[ $h != /* ]]; then # a package
        needs[$h]=${needs[$h]:-${todo[$i]#"$src"/}}
        continue
      fi
      [ -z "${seen[$h]:-}" ] || continue
      seen[$h]=1
      owners "$h"
      if [ -z "$o" ] || meets "$t" "$o"; then
        todo+=("$h")
      else
        needs[$o]=${needs[$o]:-${h#"$src"/}}
      fi
    done
  done
  # Everything the target links, directly or through other targets.
  declare -A reached=()
  queue=(${links[$t]})
  for ((i = 0; i < ${#queue[@]}; i++)); do
    l=${queue[$i]}
    [ -z "${reached[$l]:-}" ] || continue
    reached[$l]=1
    [ -n "${type[$l]:-}" ] && queue+=(${links[$l]})
  done
  for o in "${!needs[@]}"; do
    if meets "$o" "${packages[*]}"; then what="${needs[$o]} includes a header of $o"
    else what="includes ${needs[$o]}"
    fi
    if ! meets "$o" "${!reached[*]}"; then
      fail "$t: $what but does not link ${o// / or }"
    elif [ "${type[$t]}" = STATIC_LIBRARY ] && ! meets "$o" "${links[$t]}"; then
      fail "$t: $what but links ${o// / or } only through other libraries"
    fi
  done
  for l in ${links[$t]}; do
    [ -n "${type[$l]:-}" ] || meets "$l" "${packages[*]}" || continue
    meets "$l" "${!needs[*]}" || fail "$t: links $l but includes nothing of it"
  done
  unset needs seen reached
done
exit $status
