#!/bin/bash
# While the show runs, a second copy ends at once with nothing shown, and the first runs on.
. "$(dirname "$0")/lib.sh"

start_display 1024x768
start_scr first /s
wait_for_trace first '"name":"SceneOut01"'
first=$SCR_PID
for request in /s /c; do
  start_scr "second${request#/}" "$request"
  wait_exit "$SCR_PID"
  [ "$STATUS" = 0 ] || fail "the second copy ($request) ended with status $STATUS"
  has_trace "second${request#/}" '"ev":"form"' && fail "the second copy ($request) showed a window"
  alive "$first" || fail "the first copy ended when a second ($request) started"
  note "a second copy with $request ends at once"
done
xdotool key Escape
wait_exit "$first"
[ "$STATUS" = 0 ] || fail "the first copy ended with status $STATUS"
echo PASS
