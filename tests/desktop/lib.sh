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

# How long a test waits for what it checks before it gives up, in seconds: generous, for a busy
# machine and the sanitizer build. Only a fault makes a test wait this long; how fast things
# happen is measured in bench/, not here.
DEADLINE=${FJV_DEADLINE:-30}

# await SECONDS CHECK ARGS...: runs CHECK ARGS... until it succeeds; false once SECONDS have
# passed without.
await() {
  local end=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# start_display WIDTHxHEIGHT: a fresh X server with a white root, so that black is ours, and only
# the server's built-in fonts, as on a machine where no font package for X is installed.
start_display() {
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset -fp built-ins -wr 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  await "$DEADLINE" test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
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

# trace_count NAME PATTERN: how many lines of the program's trace hold PATTERN.
trace_count() {
  local n
  n=$(grep -c "$2" "$WORK/$1.jsonl" 2>/dev/null)
  echo "${n:-0}"
}

has_trace() { [ "$(trace_count "$1" "$2")" -ge "${3:-1}" ]; }

# wait_for_trace NAME PATTERN [COUNT]: until the program's trace holds PATTERN (COUNT times).
wait_for_trace() {
  await "$DEADLINE" has_trace "$@" || fail "$1: the trace never showed $2${3:+ $3 times}"
}

alive() { kill -0 "$1" 2>/dev/null; }
gone() { ! alive "$1"; }

# wait_exit PID [WHAT]: waits for the program's end and leaves its status in $STATUS; fails
# (saying WHAT was expected to end it) when it still runs at the deadline.
wait_exit() {
  if ! await "$DEADLINE" gone "$1"; then
    kill -9 "$1"
    fail "${2:+$2: }the program did not end"
  fi
  wait "$1"
  STATUS=$?
}

# mark_input NAME PID: a click of the middle button, which the show does not act on, then a wait
# until the trace shows it taken or the program has ended. Every input sent before it has been
# handled by then: how a test sees that something did not end the show.
mark_input() {
  local ups
  ups=$(trace_count "$1" '"kind":"up","button":4')
  xdotool click 2
  await "$DEADLINE" marked "$1" "$2" $((ups + 1)) || fail "$1: the program never took the marking click"
}
marked() { has_trace "$1" '"kind":"up","button":4' "$3" || gone "$2"; }

window_id() { xwininfo -root -children 2>/dev/null | awk -v t=" \"$1\": " 'index($0, t) { print $1; exit }'; }
has_window() { [ -n "$(window_id "$1")" ]; }

# find_window TITLE: the id of the top-level window with that exact title.
find_window() {
  await "$DEADLINE" has_window "$1" || return 1
  window_id "$1"
}

screenshot() { import -window root "$1"; }

# The largest channel value of an image (0 for an all-black one).
brightest() { convert "$1" -format '%[fx:int(255*maxima)]' info:; }

# Number of pixels in which two images differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1; }

# wait_screen CHECK ARGS...: takes screenshots until CHECK SHOT ARGS... holds; the last one is
# $WORK/screen.png.
wait_screen() {
  await "$DEADLINE" screen_shows "$@"
}
screen_shows() {
  screenshot "$WORK/screen.png"
  "$1" "$WORK/screen.png" "${@:2}"
}
