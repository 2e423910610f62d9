#!/usr/bin/env bash
# The compositor gone in the middle of the show (weston killed): the program says so and ends
# with status 1, through its own way out.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_display 1024x768
start_weston 1
start_wayland_program lost --scene SceneIn56 --hold 32
wait_for_trace lost '"ev":"timer","enabled":true,"interval":5}'
kill -9 "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null
WESTON_PID=""
wait_exit "$PROGRAM_PID" "the compositor gone"
[ "$STATUS" = 1 ] || fail "the compositor gone: status $STATUS"
grep -q "the Wayland compositor connection was lost" "$WORK/lost.err" ||
  fail "the compositor gone: the program did not say so: $(cat "$WORK/lost.err")"
grep -q '"ev":"end","status":1' "$WORK/lost.jsonl" || fail "the run did not end through the program's own way out"
note "$(cat "$WORK/lost.err")"
echo PASS
