#!/bin/bash
# Without glm, the show's build and the fuzz build both stop while they are
# configured, with a line that names the package to install.
# Usage: glm_required.sh SOURCE_ROOT SCRATCH_DIR
set -u
root=${1:?usage: glm_required.sh SOURCE_ROOT SCRATCH_DIR}
scratch=${2:?usage: glm_required.sh SOURCE_ROOT SCRATCH_DIR}
expected="glm not found: install the Debian package libglm-dev"
status=0
for build in "main $root" "fuzz $root/cmake/fuzz"; do
  read -r name source <<<"$build"
  out=$(cmake -S "$source" -B "$scratch/$name" -DCMAKE_DISABLE_FIND_PACKAGE_glm=ON -DQUILL_TESTS=OFF 2>&1)
  code=$?
  if [ "$code" -eq 0 ]; then
    echo "$name: configured without glm"
    status=1
  elif ! tr -s ' \n' '  ' <<<"$out" | grep -qF "$expected"; then  # CMake wraps long messages
    echo "$name: failed without saying \"$expected\":"
    echo "$out"
    status=1
  fi
done
exit $status
