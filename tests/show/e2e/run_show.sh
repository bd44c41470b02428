#!/usr/bin/env bash
# run_show.sh CASE BIN_DIR STAGE_DIR
# Runs the real show binary on the display the caller provides (an Xvfb of
# its own) and checks its standard output, standard error and exit status.
# CASE: whole | escape | missing-blur-vsh | no-hue-offset | short-music | music-fifo
#       | lost-output
set -uo pipefail

case_name=$1
bin=$2
stage=$3

work=$(mktemp -d)
show_pid=""
cleanup() {
  if [ -n "$show_pid" ] && kill -0 "$show_pid" 2>/dev/null; then kill "$show_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- stdout" >&2; cat "$work/out" >&2 2>/dev/null
  echo "--- stderr" >&2; cat "$work/err" >&2 2>/dev/null
  exit 1
}

# The show finds its archive and music beside its own executable.
cp "$bin/quillborne" "$work/"
if [ "$case_name" = music-fifo ]; then mkfifo "$work/zene.ogg"; else cp "$bin/zene.ogg" "$work/"; fi
# Where the show's standard output goes.
out="$work/out"

# Packs the staged members (after the case's change) into $work/stuff.dat
# with the project's own packer.
pack_fixture() {
  mkdir -p "$work/packer"
  cp "$bin/packarchive" "$work/packer/"
  (cd "$work/stage" && find . -type f | sed 's|^\./||' | sort | xargs "$work/packer/packarchive") >/dev/null ||
    fail "could not pack the fixture archive"
  mv "$work/packer/stuff.dat" "$work/stuff.dat"
}

case $case_name in
  whole | escape | music-fifo)
    cp "$bin/stuff.dat" "$work/"
    ;;
  short-music)
    cp "$bin/stuff.dat" "$work/"
    # The first half of the music: a valid stream that ends long before the show.
    head -c "$(($(stat -c %s "$bin/zene.ogg") / 2))" "$bin/zene.ogg" >"$work/zene.ogg"
    ;;
  lost-output)
    cp "$bin/stuff.dat" "$work/"
    out=/dev/full
    ;;
  missing-blur-vsh)
    cp -r "$stage" "$work/stage"
    rm "$work/stage/Shaders/blur16.vsh"
    pack_fixture
    ;;
  no-hue-offset)
    cp -r "$stage" "$work/stage"
    sed -i 's/^uniform float hue_offset;/const float hue_offset = 0.0;/' "$work/stage/Shaders/szinezo.vsh"
    grep -q '^const float hue_offset' "$work/stage/Shaders/szinezo.vsh" || fail "szinezo.vsh has no hue_offset uniform to drop"
    pack_fixture
    ;;
  *)
    echo "unknown case: $case_name" >&2
    exit 2
    ;;
esac

# The four status lines of a start-up that succeeded.
status_lines_ok() {
  mapfile -t lines <"$work/out"
  [ "${#lines[@]}" -ge 4 ] || return 1
  [ "${lines[0]}" = "oke" ] && [[ "${lines[1]}" == "playing @ "* ]] &&
    [ "${lines[2]}" = "window resolution = (1280,800)" ] && [ "${lines[3]}" = "shaders linked ok" ]
}

start=$(date +%s)
"$work/quillborne" >"$out" 2>"$work/err" &
show_pid=$!

wait_for_exit() {  # seconds
  local limit=$1 waited=0
  while kill -0 "$show_pid" 2>/dev/null; do
    [ "$waited" -ge "$((limit * 10))" ] && fail "still running after $limit s"
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$show_pid"
  status=$?
  show_pid=""
}

case $case_name in
  whole)
    wait_for_exit 150
    elapsed=$(($(date +%s) - start))
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    status_lines_ok || fail "status lines"
    [ "$(wc -l <"$work/out")" -eq 4 ] || fail "more than the four status lines"
    # 2 s of lead-in and 68.3 s of show: an earlier end is no end by the music.
    [ "$elapsed" -ge 69 ] || fail "ended after $elapsed s"
    ;;
  escape)
    for _ in $(seq 300); do
      grep -qx "shaders linked ok" "$work/out" && break
      kill -0 "$show_pid" 2>/dev/null || break
      sleep 0.1
    done
    grep -qx "shaders linked ok" "$work/out" || fail "start-up did not finish"
    sleep 3
    xdotool key Escape || fail "xdotool could not send Escape"
    wait_for_exit 30
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    status_lines_ok || fail "status lines"
    # A release that arrives before the end prints the line again.
    tail -n +5 "$work/out" | grep -qvx "ESC pressed" && fail "unexpected output after start-up"
    [ "$(tail -n +5 "$work/out" | grep -cx "ESC pressed")" -ge 1 ] || fail "no ESC pressed line"
    ;;
  missing-blur-vsh)
    wait_for_exit 60
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ "$(tail -n 1 "$work/out")" = "fatal error: file not found: Shaders/blur16.vsh" ] || fail "last line"
    grep -qx "shaders linked ok" "$work/out" && fail "start-up reported success"
    ;;
  short-music)
    wait_for_exit 30
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    last=$(tail -n 1 "$work/out")
    [[ "$last" =~ ^"music shorter than the show: $work/zene.ogg lasts "([0-9]+)" ms, the show needs 70285.71 ms"$ ]] ||
      fail "last line"
    [ "${BASH_REMATCH[1]}" -gt 0 ] && [ "${BASH_REMATCH[1]}" -lt 70285 ] || fail "music length ${BASH_REMATCH[1]}"
    grep -qx "shaders linked ok" "$work/out" && fail "start-up reported success"
    ;;
  no-hue-offset)
    wait_for_exit 60
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    status_lines_ok || fail "status lines"
    grep -qxF "uniform variable 'hue_offset' in program 'szinezo' not found!" "$work/err" || fail "stderr message"
    ;;
  music-fifo)
    # A FIFO without a writer would block the open for ever.
    wait_for_exit 60
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ "$(tail -n 1 "$work/out")" = "cannot open music stream: $work/zene.ogg" ] || fail "last line"
    ;;
  lost-output)
    # Its status lines cannot be seen here: the window tells that it started.
    timeout 60 xdotool search --sync --onlyvisible --name '^Quillborne$' >/dev/null || fail "no window"
    sleep 3
    xdotool key Escape || fail "xdotool could not send Escape"
    wait_for_exit 30
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ "$(cat "$work/err")" = "quillborne: write error: No space left on device" ] || fail "stderr"
    ;;
esac
echo "ok ($case_name)"
