#!/bin/bash
# The saver window repaints itself from its last frame: after another window covered part of
# it, and after it was unmapped and mapped again, picture 1 is on the screen as before.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
start_program repaint /S
wait_for_trace repaint '"enabled":true,"interval":30000'
sleep 0.3
screenshot "$WORK/before.png"
convert "$WORK/before.png" -crop 641x481+191+143 +repage "$WORK/before-picture.png"
[ "$(differing "$WORK/before-picture.png" "$PICTURE1")" = 0 ] || fail "picture 1 is not on the screen to begin with"

saver=$(xwininfo -root -children | awk '/"fjordvue"/ { print $1; exit }')
[ -n "$saver" ] || fail "no saver window"

# way | what is done to the window
CASES=(
  "covered|$PROBE cover 100 100 500 400 300"
  "unmapped and mapped|xdotool windowunmap --sync $saver sleep 0.2 windowmap --sync $saver"
)
for c in "${CASES[@]}"; do
  IFS='|' read -r name action <<<"$c"
  $action
  sleep 0.3
  screenshot "$WORK/after.png"
  n=$(differing "$WORK/after.png" "$WORK/before.png")
  [ "$n" = 0 ] || fail "$name: $n pixels differ from the screen before"
  note "$name"
done
alive "$PROGRAM_PID" || fail "the show ended"
echo PASS
