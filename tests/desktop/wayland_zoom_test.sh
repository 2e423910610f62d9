#!/usr/bin/env bash
# `--zoom fit` on weston fills the output as on X11: by a whole factor each of picture 1's pixels
# an exact block, centred; by any other the logical screen 481 high and of the output's shape,
# the picture from the output's top to its bottom, scaled smoothly (differences from another
# smooth filter only where the filters differ: the mean error small).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

# The picture's box of non-black pixels (weston's own background is not black, but the show
# covers it) as W H X Y.

# Fit at a whole factor: 1400 x 962 is 700 x 481 twice, picture 1 at 29, 0 in blocks of 2 x 2.
convert "$PICTURE1" -sample 200% "$WORK/twice.png"
blocks() {
  convert "$1" -alpha off -crop 1282x962+58+0 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$WORK/twice.png")" = 0 ]
}
start_display 1400x962
start_weston 1 x11 1 1400x962
start_wayland_program whole --zoom fit --scene SceneIn56 --hold 32
wait_for_trace whole '"ev":"timer","enabled":true,"interval":32000'
grep -q '"name":"Form1","action":"show","left":0,"top":0,"width":10500,"height":7215' "$WORK/whole.jsonl" ||
  fail "fit by 2: the show's screen is not 700 x 481: $(grep -m1 '"name":"Form1"' "$WORK/whole.jsonl")"
wait_wayland blocks || fail "fit by 2: picture 1 differs from its 2 x 2 blocks in $(differing "$WORK/picture.png" "$WORK/twice.png") pixels"
kill -TERM "$PROGRAM_PID"
wait_exit "$PROGRAM_PID" SIGTERM
stop_weston
stop_display
note "fit by 2: exact 2 x 2 blocks"

# By a fraction: output | the logical screen's width
FITS=("1366x768|856" "1600x900|855")
fills() { fills_height "$1" "$SCREEN_W" "$SCREEN_H" "$WANT_W"; }
# The picture's box as fills wants it, and its pixels those of a smooth scaling (the error in
# $ERROR): what the compositor shows may lag the program's last copy by a frame or two.
smooth_fit() { fills "$1" && smooth_scaling "$1"; }
i=0
for f in "${FITS[@]}"; do
  IFS='|' read -r size logical_w <<<"$f"
  SCREEN_W=${size%x*}
  SCREEN_H=${size#*x}
  WANT_W=$(((641 * SCREEN_H * 2 + 481) / 962))
  i=$((i + 1))
  start_display "$size"
  start_weston 1 x11 1 "$size"
  start_wayland_program "fit$i" --zoom fit --scene SceneIn56 --hold 32
  wait_for_trace "fit$i" '"ev":"timer","enabled":true,"interval":32000'
  grep -q "\"name\":\"Form1\",\"action\":\"show\",\"left\":0,\"top\":0,\"width\":$((logical_w * 15)),\"height\":7215" "$WORK/fit$i.jsonl" ||
    fail "fit on $size: the show's screen is not $logical_w x 481: $(grep -m1 '"name":"Form1"' "$WORK/fit$i.jsonl")"
  wait_wayland fills || fail "fit on $size: the picture's box is $(picture_box "$WORK/wayland.png"), not $WANT_W x $SCREEN_H from the top"
  ERROR=unknown
  wait_wayland smooth_fit || fail "fit on $size: the picture differs from a smooth scaling by $ERROR (RMSE)"
  kill -TERM "$PROGRAM_PID"
  wait_exit "$PROGRAM_PID" SIGTERM
  [ "$STATUS" = 143 ] || fail "fit on $size: SIGTERM ended the show with status $STATUS: $(cat "$WORK/fit$i.err")"
  stop_weston
  stop_display
  note "fit on $size: $BOX_W x $BOX_H at $BOX_X, $BOX_Y, RMSE $ERROR against another filter"
done
echo PASS
