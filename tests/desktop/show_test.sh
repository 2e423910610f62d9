#!/bin/bash
# The show on a 1024 x 768 display: black at first, then picture 1 centred with the pixels of
# its file, and a key ends it with status 0.
. "$(dirname "$0")/lib.sh"

# The blank start: the whole screen black (the root is white), shot before the first picture's
# scene began.
blank_start() {
  has_trace show '"name":"SceneIn56"' && fail "the first picture's scene began before the screen was all black"
  [ "$(brightest "$1")" = 0 ]
}
# Picture1 (641 x 481) centred on 1024 x 768: left 2872 twips, top 2152 twips.
picture_shown() {
  convert "$1" -crop 641x481+191+143 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$PICTURE1")" = 0 ]
}

start_display 1024x768
start_program show /S
wait_screen blank_start || fail "the screen never went all black"

# After its slide, picture 1 rests centred.
wait_screen picture_shown ||
  fail "picture 1 on the screen differs from its file in $(differing "$WORK/picture.png" "$PICTURE1") pixels"
# Around it the window stays black.
convert "$WORK/screen.png" -fill black -draw "rectangle 191,143 831,623" "$WORK/margin.png"
[ "$(brightest "$WORK/margin.png")" = 0 ] || fail "the margin around the picture is not black"

alive "$PROGRAM_PID" || fail "the show ended by itself"
xdotool key a
wait_exit "$PROGRAM_PID" "a key"
[ "$STATUS" = 0 ] || fail "a key ended the show with status $STATUS"
echo PASS
