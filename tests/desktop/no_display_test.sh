#!/bin/bash
# No display, no show: where neither an X server nor a Wayland compositor can be reached, the
# program ends with status 1 and says what it tried, and a headless command that plays the
# show without a display, which works as written (only its picture goes elsewhere); it
# takes no instance lock, so a later start on a real display runs. SDL_VIDEODRIVER means nothing
# to the program: a driver that shows nothing (SDL's offscreen one) is never taken.
. "$(dirname "$0")/lib.sh"

# A display number with no server: no socket and no lock of a running one.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# case name | environment (what env takes: unset first) | options
CASES=(
  "nothing set|-u DISPLAY -u WAYLAND_DISPLAY|/S"
  "no server at :$free|-u WAYLAND_DISPLAY DISPLAY=:$free|/S"
  "no compositor at its socket|-u DISPLAY WAYLAND_DISPLAY=fjv-none|/S"
  "neither, for the dialog|DISPLAY=:$free WAYLAND_DISPLAY=fjv-none|/C"
)
i=0
for c in "${CASES[@]}"; do
  IFS='|' read -r name envs opts <<<"$c"
  i=$((i + 1))
  # shellcheck disable=SC2086
  env -u SDL_VIDEODRIVER $envs "$BIN/fjordvue" --trace "$WORK/none$i.jsonl" $opts 2>"$WORK/none$i.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  wait_exit "$PROGRAM_PID" "$name: no display"
  [ "$STATUS" = 1 ] || fail "$name: status $STATUS, not 1"
  for said in "no X server" "no Wayland compositor" "--headless"; do
    grep -q -- "$said" "$WORK/none$i.err" || fail "$name: the message does not say '$said': $(cat "$WORK/none$i.err")"
  done
  [ "$name" = "nothing set" ] || grep -q -- "=:$free\|=fjv-none" "$WORK/none$i.err" ||
    fail "$name: the message does not name the display tried: $(cat "$WORK/none$i.err")"
  note "$name: $(grep -m1 "no X server" "$WORK/none$i.err")"
done

# The hint runs as it is written, with only its picture put in this test's folder: the show's
# 40 seconds in virtual time, the picture of the screen at 36 written, status 0.
hint=$(grep -o 'fjordvue --headless[^;]*$' "$WORK/none1.err")
[ -n "$hint" ] || fail "no headless command in the message: $(cat "$WORK/none1.err")"
read -r -a words <<<"${hint//\/tmp\/show.png/$WORK/hint.png}"
env -u DISPLAY -u WAYLAND_DISPLAY "$BIN/${words[0]}" "${words[@]:1}" 2>"$WORK/hint.err" ||
  fail "the hint '$hint' ended with status $?: $(cat "$WORK/hint.err")"
[ "$(identify -format '%wx%h' "$WORK/hint.png" 2>/dev/null)" = 1024x768 ] ||
  fail "the hint '$hint' wrote no picture of the screen"
note "the hint runs: $hint"

# SDL's offscreen driver asked for: still no display, and the same message.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$BIN/fjordvue" --trace "$WORK/offscreen.jsonl" /S \
  2>"$WORK/offscreen.err" &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")
wait_exit "$PROGRAM_PID" "SDL_VIDEODRIVER=offscreen"
[ "$STATUS" = 1 ] || fail "with SDL_VIDEODRIVER=offscreen and no display: status $STATUS, not 1"
grep -q -- "no X server" "$WORK/offscreen.err" || fail "with SDL_VIDEODRIVER=offscreen: $(cat "$WORK/offscreen.err")"

# Nothing was left behind that would keep a real show from starting.
start_display 800x600
start_program after /S
wait_for_trace after '"name":"SceneOut01"'
alive "$PROGRAM_PID" || fail "the show did not start on a real display after the failed starts"
xdotool key a
wait_exit "$PROGRAM_PID" "a key"
echo PASS
