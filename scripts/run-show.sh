#!/usr/bin/env bash
# Installs what is missing, builds, and runs the show from build/bin. With a
# display it opens the full-screen window with sound; without one it plays
# the show under Xvfb (the music goes to ALSA's default or null device) and
# ends by itself after the music, with the show's own exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh show
bash scripts/build.sh show
show=build/bin/quillborne
if [ -n "${DISPLAY:-}" ]; then
  exec "$show" "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x800x24" "$show" "$@"
