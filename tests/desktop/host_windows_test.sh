#!/bin/bash
# The host's window does not control the saver. One made larger than a screen can be, before
# the show or during it, is drawn in a part of it the size of the screen, centred in it, which
# follows the host's window as it changes (so that what the program holds stays bounded; its
# memory is printed); a window nothing can be drawn in (input only) and a window that does not
# exist are refused with a message and status 1.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/host_lib.sh"

# The part of the host's window the show draws in, as WxH+X+Y within it.
pane() { xwininfo -children -id "$1" 2>/dev/null | awk '/^ *0x[0-9a-f]+ / { print $(NF - 1); exit }'; }
pane_is() { [ "$(pane "$1")" = "$2" ]; }
memory() { awk '/VmHWM/ { print $2 / 1024 " MB at most" }' "/proc/$1/status"; }

# On a 1024 x 768 screen: 16000 x 16000 is drawn in its centred 1024 x 768.
BIG=16000x16000
BIG_PANE=1024x768+7488+7616

# case | host window (W H) | made (resized to) during the show | the part drawn in, then after the resize
RUNS=(
  'small|320 240||320x240+0+0|'
  'larger than the screen from the start|16000 16000||'"$BIG_PANE"'|'
  'made larger than the screen|320 240|'"$BIG"'|320x240+0+0|'"$BIG_PANE"
  'made larger, then small again|16000 16000|400x300|'"$BIG_PANE"'|400x300+0+0'
)

start_display 1024x768
n=0
for r in "${RUNS[@]}"; do
  IFS='|' read -r what size resize first then <<<"$r"
  n=$((n + 1))
  # shellcheck disable=SC2086
  open_host_window $size 0 0
  start_program "run$n" --window-id "$HOST_ID"
  wait_for_trace "run$n" '"name":"SceneOut01"'
  await "$DEADLINE" pane_is "$HOST_ID" "$first" || fail "$what: drawn in '$(pane "$HOST_ID")', not $first"
  if [ -n "$resize" ]; then
    xdotool windowsize "$HOST_ID" "${resize%x*}" "${resize#*x}"
    await "$DEADLINE" pane_is "$HOST_ID" "$then" || fail "$what: after the resize drawn in '$(pane "$HOST_ID")', not $then"
  fi
  alive "$PROGRAM_PID" || fail "$what: the show ended ($(head -c 300 "$WORK/run$n.err"))"
  note "$what: drawn in $(pane "$HOST_ID"), $(memory "$PROGRAM_PID")"
  kill -TERM "$PROGRAM_PID"
  wait_exit "$PROGRAM_PID" "$what"
  [ "$STATUS" = 143 ] || fail "$what: SIGTERM ended it with status $STATUS, not by the signal (143)"
  kill "${STARTED[-2]}" 2>/dev/null
done

# case | how the window is made | message
REFUSED=(
  'input only|open-input-only|takes input only: nothing can be drawn in it'
  'no such window||there is no window 0x3fffff'
)
for r in "${REFUSED[@]}"; do
  IFS='|' read -r what how message <<<"$r"
  n=$((n + 1))
  if [ -n "$how" ]; then
    rm -f "$WORK/host.id"
    "$PROBE" "$how" 320 240 0 0 >"$WORK/host.id" &
    STARTED+=("$!")
    await "$DEADLINE" test -s "$WORK/host.id" || fail "$what: the host's window did not open"
    id=$(head -n1 "$WORK/host.id")
  else
    id=0x3fffff
  fi
  start_program "run$n" --window-id "$id"
  wait_exit "$PROGRAM_PID" "$what"
  [ "$STATUS" = 1 ] || fail "$what: status $STATUS, not 1"
  grep -q "$message" "$WORK/run$n.err" || fail "$what: the message is not '$message': $(head -c 300 "$WORK/run$n.err")"
  grep -q "X Error of failed request" "$WORK/run$n.err" && fail "$what: Xlib's own handler ran"
  note "$what: status 1, $(head -n1 "$WORK/run$n.err")"
done
echo PASS
