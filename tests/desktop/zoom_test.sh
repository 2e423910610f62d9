#!/bin/bash
# Zoomed shows on a 1600 x 1200 display: the picture twice as large, pixel for pixel, centred
# on the 800 x 600 logical screen, and the pointer measured in the program's own pixels.
. "$(dirname "$0")/lib.sh"

start_display 1600x1200
convert "$PICTURE1" -sample 200% "$WORK/twice.png"

# case name | environment | options
CASES=(
  "zoom 2||--zoom 2"
  "zoom fit||--zoom fit"
  "desktop scale 2|GDK_SCALE=2|"
)
# The enlarged picture 1 on the screen: the logical screen is 12000 x 9000 twips, Picture1 at
# 1192, 892 twips = 79, 59 pixels.
enlarged() {
  convert "$1" -crop 1282x962+158+118 +repage "$WORK/picture.png"
  [ "$(differing "$WORK/picture.png" "$WORK/twice.png")" = 0 ]
}

i=0
for c in "${CASES[@]}"; do
  IFS='|' read -r name env opts <<<"$c"
  i=$((i + 1))
  # shellcheck disable=SC2086
  env $env "$BIN/fjordvue" --trace "$WORK/z$i.jsonl" $opts /S 2>"$WORK/z$i.err" &
  PROGRAM_PID=$!
  SAVERS+=("$PROGRAM_PID")
  wait_for_trace "z$i" '"name":"SceneIn56"'
  wait_screen enlarged || fail "$name: the enlarged picture differs in $(differing "$WORK/picture.png" "$WORK/twice.png") pixels"
  grep -q '"width":12000,"height":9000' "$WORK/z$i.jsonl" || fail "$name: the saver window is not 800 x 600 logical pixels"

  # The pointer's first report only sets where it was.
  xdotool mousemove_relative 2 0
  wait_for_trace "z$i" '"kind":"move"'
  xdotool mousemove_relative 6 0   # 3 of the program's pixels
  mark_input "z$i" "$PROGRAM_PID"
  alive "$PROGRAM_PID" || fail "$name: 6 screen pixels (3 of the program's) ended the show"
  xdotool mousemove_relative 0 8   # 4 of the program's pixels
  wait_exit "$PROGRAM_PID" "$name: 8 screen pixels (4 of the program's)"
  [ "$STATUS" = 0 ] || fail "$name: ended with status $STATUS"
  note "$name"
done
echo PASS
