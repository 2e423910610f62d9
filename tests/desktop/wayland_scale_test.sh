#!/usr/bin/env bash
# On an output of scale 2 (2048 x 1536 device pixels for 1024 x 768 logical ones) the show is
# as on an X display of that scale: its screen is 1024 x 768, and picture 1 is shown twice as
# large, each of its pixels a 2 x 2 block, centred, with black around it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_display 2048x1536
start_weston 1 x11 2
convert "$PICTURE1" -scale 200% "$WORK/picture-2x.png"
# picture 1 at 2x: 1282 x 962, where the show centres it on its screen (191, 143), twice.
zoomed_centred() {
  convert "$1" -alpha off -crop 1282x962+382+286 +repage "$WORK/centre.png"
  [ "$(differing "$WORK/centre.png" "$WORK/picture-2x.png")" = 0 ] || return 1
  convert "$1" -alpha off -fill black -draw "rectangle 382,286 1663,1247" "$WORK/margin.png"
  [ "$(brightest "$WORK/margin.png")" = 0 ]
}
start_wayland_program scale2 --scene SceneIn56 --hold 32
wait_for_trace scale2 '"ev":"timer","enabled":true,"interval":32000'
grep -q '"name":"Form1","action":"show","left":0,"top":0,"width":15360,"height":11520' "$WORK/scale2.jsonl" ||
  fail "the show's screen is not 1024 x 768: $(grep -m1 '"name":"Form1"' "$WORK/scale2.jsonl")"
wait_wayland zoomed_centred || fail "picture 1 is not shown twice as large, centred on black"
kill -TERM "$PROGRAM_PID"
wait_exit "$PROGRAM_PID" SIGTERM
# Ended by the signal it was sent, once cleaned up (128 + 15).
[ "$STATUS" = 143 ] || fail "SIGTERM ended the show with status $STATUS: $(cat "$WORK/scale2.err")"
note "scale 2: the screen 1024 x 768, picture 1 at twice its size, centred"
echo PASS
