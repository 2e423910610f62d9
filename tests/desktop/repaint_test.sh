#!/bin/bash
# The saver window repaints itself from its last frame: after another window covered part of
# it, and after it was unmapped and mapped again, picture 1 is on the screen as before.
. "$(dirname "$0")/lib.sh"

# Picture 1 rests centred: its slide has ended.
picture_shown() {
  convert "$1" -crop 641x481+191+143 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$PICTURE1")" = 0 ]
}
as_before() { [ "$(differing "$1" "$WORK/before.png")" = 0 ]; }

start_display 1024x768
start_program repaint /S
wait_for_trace repaint '"enabled":true,"interval":30000'
wait_screen picture_shown || fail "picture 1 is not on the screen to begin with"
cp "$WORK/screen.png" "$WORK/before.png"

saver=$(xwininfo -root -children | awk '/"fjordvue"/ { print $1; exit }')
[ -n "$saver" ] || fail "no saver window"

# way | what is done to the window
CASES=(
  "covered|$PROBE cover 100 100 500 400 300"
  "unmapped and mapped|xdotool windowunmap --sync $saver windowmap --sync $saver"
)
for c in "${CASES[@]}"; do
  IFS='|' read -r name action <<<"$c"
  $action
  wait_screen as_before || fail "$name: $(differing "$WORK/screen.png" "$WORK/before.png") pixels differ from the screen before"
  note "$name"
done
alive "$PROGRAM_PID" || fail "the show ended"
echo PASS
