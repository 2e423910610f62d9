#!/usr/bin/env bash
# The saver as a native Wayland client (weston): black on every output, picture 1 centred on
# the first, a key or a pointer movement ends it; a compositor without a seat is not started
# on: the program falls back to X11 where there is one, else says why and ends with status 1.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland_lib.sh"
# The show's first scene, picture 1 held as long as a hold can be, for a slow machine to look.
SHOW="--scene SceneIn56 --hold 32"

start_display 2048x768

# output_centred SHOT N: output N (1024 x 768) shows picture 1 centred, with black around it.
output_centred() {
  convert "$1" -crop "1024x768+$((1024 * $2))+0" +repage "$WORK/output.png"
  convert "$WORK/output.png" -crop 641x481+191+143 +repage "$WORK/centre.png"
  [ "$(differing "$WORK/centre.png" "$PICTURE1")" = 0 ] || return 1
  convert "$WORK/output.png" -fill black -draw "rectangle 191,143 831,623" "$WORK/margin.png"
  [ "$(brightest "$WORK/margin.png")" = 0 ]
}
# output_black SHOT N: output N is black all over.
output_black() {
  convert "$1" -crop "1024x768+$((1024 * $2))+0" +repage "$WORK/output.png"
  [ "$(brightest "$WORK/output.png")" = 0 ]
}
on_two_outputs() { output_centred "$1" 0 && output_black "$1" 1; }

# outputs | what ends the show
CASES=(
  "1|key"
  "2|pointer"
)
for c in "${CASES[@]}"; do
  IFS='|' read -r outputs ending <<<"$c"
  start_weston "$outputs"
  win=$(weston_windows | head -n1)
  xdotool mousemove --window "$win" 300 300
  start_wayland_program "outputs$outputs" $SHOW
  wait_for_trace "outputs$outputs" '"name":"SceneIn56"'
  if [ "$outputs" = 1 ]; then
    wait_wayland output_centred 0 || fail "one output: picture 1 is not centred on black"
  else
    wait_wayland on_two_outputs || fail "two outputs: picture 1 is not centred on the first with the second black"
  fi
  # The pointer's first report only sets where it was.
  wait_for_trace "outputs$outputs" '"kind":"move"'
  # weston hands keys on to the surface it activated, which a click (the show ignores clicks)
  # makes sure of; until the program has ended, the input is given again every second.
  give_input() {
    case $ending in
      key) xdotool windowfocus "$win" click 1 key a ;;
      pointer) xdotool mousemove --window "$win" 340 300 mousemove --window "$win" 300 300 ;;
    esac
    await 1 gone "$PROGRAM_PID"
  }
  await "$DEADLINE" give_input
  wait_exit "$PROGRAM_PID" "$outputs output(s), the $ending: $(tail -n 3 "$WORK/outputs$outputs.jsonl")"
  [ "$STATUS" = 0 ] || fail "$outputs output(s): the $ending ended the show with status $STATUS: $(cat "$WORK/outputs$outputs.err")"
  note "$outputs output(s): black, picture 1 centred, the $ending ends the show"
done
stop_weston

# A compositor without a seat (weston's headless backend).
start_weston 1 headless
start_wayland_program noseat /S
wait_exit "$PROGRAM_PID" "no seat"
[ "$STATUS" = 1 ] || fail "without a seat the program ended with status $STATUS"
grep -q "seat" "$WORK/noseat.err" || fail "without a seat the program did not say why: $(cat "$WORK/noseat.err")"
note "no seat: $(head -n1 "$WORK/noseat.err")"
# With an X display beside it, the show goes there.
WAYLAND_DISPLAY="$WESTON_SOCKET" start_program fallback $SHOW
wait_for_trace fallback '"name":"SceneIn56"'
# Xvfb's root is white: black on it is the saver's window.
corner_black() {
  convert "$1" -crop 1024x768+0+0 +repage "$WORK/x-corner.png"
  [ "$(brightest "$WORK/x-corner.png")" = 0 ]
}
wait_screen corner_black || fail "the show did not fall back to the X display"
xdotool key a
wait_exit "$PROGRAM_PID" "the show on the X display"
[ "$STATUS" = 0 ] || fail "the show on the X display ended with status $STATUS"
echo PASS
