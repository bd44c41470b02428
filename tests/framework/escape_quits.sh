#!/usr/bin/env bash
# Escape typed into the driver's window reaches its keyboard handler, which
# requests quit: the driver ends with status 0 by itself.
set -u
driver="$1"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$driver" --escape-quits 2>"$log" &
pid=$!
for _ in $(seq 100); do
  grep -q "^frame 2 " "$log" && break
  sleep 0.1
done
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  echo "driver still running after Escape" >&2
  exit 1
fi
wait "$pid"
status=$?
echo "driver exit status $status" >&2
[ "$status" -eq 0 ]
