# Shared by the Windows desktop tests: a private X display per test, fjordvue.scr started on it
# under Wine, and checks of what the screen shows. Every wait looks for what it waits for, with
# a deadline. Sourced, not run.
set -u

SCR=${FJV_SCR:?FJV_SCR names the built fjordvue.scr}
PROBE_EXE=${FJV_WIN_PROBE:?FJV_WIN_PROBE names win_probe.exe}
WINE_RUN=${FJV_WINE_RUN:?FJV_WINE_RUN names tools/wine-run}
BIN=$(dirname "$SCR")
PICTURE1="$BIN/01cs01.bmp"

for tool in Xvfb xdotool xwininfo import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
prefix="${WINEPREFIX:-${FJV_WINEPREFIX:-$HOME/.cache/fjordvue/wine64}}"
[ -f "$prefix/system.reg" ] || { echo "SKIP: no Wine prefix at $prefix (run tools/wine-prefix first)"; exit 77; }

# A Wine program that used Windows' windowing without a display (the resource tests do) leaves
# the prefix's desktop up for about a second after it ends, and a program started meanwhile joins
# that desktop, which has no display: it cannot open a window. Each test starts once the prefix
# has no desktop of an earlier program left.
prefix_desktop_up() {
  local p
  for p in $(pgrep -f 'explorer\.exe' 2>/dev/null); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && return 0
  done
  return 1
}
prefix_desktop_gone() { ! prefix_desktop_up; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/fjv-windows.XXXXXX")
XVFB_PID=""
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
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# How long a wait waits for what it expects before the test fails: long, since Wine starting a
# program on a loaded machine can take many seconds, and a wait that succeeds ends at once.
DEADLINE=${FJV_DEADLINE:-60}

# until_true SECONDS COMMAND...: runs COMMAND until it succeeds; false when the deadline passes.
until_true() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  while ! "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# start_display WIDTHxHEIGHT: a fresh X server with a white root, so that black is ours.
start_display() {
  until_true "$DEADLINE" prefix_desktop_gone || fail "the desktop of an earlier Wine program stayed up"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -wr 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  until_true "$DEADLINE" test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# start_scr NAME ARGS...: starts fjordvue.scr (or $SCR_COPY) in the background, PID in $SCR_PID,
# its trace in $WORK/NAME.jsonl, its error output in $WORK/NAME.err.
start_scr() {
  local name=$1
  shift
  : >"$WORK/$name.jsonl"
  "$WINE_RUN" "${SCR_COPY:-$SCR}" --trace "$WORK/$name.jsonl" "$@" 2>"$WORK/$name.err" &
  SCR_PID=$!
  STARTED+=("$SCR_PID")
}

in_trace() { grep -q -- "$2" "$WORK/$1.jsonl" 2>/dev/null; }

# wait_for_trace NAME PATTERN: until the trace holds PATTERN (at most 20 s).
wait_for_trace() {
  until_true "$DEADLINE" in_trace "$1" "$2" || fail "$1: the trace never showed $2 ($(tail -c 300 "$WORK/$1.err"))"
}

alive() { kill -0 "$1" 2>/dev/null; }
gone() { ! alive "$1"; }

# wait_exit PID: the program's end (at most DEADLINE seconds), its status in $STATUS.
wait_exit() {
  if ! until_true "$DEADLINE" gone "$1"; then
    kill -9 "$1"
    fail "the program did not end"
  fi
  wait "$1"
  STATUS=$?
}

screenshot() { import -window root "$1" 2>/dev/null; }
# The largest channel value of an image (0 for an all-black one).
brightest() { convert "$1" -format '%[fx:int(255*maxima)]' info:; }
# Number of pixels in which two images differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1; }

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

# window_exists TITLE: a top-level window of Windows captioned TITLE.
window_client() { "$WINE_RUN" "$PROBE_EXE" client "$1" 2>/dev/null; }
window_exists() { window_client "$1" >/dev/null; }
