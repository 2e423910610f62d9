#!/bin/bash
# "/c" shows the setup dialog centred on the screen; a click on its OK button ends the program.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
start_scr dialog /c
until_true 20 window_exists "Screen Saver Setup" || fail "no window captioned 'Screen Saver Setup'"
wait_for_trace dialog '"name":"SetupForm","action":"show"'
read -r x y w h < <(window_client "Screen Saver Setup")
note "the dialog's client area: ${w}x$h at $x,$y"
[ $((x + w / 2 - 512)) -ge -8 ] && [ $((x + w / 2 - 512)) -le 8 ] || fail "the dialog is not centred across ($x, $w)"
# The light grey of the dialog, where neither picture nor text lies.
until_true 10 eval 'screenshot "$WORK/dialog.png" && [ "$(convert "$WORK/dialog.png" -format "%[pixel:p{$((x + 2)),$((y + 150))}]" info:)" = "srgb(192,192,192)" ]' ||
  fail "the dialog is not light grey"
# The button: 48, 188, 85 x 21 pixels of the client area.
xdotool mousemove $((x + 90)) $((y + 198)) click 1
wait_exit "$SCR_PID"
[ "$STATUS" = 0 ] || fail "its OK button ended the program with status $STATUS"
in_trace dialog '"action":"unload"' || fail "the OK button did not unload the dialog"
echo PASS
