#!/bin/bash
# The show on a 1024 x 768 display: black at first, then picture 1 centred with the pixels of
# its file, and a key ends it with status 0.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
start_program show /S
sleep 1
screenshot "$WORK/at1s.png"
[ "$(brightest "$WORK/at1s.png")" = 0 ] || fail "the screen is not all black one second in"

# The slide has ended by 2 s + 41 x 5 ms.
sleep 2.5
screenshot "$WORK/shown.png"
# Picture1 (641 x 481) centred on 1024 x 768: left 2872 twips, top 2152 twips.
convert "$WORK/shown.png" -crop 641x481+191+143 +repage "$WORK/picture.png"
n=$(differing "$WORK/picture.png" "$PICTURE1")
[ "$n" = 0 ] || fail "picture 1 on the screen differs from its file in $n pixels"
# Around it the window stays black.
convert "$WORK/shown.png" -fill black -draw "rectangle 191,143 831,623" "$WORK/margin.png"
[ "$(brightest "$WORK/margin.png")" = 0 ] || fail "the margin around the picture is not black"

alive "$PROGRAM_PID" || fail "the show ended by itself"
xdotool key a
wait_exit "$PROGRAM_PID"
[ "$STATUS" = 0 ] || fail "a key ended the show with status $STATUS"
echo PASS
