#!/usr/bin/env bash
# Installs the Debian packages the build, the show and the tests need; does
# nothing when they are all present already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config libgtest-dev libgmock-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri freeglut3-dev
  libx11-dev libstb-dev libglm-dev libvorbis-dev libasound2-dev
  xvfb xauth xdotool clang libclang-rt-14-dev
)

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
