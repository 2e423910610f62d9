#!/bin/bash
# Without its pictures the show puts the message over the black window after the blank
# start; Enter dismisses it and the program ends with status 1.
. "$(dirname "$0")/lib.sh"

mkdir "$WORK/nopictures"
cp "$BIN/fjordvue" "$WORK/nopictures/"
# The message box is drawn with core fonts the server's built-in ones do not include.
XVFB_FONTS=default start_display 1024x768
FJV_PROGRAM="$WORK/nopictures/fjordvue" start_program error /S
box=$(find_window FJORDVUE)
[ -n "$box" ] || fail "no message box titled FJORDVUE"
alive "$PROGRAM_PID" || fail "the program ended before the box was dismissed"
grep -q '"ev":"msgbox"' "$WORK/error.jsonl" || fail "the trace shows no message"
eval "$(xdotool getwindowgeometry --shell "$box")"
# The box drawn over the black saver window.
box_shown() {
  [ "$(convert "$1" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage -format '%[fx:int(255*maxima)]' info:)" != 0 ] &&
    [ "$(convert "$1" -format '%[fx:int(255*p{0,0}.r)]' info:)" = 0 ]
}
wait_screen box_shown || fail "the box does not show over the saver window"
cp "$WORK/screen.png" "$WORK/box.png"
# The corners of the screen are still the black saver window.
for corner in 0,0 1023,0 0,767 1023,767; do
  [ "$(convert "$WORK/box.png" -format "%[fx:int(255*p{$corner}.r+255*p{$corner}.g+255*p{$corner}.b)]" info:)" = 0 ] ||
    fail "corner $corner is not black"
done
grep -q '"cursor","show":true' "$WORK/error.jsonl" || fail "the cursor was not shown for the box"

xdotool windowfocus --sync "$box" key Return
wait_exit "$PROGRAM_PID"
[ "$STATUS" = 1 ] || fail "the error path ended with status $STATUS"
echo PASS
