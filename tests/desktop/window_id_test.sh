#!/bin/bash
# The show in a host's window (--window-id), as in a screen-saver host's settings preview: in a
# 320 x 240 window the whole picture, scaled down, fills the window; keys and the pointer are
# the host's; resizing re-centres the show; SIGTERM ends it (by that signal), leaving the host's
# window and its hidden cursor as they were; so does the host destroying its window. A second
# copy for the same window ends at once, one for another window runs.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/host_lib.sh"

# Waits until the host window's area of the screen satisfies CHECK (a function of the cropped
# image); leaves the last crop in $WORK/area.png.
area_shows() {
  region "$1" "$2" "$3" 100 100 "$WORK/area.png"
  "$4" "$WORK/area.png"
}
await_area() { wait_screen area_shows "$@"; }

# open_more_host NAME W H X Y: another stand-in host window; its id in $MORE_ID, its helper's PID
# in $MORE_PID.
open_more_host() {
  "$PROBE" open "${@:2}" >"$WORK/$1.id" &
  MORE_PID=$!
  STARTED+=("$MORE_PID")
  await "$DEADLINE" test -s "$WORK/$1.id" || fail "the host window $1 did not open"
  MORE_ID=$(head -n1 "$WORK/$1.id")
}

start_display 1024x768
open_host_window 320 240 100 100
xdotool mousemove 200 200
"$PROBE" cursor-hidden >/dev/null || fail "the stand-in host did not hide its cursor"

start_program preview --window-id "$HOST_ID"
PREVIEW_PID=$PROGRAM_PID
wait_for_trace preview '"name":"SceneIn56"'

# 641 x 481 shown in a window of 4:3 fills it: the file scaled to 320 x 240.
convert "$PICTURE1" -resize '320x240!' "$WORK/scaled.png"
fits_scaled() { below "$(likeness "$1" "$WORK/scaled.png")" 0.04; }
await_area 320 240 fits_scaled || fail "the window does not show picture 1 scaled down (difference $(likeness "$WORK/area.png" "$WORK/scaled.png"))"
note "320 x 240: difference from the scaled file $(likeness "$WORK/area.png" "$WORK/scaled.png")"
# Not the unscaled top-left corner of the picture, nor its centre.
convert "$PICTURE1" -crop 320x240+0+0 +repage "$WORK/corner.png"
convert "$PICTURE1" -crop 320x240+160+120 +repage "$WORK/middle.png"
for part in corner middle; do
  below "$(likeness "$WORK/area.png" "$WORK/$part.png")" 0.1 && fail "the window shows the picture's $part unscaled"
done

# The host owns the input: neither a key nor a jump of the pointer ends the show or reaches it
# (checked below, once the program has taken the resize that follows them).
xdotool key a
xdotool key --window "$HOST_ID" Escape 2>/dev/null
xdotool mousemove 110 110 mousemove 400 330 mousemove 150 150
grep -q '"ev":"cursor","show":false' "$WORK/preview.jsonl" || fail "the program's cursor counter was not lowered as on the desktop"
"$PROBE" cursor-hidden >/dev/null || fail "the program showed the cursor over the host's window"

# One copy per window: a second one for this window ends at once, one for another window runs.
start_program again --window-id "$HOST_ID"
wait_exit "$PROGRAM_PID" "being the second copy for the window"
note "second copy for the same window: status $STATUS"
grep -q '"name":"SceneOut01"' "$WORK/again.jsonl" && fail "a second copy for the same window started the show"
open_more_host host2 200 150 600 400
SECOND_HOST=$MORE_PID
start_program other --window-id "$MORE_ID"
wait_for_trace other '"name":"SceneOut01"'
alive "$PROGRAM_PID" || fail "a copy for another window did not run"
kill -TERM "$PROGRAM_PID"
wait_exit "$PROGRAM_PID" SIGTERM
kill "$SECOND_HOST"
PROGRAM_PID=$PREVIEW_PID

# Resized wider than 4:3, the show (642 x 481, the logical screen of 320 x 240) keeps its shape:
# 200 pixels high and 642 * 200 / 481 = 267 wide, centred with black bands of (400 - 267) / 2.
xdotool windowsize "$HOST_ID" 400 200
banded() {
  convert "$1" -crop 66x200+0+0 +repage "$WORK/left.png"
  convert "$1" -crop 66x200+334+0 +repage "$WORK/right.png"
  convert "$1" -crop 260x200+70+0 +repage "$WORK/inner.png"
  [ "$(brightest "$WORK/left.png")" = 0 ] && [ "$(brightest "$WORK/right.png")" = 0 ] &&
    [ "$(convert "$WORK/inner.png" -format '%[fx:int(255*minima)]' info:)" != 0 ]
}
await_area 400 200 banded || fail "resized to 400 x 200, the show is not centred between black bands"
# Its handling of the resize came after the key and the pointer's jumps.
alive "$PROGRAM_PID" || fail "input in the host's window ended the show"
grep -q '"ev":"input"' "$WORK/preview.jsonl" && fail "input reached the show: $(grep -m1 '"ev":"input"' "$WORK/preview.jsonl")"
# Resized larger than the show, it is drawn pixel for pixel, centred: picture 1 at
# ((800 - 642) / 2, (600 - 481) / 2) in the window.
xdotool windowsize "$HOST_ID" 800 600
exact() {
  convert "$1" -crop 641x481+79+59 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$PICTURE1")" = 0 ]
}
await_area 800 600 exact || fail "resized to 800 x 600, picture 1 is not shown unscaled and centred ($(differing "$WORK/picture.png" "$PICTURE1") pixels differ)"

# The host stopping the saver.
kill -TERM "$PROGRAM_PID"
wait_exit "$PROGRAM_PID" SIGTERM
[ "$STATUS" = 143 ] || fail "SIGTERM ended the show with status $STATUS, not by the signal (143)"
grep -q '"ev":"end"' "$WORK/preview.jsonl" || fail "SIGTERM did not end the show through its normal end"
"$PROBE" exists "$HOST_ID" || fail "the host's window is gone or unmapped after the show"
"$PROBE" cursor-hidden >/dev/null || fail "the cursor over the host's window shows after the show"

# A host that destroys its window before (or without) its signal is done with the show too.
open_more_host host3 320 240 600 400
start_program orphan --window-id "$MORE_ID"
wait_for_trace orphan '"name":"SceneOut01"'
kill "$MORE_PID"
wait_exit "$PROGRAM_PID" "the host's window destroyed"
[ "$STATUS" = 0 ] || fail "the host's window destroyed under the show: status $STATUS ($(head -c 200 "$WORK/orphan.err"))"
grep -q '"ev":"end"' "$WORK/orphan.jsonl" || fail "the host's window destroyed: the show did not leave through its end"
note "host's window destroyed: $(head -n1 "$WORK/orphan.err")"
echo PASS
