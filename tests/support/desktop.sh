# Shared by every desktop test, of the Linux program and of fjordvue.scr under Wine: a private X
# display per test, waits that look for what they wait for with one deadline, the program's trace,
# and checks of what the screen shows. Sourced (by tests/desktop/lib.sh and tests/windows/lib.sh),
# not run; WORK_NAME names the test's scratch folder.
set -u

for tool in Xvfb xdotool xwininfo import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/fjv-${WORK_NAME:-desktop}.XXXXXX")
XVFB_PID=""
# The processes a test started: the cleanup ends those still running.
STARTED=()

cleanup() {
  for p in "${STARTED[@]}"; do kill -9 "$p" 2>/dev/null; done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
note() { echo "-- $*"; }

# Milliseconds on the wall clock.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# How long a test waits for what it checks before it gives up, in seconds: generous, for a busy
# machine, the sanitizer build and Wine starting a program. Only a fault makes a test wait this
# long; how fast things happen is measured in bench/ and tools/measure, not here.
DEADLINE=${FJV_DEADLINE:-60}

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
# the server's built-in fonts, as on a machine where no font package for X is installed. A
# before_display function, where the test's library has one, runs first.
start_display() {
  if declare -F before_display >/dev/null; then before_display; fi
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

# trace_count NAME PATTERN: how many lines of the program's trace $WORK/NAME.jsonl hold PATTERN.
trace_count() {
  local n
  n=$(grep -c -- "$2" "$WORK/$1.jsonl" 2>/dev/null)
  echo "${n:-0}"
}

# has_trace NAME PATTERN [COUNT]: the trace holds PATTERN (COUNT times).
has_trace() { [ "$(trace_count "$1" "$2")" -ge "${3:-1}" ]; }

# wait_for_trace NAME PATTERN [COUNT]: until the program's trace holds PATTERN (COUNT times).
wait_for_trace() {
  await "$DEADLINE" has_trace "$@" ||
    fail "$1: the trace never showed $2${3:+ $3 times} ($(tail -c 300 "$WORK/$1.err" 2>/dev/null))"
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

screenshot() { import -window root "$1" 2>/dev/null; }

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

screen_black() {
  screenshot "$WORK/black.png" && [ "$(brightest "$WORK/black.png")" = 0 ]
}

# picture_at X Y FILE: the screen shows the picture FILE with its top-left corner at X, Y.
picture_at() {
  screenshot "$WORK/shown.png" || return 1
  local size
  size=$(identify -format '%wx%h' "$3")
  convert "$WORK/shown.png" -crop "${size}+$1+$2" +repage "$WORK/crop.png"
  [ "$(differing "$WORK/crop.png" "$3")" = 0 ]
}
