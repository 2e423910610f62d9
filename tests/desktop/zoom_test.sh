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

# The picture's edges in a screenshot: its box of non-black pixels (the root is white, the saver
# window black around the picture) as W H X Y.
picture_box() { convert "$1" -fuzz 2% -trim -format '%w %h %X %Y' info: | tr -d '+'; }

# `--zoom fit` by a fraction: the logical screen 481 high and of the monitor's shape; the picture
# from the monitor's top to its bottom, 641 / 481 as wide, centred, and looking like the picture
# scaled by another filter (differences only where the filters differ: the mean error small).
# display | logical width
FITS=("1366x768|856" "1920x1080|855")
fills() {
  local w h x y
  read -r w h x y <<<"$(picture_box "$1")"
  [ "$h" = "$SCREEN_H" ] && [ "$y" = 0 ] || return 1
  # The blend with the black beside it may widen the box by a pixel or two each side.
  [ $((w - WANT_W)) -ge -2 ] && [ $((w - WANT_W)) -le 4 ] || return 1
  [ $((x - (SCREEN_W - WANT_W) / 2)) -ge -2 ] && [ $((x - (SCREEN_W - WANT_W) / 2)) -le 2 ]
}
for f in "${FITS[@]}"; do
  IFS='|' read -r display logical_w <<<"$f"
  SCREEN_W=${display%x*}
  SCREEN_H=${display#*x}
  WANT_W=$(((641 * SCREEN_H * 2 + 481) / 962))
  i=$((i + 1))
  start_display "$display"
  start_program "z$i" --zoom fit /S
  wait_for_trace "z$i" '"name":"SceneIn56"'
  wait_screen fills || fail "fit on $display: the picture's box is $(picture_box "$WORK/screen.png"), not ${WANT_W} x $SCREEN_H from the top"
  grep -q "\"width\":$((logical_w * 15)),\"height\":7215" "$WORK/z$i.jsonl" || fail "fit on $display: the saver window is not $logical_w x 481 logical pixels"
  read -r w h x y <<<"$(picture_box "$WORK/screen.png")"
  convert "$WORK/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$WORK/fitted.png"
  convert "$PICTURE1" -filter Triangle -resize "${w}x${h}!" "$WORK/reference.png"
  error=$(compare -metric RMSE "$WORK/fitted.png" "$WORK/reference.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  awk -v e="$error" 'BEGIN { exit !(e < 0.05) }' || fail "fit on $display: the picture differs from a smooth scaling by $error (RMSE)"
  xdotool key Escape
  wait_exit "$PROGRAM_PID" "fit on $display: a key"
  stop_display
  note "fit on $display: ${w} x ${h} at $x, $y, RMSE $error against another filter"
done
echo PASS
