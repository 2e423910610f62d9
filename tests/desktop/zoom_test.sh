#!/bin/bash
# Zoomed shows: on 1600 x 1200 twice as large, pixel for pixel, centred on the 800 x 600 logical
# screen, and the pointer measured in the program's own pixels; `--zoom fit` at a whole factor
# the same exact blocks, and at any other the picture as high as the monitor, scaled smoothly.
. "$(dirname "$0")/lib.sh"

convert "$PICTURE1" -sample 200% "$WORK/twice.png"

# The enlarged picture 1 on the screen at CROP (the screen's own size: all of it).
enlarged() {
  convert "$1" -crop "$2" +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$WORK/twice.png")" = 0 ]
}

# case name | display | environment | options | where picture 1 lies, twice as large | twips
CASES=(
  # The logical screen is 12000 x 9000 twips, Picture1 at 1192, 892 twips = 79, 59 pixels.
  "zoom 2|1600x1200||--zoom 2|1282x962+158+118|12000,9000"
  "desktop scale 2|1600x1200|GDK_SCALE=2||1282x962+158+118|12000,9000"
  # Fit at a whole factor: 2000 x 962 is 1000 x 481 twice, Picture1 at 2692, 0 twips = 179, 0 pixels.
  "zoom fit, whole factor|2000x962||--zoom fit|1282x962+358+0|15000,7215"
)

i=0
for c in "${CASES[@]}"; do
  IFS='|' read -r name display env opts crop twips <<<"$c"
  i=$((i + 1))
  start_display "$display"
  # shellcheck disable=SC2086
  env $env "$BIN/fjordvue" --trace "$WORK/z$i.jsonl" $opts /S 2>"$WORK/z$i.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
  wait_for_trace "z$i" '"name":"SceneIn56"'
  wait_screen enlarged "$crop" || fail "$name: the enlarged picture differs in $(differing "$WORK/picture.png" "$WORK/twice.png") pixels"
  grep -q "\"width\":${twips%,*},\"height\":${twips#*,}" "$WORK/z$i.jsonl" || fail "$name: the saver window is not ${twips/,/ x } twips"

  # The pointer's first report only sets where it was.
  xdotool mousemove_relative 2 0
  wait_for_trace "z$i" '"kind":"move"'
  xdotool mousemove_relative 6 0   # 3 of the program's pixels
  mark_input "z$i" "$PROGRAM_PID"
  alive "$PROGRAM_PID" || fail "$name: 6 screen pixels (3 of the program's) ended the show"
  xdotool mousemove_relative 0 8   # 4 of the program's pixels
  wait_exit "$PROGRAM_PID" "$name: 8 screen pixels (4 of the program's)"
  [ "$STATUS" = 0 ] || fail "$name: ended with status $STATUS"
  stop_display
  note "$name"
done

# `--zoom fit` by a fraction: the logical screen 481 high and of the monitor's shape; the picture
# from the monitor's top to its bottom, 641 / 481 as wide, centred, and looking like the picture
# scaled by another filter (differences only where the filters differ: the mean error small).
# display | logical width
FITS=("1366x768|856" "1920x1080|855")
# The slide's last step leaves the picture one logical pixel short of its place, 5 ms before the
# last copy: a screenshot of that step has the right box but a shifted picture, so the shot waited
# for is one that has both.
fills() { fills_height "$1" "$SCREEN_W" "$SCREEN_H" "$WANT_W"; }
fitted() { fills "$1" && smooth_scaling "$1"; }
for f in "${FITS[@]}"; do
  IFS='|' read -r display logical_w <<<"$f"
  SCREEN_W=${display%x*}
  SCREEN_H=${display#*x}
  WANT_W=$(((641 * SCREEN_H * 2 + 481) / 962))
  i=$((i + 1))
  start_display "$display"
  start_program "z$i" --zoom fit /S
  wait_for_trace "z$i" '"name":"SceneIn56"'
  if ! wait_screen fitted; then
    fills "$WORK/screen.png" || fail "fit on $display: the picture's box is $(picture_box "$WORK/screen.png"), not ${WANT_W} x $SCREEN_H from the top"
    fail "fit on $display: the picture differs from a smooth scaling by $ERROR (RMSE)"
  fi
  grep -q "\"width\":$((logical_w * 15)),\"height\":7215" "$WORK/z$i.jsonl" || fail "fit on $display: the saver window is not $logical_w x 481 logical pixels"
  xdotool key Escape
  wait_exit "$PROGRAM_PID" "fit on $display: a key"
  stop_display
  note "fit on $display: $BOX_W x $BOX_H at $BOX_X, $BOX_Y, RMSE $ERROR against another filter"
done
echo PASS
