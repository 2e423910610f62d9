#!/bin/bash
# "/p HWND" with a stand-in for the host's settings window: the show opens a child window inside
# it, a second preview of the same window ("/p:HWND") ends at once, and the show ends when the
# host destroys its window. Wine does not show a child's drawing across processes, so this
# checks what the program does, not the pixels.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
mkfifo "$WORK/host.in"
"$WINE_RUN" "$PROBE_EXE" host 152x112 <"$WORK/host.in" >"$WORK/host.out" 2>"$WORK/host.err" &
STARTED+=("$!")
exec 5>"$WORK/host.in"
await "$DEADLINE" test -s "$WORK/host.out" || fail "the host window did not open: $(cat "$WORK/host.err")"
hwnd=$(head -n1 "$WORK/host.out")
note "host window $hwnd"

start_scr preview /p "$hwnd"
preview=$SCR_PID
wait_for_trace preview '"name":"SceneOut01"'
children() { echo children >&5; grep -q '^children [1-9]' "$WORK/host.out"; }
await "$DEADLINE" children || fail "no window of the show inside the host's window"
note "the show runs in a child of the host's window"

start_scr second "/p:$hwnd"
wait_exit "$SCR_PID"
[ "$STATUS" = 0 ] || fail "a second preview of the same window ended with status $STATUS"
has_trace second '"ev":"form"' && fail "a second preview of the same window showed a window"
alive "$preview" || fail "the first preview ended when a second started"
note "a second preview of the same window ends at once"

echo destroy >&5
await "$DEADLINE" grep -q '^destroyed' "$WORK/host.out" || fail "the host window was not destroyed"
wait_exit "$preview"
[ "$STATUS" = 0 ] || fail "the preview ended with status $STATUS when its host window went"
echo PASS
