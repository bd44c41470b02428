#!/usr/bin/env bash
# Installs the Debian packages that a use of the project needs; does nothing
# when they are all present already.   scripts/setup.sh show|test
#   show: build the show and its tools, and play it (under Xvfb without a display)
#   test: all of that, and the tests, the sanitizer build and the fuzzers
set -euo pipefail
use="${1:-test}"

packages=(
  build-essential cmake ninja-build pkg-config
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri freeglut3-dev
  libx11-dev libstb-dev libglm-dev libvorbis-dev libasound2-dev
  xvfb xauth
)
case "$use" in
  show) ;;
  test) packages+=(libgtest-dev libgmock-dev xdotool clang libclang-rt-14-dev acl attr e2fsprogs btrfs-progs xfsprogs) ;;
  *) echo "unknown use: $use (show or test)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
