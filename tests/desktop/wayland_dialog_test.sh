#!/usr/bin/env bash
# The setup dialog as a Wayland window (weston, which offers no server-side decoration): the era
# frame drawn by the program around the client, pixel for pixel as the headless display draws
# the dialog; Enter and Alt+O (OK's mnemonic) each close it, status 0. Its caption bar, drawn by
# the program, moves it: a drag there is the compositor's move of the window.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland_lib.sh"
PROGRAM=${FJV_PROGRAM:-$BIN/fjordvue}

# The dialog as the headless display draws it, framed, centred on its screen.
"$PROGRAM" --headless --screen 1024x768 --snapshot "500:$WORK/headless.png" --until 600 /C 2>"$WORK/headless.err" ||
  fail "the headless dialog: $(cat "$WORK/headless.err")"

# caption_box SHOT: the caption bar's place, WxH+X+Y, where the frame's navy lies in SHOT.
caption_box() {
  convert "$1" -alpha off -fill black +opaque "rgb(0,0,128)" -fill white -opaque "rgb(0,0,128)" -format "%@" info:
}
# framed_dialog SHOT OUT: the frame and client (189 x 238, the caption 4 pixels in) cut out.
framed_dialog() {
  local box x y
  box=$(caption_box "$1")
  x=${box#*+}
  y=${x#*+}
  x=${x%+*}
  [ "${box%%+*}" = 181x17 ] || return 1
  convert "$1" -alpha off -crop "189x238+$((x - 4))+$((y - 4))" +repage "$2"
  CLIENT_X=$x
  CLIENT_Y=$((y + 18))
}
framed_dialog "$WORK/headless.png" "$WORK/reference.png" || fail "no caption bar in the headless dialog"
same_dialog() {
  framed_dialog "$1" "$WORK/dialog.png" && [ "$(differing "$WORK/dialog.png" "$WORK/reference.png")" = 0 ]
}

start_display 2048x768
start_weston 1
win=$(weston_windows | head -n1)
for way in Return alt+o; do
  # The pointer off weston's output, so that no cursor stands over the dialog.
  xdotool mousemove 1500 400
  start_wayland_program "dialog-$way" /C
  wait_for_trace "dialog-$way" '"name":"SetupForm","action":"show"'
  wait_wayland same_dialog || fail "$way: the dialog's pixels differ from the headless display's:" \
    "$(caption_box "$WORK/wayland.png") $(differing "$WORK/dialog.png" "$WORK/reference.png")"
  # weston gives the keys to the surface last clicked: a click on the dialog's plain grey.
  give_key() {
    xdotool windowfocus "$win" mousemove --window "$win" $((CLIENT_X + 2)) $((CLIENT_Y + 150)) click 1 key "$way"
    await 1 gone "$PROGRAM_PID"
  }
  await "$DEADLINE" give_key
  wait_exit "$PROGRAM_PID" "closing by $way"
  [ "$STATUS" = 0 ] || fail "closing by $way ended with status $STATUS: $(head -c 300 "$WORK/dialog-$way.err")"
  grep -q '"action":"unload"' "$WORK/dialog-$way.jsonl" || fail "closing by $way did not unload the dialog"
  note "the dialog as the headless display draws it, closed by $way"
done
# Dragged by its caption 200 to the right and 100 down: its caption bar there. (weston leaves
# its cursor drawn where the pointer last was, over the dialog: the bar's place is what counts.)
xdotool mousemove 1500 400
start_wayland_program dialog-drag /C
wait_for_trace dialog-drag '"name":"SetupForm","action":"show"'
wait_wayland framed_dialog "$WORK/dialog.png" || fail "drag: the dialog is not shown"
FROM_X=$CLIENT_X
FROM_Y=$CLIENT_Y
moved_by() { framed_dialog "$1" "$WORK/dialog.png" && [ "$CLIENT_X" = $((FROM_X + 200)) ] && [ "$CLIENT_Y" = $((FROM_Y + 100)) ]; }
# The caption's middle, 9 pixels above the client's top, then the move in steps.
xdotool windowfocus "$win" mousemove --window "$win" $((FROM_X + 90)) $((FROM_Y - 9)) mousedown 1
for step in 1 2 3 4; do xdotool mousemove --window "$win" $((FROM_X + 90 + 50 * step)) $((FROM_Y - 9 + 25 * step)); done
xdotool mouseup 1
wait_wayland moved_by || fail "drag: the dialog's client is at $CLIENT_X, $CLIENT_Y, not $((FROM_X + 200)), $((FROM_Y + 100))"
alive "$PROGRAM_PID" || fail "drag: the dialog closed"
xdotool key Return
wait_exit "$PROGRAM_PID" "closing after the drag"
[ "$STATUS" = 0 ] || fail "closing after the drag ended with status $STATUS"
note "dragged by its caption from $FROM_X, $FROM_Y to $CLIENT_X, $CLIENT_Y"
stop_weston
echo PASS
