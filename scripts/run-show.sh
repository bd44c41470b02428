#!/usr/bin/env bash
# Installs what is missing, builds, and packs the show's archive into build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh normal
echo "built into build/bin (the show itself is not there yet)" >&2
