# Shared by the Windows desktop tests: the library of every desktop test, and what is Wine's own:
# fjordvue.scr started under Wine, the Wine prefix's desktop, Windows' windows read by win_probe.
# Sourced, not run.
WORK_NAME=windows
. "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"

SCR=${FJV_SCR:?FJV_SCR names the built fjordvue.scr}
PROBE_EXE=${FJV_WIN_PROBE:?FJV_WIN_PROBE names win_probe.exe}
WINE_RUN=${FJV_WINE_RUN:?FJV_WINE_RUN names tools/wine-run}
BIN=$(dirname "$SCR")
PICTURE1="$BIN/01cs01.bmp"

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
before_display() {
  await "$DEADLINE" prefix_desktop_gone || fail "the desktop of an earlier Wine program stayed up"
}

# start_scr NAME ARGS...: starts fjordvue.scr (or $SCR_COPY) under Wine in the background, PID in
# $SCR_PID, its trace in $WORK/NAME.jsonl, its error output in $WORK/NAME.err.
start_scr() {
  local name=$1
  shift
  : >"$WORK/$name.jsonl"
  "$WINE_RUN" "${SCR_COPY:-$SCR}" --trace "$WORK/$name.jsonl" "$@" 2>"$WORK/$name.err" &
  SCR_PID=$!
  STARTED+=("$SCR_PID")
}

# window_exists TITLE: a top-level window of Windows captioned TITLE.
window_client() { "$WINE_RUN" "$PROBE_EXE" client "$1" 2>/dev/null; }
window_exists() { window_client "$1" >/dev/null; }
