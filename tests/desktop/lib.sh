# Shared by the desktop tests: a private X display per test, the program started on it, and
# checks of what the screen shows. Sourced, not run.
set -u

BIN=${FJV_BIN_DIR:?FJV_BIN_DIR names the folder of the built program}
PROBE=${FJV_PROBE:?FJV_PROBE names the desktop probe helper}
PICTURE1="$BIN/01cs01.bmp"

for tool in Xvfb xdotool xwininfo import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/fjv-desktop.XXXXXX")
mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run"
XVFB_PID=""
SAVERS=()

cleanup() {
  for p in "${SAVERS[@]}"; do kill -9 "$p" 2>/dev/null; done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
note() { echo "-- $*"; }

# start_display WIDTHxHEIGHT: a fresh X server with a white root, so that black is ours.
start_display() {
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -wr 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

stop_display() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}

# start_program NAME ARGS...: starts the program in the background (PID in $PROGRAM_PID), with
# its trace in $WORK/NAME.jsonl and its error output in $WORK/NAME.err.
start_program() {
  local name=$1
  shift
  "${FJV_PROGRAM:-$BIN/fjordvue}" --trace "$WORK/$name.jsonl" "$@" 2>"$WORK/$name.err" &
  PROGRAM_PID=$!
  SAVERS+=("$PROGRAM_PID")
}

# wait_for_trace NAME PATTERN: until the program's trace holds PATTERN (at most 10 s).
wait_for_trace() {
  for _ in $(seq 200); do
    grep -q "$2" "$WORK/$1.jsonl" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "$1: the trace never showed $2"
}

alive() { kill -0 "$1" 2>/dev/null; }

# wait_exit PID: waits for the program's end (at most 10 s, a guard against hangs only) and
# leaves its status in $STATUS.
wait_exit() {
  for _ in $(seq 1000); do
    alive "$1" || break
    sleep 0.01
  done
  if alive "$1"; then
    kill -9 "$1"
    fail "the program did not end"
  fi
  wait "$1"
  STATUS=$?
}

# find_window TITLE: the id of the top-level window with that exact title (at most 10 s).
find_window() {
  local id
  for _ in $(seq 200); do
    id=$(xwininfo -root -children 2>/dev/null | awk -v t=" \"$1\": " 'index($0, t) { print $1; exit }')
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

screenshot() { import -window root "$1"; }

# The largest channel value of an image (0 for an all-black one).
brightest() { convert "$1" -format '%[fx:int(255*maxima)]' info:; }

# Number of pixels in which two images differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
