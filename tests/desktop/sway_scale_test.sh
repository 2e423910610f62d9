#!/usr/bin/env bash
# On an output scaled by one and a half (sway: 1920 x 1080 device pixels, 1280 x 720 logical) the
# show is as on X11 at that scale: the nearest whole factor, 2, its screen 960 x 540 and each of
# picture 1's pixels an exact 2 x 2 block of device pixels, centred; with `--zoom fit` the
# screen 481 high and of the output's shape, the picture from the output's top to its bottom,
# scaled smoothly. The buffers meet the device pixels one to one.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway_lib.sh"

convert "$PICTURE1" -sample 200% "$WORK/twice.png"
# The screen 960 x 540 centres picture 1 at 159, 29: at 318, 58 in device pixels.
blocks() {
  convert "$1" -alpha off -crop 1282x962+318+58 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$WORK/twice.png")" = 0 ] || return 1
  convert "$1" -alpha off -fill black -draw "rectangle 318,58 1599,1019" "$WORK/margin.png"
  [ "$(brightest "$WORK/margin.png")" = 0 ]
}
WANT_W=$(((641 * 1080 * 2 + 481) / 962))
fills() { fills_height "$1" 1920 1080 "$WANT_W"; }
# What sway shows may lag the program's last copy by a frame, whose picture is a pixel short of its
# place: the box and the pixels are waited for together.
fitted() { fills "$1" && smooth_scaling "$1"; }

# options | the screen in twips | check
CASES=(
  "|14400,8100|blocks"
  "--zoom fit|12825,7215|fitted"
)
for c in "${CASES[@]}"; do
  IFS='|' read -r opts twips check <<<"$c"
  start_display 1920x1080
  start_sway 'output X11-1 resolution 1920x1080 scale 1.5'
  # shellcheck disable=SC2086
  start_sway_program $opts --scene SceneIn56 --hold 32
  await "$DEADLINE" sway_trace_has '"ev":"timer","enabled":true,"interval":32000' || fail "${opts:-default}: the show did not start: $(cat "$WORK/show.err")"
  sway_trace_has "\"name\":\"Form1\",\"action\":\"show\",\"left\":0,\"top\":0,\"width\":${twips%,*},\"height\":${twips#*,}" ||
    fail "${opts:-default}: the show's screen is not ${twips/,/ x } twips: $(grep -m1 '"name":"Form1"' "$HOMEDIR/show.jsonl")"
  if ! wait_screen "$check"; then
    [ "$check" = fitted ] && fills "$WORK/screen.png" && fail "fit: the picture differs from a smooth scaling by $ERROR (RMSE)"
    fail "${opts:-default}: the picture's box is $(picture_box "$WORK/screen.png")"
  fi
  if [ "$check" = fitted ]; then
    note "fit at 1.5: $BOX_W x $BOX_H at $BOX_X, $BOX_Y, RMSE $ERROR against another filter"
  else
    note "scale 1.5: the screen 960 x 540, picture 1 in exact 2 x 2 blocks, centred"
  fi
  end_with_key
  stop_sway
  stop_display
done
echo PASS
