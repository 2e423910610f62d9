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
