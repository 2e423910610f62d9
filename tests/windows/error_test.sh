#!/bin/bash
# With a picture missing beside the program, the message box comes over the black screen and
# Enter ends the program with status 1.
. "$(dirname "$0")/lib.sh"

mkdir "$WORK/folder"
cp "$SCR" "$WORK/folder/"
for i in 2 3 4 5; do cp "$BIN/01cs0$i.bmp" "$WORK/folder/"; done
SCR_COPY="$WORK/folder/$(basename "$SCR")"

start_display 1024x768
start_scr error /s
wait_for_trace error '"ev":"msgbox"'
await "$DEADLINE" window_exists FJORDVUE || fail "no window captioned FJORDVUE"
read -r x y w h < <(window_client FJORDVUE)
note "the box's client area: ${w}x$h at $x,$y"
# Centred over the black screen, which shows around it.
[ $((x + w / 2 - 512)) -ge -8 ] && [ $((x + w / 2 - 512)) -le 8 ] || fail "the box is not centred across ($x, $w)"
# The black screen may be painted a moment after the box is up. The pixel is read as a number:
# a screenshot with no colour in it is stored as grey, and its pixels print as gray(N).
corner_black() {
  screenshot "$WORK/box.png" && [ "$(convert "$WORK/box.png" -crop 1x1+5+5 +repage -format '%[fx:int(255*maxima)]' info:)" = 0 ]
}
await "$DEADLINE" corner_black || fail "the screen around the box is not black"
xdotool key Return
wait_exit "$SCR_PID"
[ "$STATUS" = 1 ] || fail "Enter on the box ended the program with status $STATUS"
echo PASS
