# Shared by the desktop tests of the Linux program: the library of every desktop test, and the
# program started on the test's display. Sourced, not run.
WORK_NAME=desktop
. "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"

BIN=${FJV_BIN_DIR:?FJV_BIN_DIR names the folder of the built program}
PROBE=${FJV_PROBE:?FJV_PROBE names the X probe helper}
PICTURE1="$BIN/01cs01.bmp"

# The program's own runtime folder: its instance lock and sockets stay the test's.
mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run"

# children PID: the program's child processes but its picture reader (named fjv-reader), which
# it keeps from its start to its end.
children() {
  local child
  for child in $(pgrep -P "$1"); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = fjv-reader ] || echo "$child"
  done
}

# start_program NAME ARGS...: starts the program in the background (PID in $PROGRAM_PID), with
# its trace in $WORK/NAME.jsonl and its error output in $WORK/NAME.err.
start_program() {
  local name=$1
  shift
  "${FJV_PROGRAM:-$BIN/fjordvue}" --trace "$WORK/$name.jsonl" "$@" 2>"$WORK/$name.err" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}

# The picture's edges in a screenshot: its box of pixels that differ from the black of the
# corners, as W H X Y.
picture_box() { convert "$1" -alpha off -fuzz 2% -trim -format '%w %h %X %Y' info: | tr -d '+'; }

# fills_height FILE SCREEN_W SCREEN_H WANT_W: the picture's box in FILE runs from the screen's
# top to its bottom, WANT_W wide and centred (the blend with the black beside it may widen it by
# a pixel or two each side). Leaves the box in BOX_W BOX_H BOX_X BOX_Y.
fills_height() {
  read -r BOX_W BOX_H BOX_X BOX_Y <<<"$(picture_box "$1")"
  [ "$BOX_H" = "$3" ] && [ "$BOX_Y" = 0 ] || return 1
  [ $((BOX_W - $4)) -ge -2 ] && [ $((BOX_W - $4)) -le 4 ] || return 1
  [ $((BOX_X - ($2 - $4) / 2)) -ge -2 ] && [ $((BOX_X - ($2 - $4) / 2)) -le 2 ]
}

# smooth_scaling FILE: the picture's box in FILE looks like picture 1 scaled to it by another
# smooth filter (differences only where the filters differ: the mean error, left in ERROR, under
# 0.05).
smooth_scaling() {
  local w h x y
  read -r w h x y <<<"$(picture_box "$1")"
  convert "$1" -alpha off -crop "${w}x${h}+${x}+${y}" +repage "$WORK/fitted.png"
  convert "$PICTURE1" -filter Triangle -resize "${w}x${h}!" "$WORK/reference.png"
  ERROR=$(compare -metric RMSE "$WORK/fitted.png" "$WORK/reference.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  awk -v e="$ERROR" 'BEGIN { exit !(e < 0.05) }'
}
